// The shipped resources against what the code names: every picture in the manifest parses,
// every enemy kind has its sprites and its portrait at the path the sprite lookup builds,
// every sound group and music folder holds clips that decode and are not silent.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Resources.h"
#include "shell/audio/SoundTable.h"

namespace {

const eng::Resources& Res() {
    static const eng::Resources res(GRUSK_RESOURCE_DIR);
    return res;
}

const nlohmann::json& Manifest() {
    static const nlohmann::json m = [] {
        std::ifstream in(Res().root() / "manifest.json");
        return nlohmann::json::parse(in, nullptr, false);
    }();
    return m;
}

// Every string below `node` that names a resource (has a folder part).
void CollectPaths(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_string()) {
        const auto& s = node.get_ref<const std::string&>();
        if (s.find('/') != std::string::npos) {
            out.insert(s);
        }
    } else if (node.is_array() || node.is_object()) {
        for (const auto& child : node) {
            CollectPaths(child, out);
        }
    }
}

// The portrait path rule of the sprite lookup, written out independently of the generator.
std::string PortraitPath(std::string_view kind) {
    static const std::map<std::string_view, std::string> renamed{
        {"HobbitRanger", "full_halfling_ranger"},
        {"WarriorFemale", "full_warrior"},
        {"DarkKnight", "full_black_knight"},
        {"GnomeHunter", "full_gnome"},
        {"Fisherman", "full_whaler"},
        {"AsianGeneral", "full_chinese_general"},
        {"AsianSoldier", "full_chinese_warrior"}};
    if (auto it = renamed.find(kind); it != renamed.end()) {
        return "EnemiesBig/" + it->second;
    }
    std::string name = "full_";
    for (size_t i = 0; i < kind.size(); ++i) {
        const char c = kind[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) {
            name += '_';
        }
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return "EnemiesBig/" + name;
}

struct Decoded {
    bool ok = false;
    double seconds = 0.0;
    int peak = 0;
};

Decoded Decode(const std::string& resourcePath) {
    Decoded d;
    const auto file = Res().FindFile(resourcePath, eng::ResourceKind::Audio);
    eng::SoundFile sf;
    if (!file || !sf.Open(file->string())) {
        return d;
    }
    std::vector<int16_t> chunk;
    while (sf.Read(chunk, 4096) > 0) {
        for (int16_t s : chunk) {
            d.peak = std::max(d.peak, std::abs(static_cast<int>(s)));
        }
    }
    d.ok = sf.frames() > 0;
    d.seconds = sf.length();
    return d;
}

TEST(Content, ManifestReadsAndNamesOnlyExistingFiles) {
    ASSERT_FALSE(Manifest().is_discarded()) << "resources/manifest.json does not parse";
    std::set<std::string> paths;
    CollectPaths(Manifest(), paths);
    ASSERT_GT(paths.size(), 500u);
    for (const auto& p : paths) {
        EXPECT_TRUE(Res().Exists(p, eng::ResourceKind::Any)) << p;
    }
}

TEST(Content, EveryPictureRasterisesToANonEmptySurface) {
    const auto& images = Manifest().at("images");
    ASSERT_GT(images.size(), 800u);
    for (const auto& name : images) {
        const auto file = Res().FindFile(name.get<std::string>(), eng::ResourceKind::Image);
        ASSERT_TRUE(file) << name;
        SDL_Surface* s = IMG_Load(file->string().c_str());
        ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
        EXPECT_GT(s->w, 0) << name;
        EXPECT_GT(s->h, 0) << name;
        // Something is drawn: at least one pixel is not fully transparent.
        bool drawn = false;
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
            const auto* px = static_cast<const uint8_t*>(rgba->pixels);
            for (int y = 0; y < rgba->h && !drawn; ++y) {
                for (int x = 0; x < rgba->w && !drawn; ++x) {
                    drawn = px[y * rgba->pitch + x * 4 + 3] != 0;
                }
            }
            SDL_FreeSurface(rgba);
        }
        EXPECT_TRUE(drawn) << name << " is blank";
        SDL_FreeSurface(s);
    }
}

TEST(Content, EveryEnemyValueHasSpritesAndKindsHavePortraitsAtTheLookupPath) {
    const auto& enemies = Manifest().at("enemies");
    ASSERT_EQ(enemies.size(), static_cast<size_t>(grusk::kEnemyTypeCount));
    for (int v = 0; v < grusk::kEnemyTypeCount; ++v) {
        const auto& e = enemies.at(static_cast<size_t>(v));
        const auto type = static_cast<grusk::EnemyType>(v);
        const std::string_view name = grusk::EnemyTypeName(type);
        EXPECT_EQ(e.at("value").get<int>(), v);
        EXPECT_EQ(e.at("type").get<std::string>(), name);
        for (const char* key : {"sprite", "blink", "outline"}) {
            EXPECT_TRUE(Res().Exists(e.at(key).get<std::string>(), eng::ResourceKind::Image))
                << name << " " << key;
        }
        if (type == grusk::EnemyType::Warrior) {
            continue;  // no kind, no portrait
        }
        const std::string portrait = PortraitPath(name);
        EXPECT_EQ(e.value("portrait", ""), portrait);
        EXPECT_TRUE(Res().Exists(portrait, eng::ResourceKind::Image)) << portrait;
    }
    EXPECT_EQ(PortraitPath("CityWatch"), "EnemiesBig/full_city_watch");
}

TEST(Content, ListsHoldAnEntryForEveryValueTheLookupsIndex) {
    const auto& m = Manifest();
    const auto& icons = m.at("icons");
    EXPECT_EQ(icons.at("classes").size(), 7u);
    EXPECT_EQ(icons.at("statusEffects").size(), 13u);
    EXPECT_EQ(icons.at("weapons").size(), 6u);
    EXPECT_EQ(icons.at("armor").size(), 2u);
    EXPECT_EQ(icons.at("offhand").size(), 2u);
    EXPECT_EQ(icons.at("unlockables").size(), 11u);
    ASSERT_EQ(m.at("effects").size(), 47u);
    for (size_t i = 0; i < 47; ++i) {
        EXPECT_EQ(m.at("effects").at(i).is_null(), i == 27) << "effect " << i;
    }
    ASSERT_EQ(m.at("tiles").size(), 16u);
    const auto& legacy = m.at("tilesets").at(0);
    EXPECT_EQ(legacy.at("Name"), "LEGACY");
    EXPECT_EQ(legacy.at("sprites").size(), 15u);
    EXPECT_EQ(legacy.at("outlines").size(), 15u);
    for (const char* key :
         {"LinePrefab", "LineStartPrefab", "LineEndPrefab", "LineBend45", "LineBend90",
          "LineBend135", "LineFirstPrefab", "LineFirstStartPrefab"}) {
        EXPECT_TRUE(m.at("line").contains(key)) << key;
    }
}

TEST(Content, SkillPicturesExistForEveryNameTheSkillsLoad) {
    // The picture names the active and passive skills and the character sheet load.
    const char* names[] = {"levelup_bonus_alchemy",
                           "skill_armor_boost",
                           "banish",
                           "item_skill_bat_call",
                           "levelup_bonus_berserk_rage",
                           "item_skill_bomb",
                           "skill_create_mana_potions",
                           "skill_drunkard",
                           "enchant_sword",
                           "levelup_bonus_flight",
                           "levelup_bonus_forge",
                           "nitpicking",
                           "item_skill_elixir_of_strength",
                           "skill_shrink",
                           "skill_smash",
                           "item_skill_chain",
                           "item_skill_spike_trap",
                           "levelup_bonus_steal",
                           "skill_throwing_axe",
                           "levelup_bonus_tinker",
                           "skill_treasure_hunt",
                           "volley_of_arrows",
                           "item_skill_healing_wand",
                           "item_skill_ice_wand",
                           "item_skill_lightning_wand",
                           "item_skill_magic_wand",
                           "skill_wand_mind_control",
                           "wisdom_potion",
                           "target_two_enemies",
                           "skill_berserk",
                           "target_two_coins",
                           "skill_considerate_consumer",
                           "skill_death_walker",
                           "levelup_bonus_gambler",
                           "better_aim",
                           "pickpocket",
                           "poison_weapon",
                           "skill_supercharge_health",
                           "levelup_bonus_carnivore",
                           "levelup_bonus_wisdom",
                           "levelup_bonus_health",
                           "levelup_bonus_scavenger",
                           "levelup_bonus_strength",
                           "levelup_bonus_armor_durability",
                           "levelup_bonus_armor_efficiency",
                           "levelup_bonus_potion_efficiency",
                           "levelup_bonus_regeneration",
                           "levelup_bonus_antidote",
                           "levelup_bonus_sneakattack",
                           "levelup_bonus_rage",
                           "levelup_bonus_rejuveneration",
                           "levelup_bonus_fez_add_5",
                           "master_thief",
                           "strong_armor",
                           "martial_arts"};
    for (const char* n : names) {
        EXPECT_TRUE(Res().Exists(std::string("Skills/") + n, eng::ResourceKind::Image)) << n;
    }
}

TEST(Content, EverySoundGroupHasDecodableAudibleClipsAndMatchesTheManifest) {
    const auto& groups = Manifest().at("sounds");
    std::map<std::string, Decoded> seen;
    for (const grusk::SoundTableEntry& e : grusk::SoundTable()) {
        if (e.clips.empty()) {
            EXPECT_FALSE(groups.contains(std::string(e.name))) << e.name;
            continue;
        }
        ASSERT_TRUE(groups.contains(std::string(e.name))) << e.name;
        const auto& listed = groups.at(std::string(e.name));
        ASSERT_EQ(listed.size(), e.clips.size()) << e.name;
        for (size_t i = 0; i < e.clips.size(); ++i) {
            const std::string path = std::string(grusk::kSoundFolder) + std::string(e.clips[i]);
            EXPECT_EQ(listed.at(i).get<std::string>(), path);
            auto it = seen.find(path);
            if (it == seen.end()) {
                it = seen.emplace(path, Decode(path)).first;
            }
            EXPECT_TRUE(it->second.ok) << path << " missing or unreadable";
            EXPECT_GT(it->second.peak, 1000) << path << " is silent";
            EXPECT_LT(it->second.seconds, 5.0) << path;
        }
    }
    EXPECT_GT(seen.size(), 140u);
}

TEST(Content, EveryMusicFolderHoldsLoopsOfHalfAMinuteOrSo) {
    for (const grusk::MusicFolder& m : grusk::MusicFolders()) {
        const auto tracks = Res().List(m.folder, eng::ResourceKind::Audio);
        ASSERT_FALSE(tracks.empty()) << m.folder << " is empty";
        for (const auto& t : tracks) {
            const Decoded d = Decode(std::string(m.folder) + "/" + t);
            EXPECT_TRUE(d.ok) << t;
            EXPECT_GT(d.peak, 4000) << t;
            EXPECT_GE(d.seconds, 25.0) << t;
            EXPECT_LE(d.seconds, 70.0) << t;
        }
    }
}

TEST(Content, GeneratedAudioStaysSmall) {
    uintmax_t bytes = 0;
    for (const char* dir : {"Sounds", "Music"}) {
        for (const auto& f : std::filesystem::recursive_directory_iterator(Res().root() / dir)) {
            if (f.is_regular_file()) {
                bytes += f.file_size();
            }
        }
    }
    EXPECT_LT(bytes, 5u * 1024u * 1024u);
}

}  // namespace
