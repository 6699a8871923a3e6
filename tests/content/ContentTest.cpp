// The shipped resources against what the code names: every resource path written in the
// game's sources exists, every picture in the manifest parses, every enemy kind has its
// sprites and its portrait at the path the sprite lookup builds, every
// sound group and music folder holds clips that decode and are not silent.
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
#include "enemies/EnemyConfig.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Resources.h"
#include "scene/SpriteManager.h"
#include "shell/audio/SoundTable.h"

namespace {

// The resource root is opened once, on the first call, and the same const object then serves every
// test in these files that asks for it, so no test can change what another one sees.
const eng::Resources& Res() {
    static const eng::Resources res(GRUSK_RESOURCE_DIR);
    return res;
}

const nlohmann::json& Manifest() {
    // Parsed once and shared. The last argument turns exceptions off, so a missing or malformed
    // file gives a discarded value here; ManifestReadsAndNamesOnlyExistingFiles reports that
    // plainly, while an at() on such a value in another test throws and fails that test.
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
        // The slash is the whole filter: a plain name such as "LEGACY" is passed over and
        // "Enemies/x" is kept. The set folds repeated paths into one.
        if (s.find('/') != std::string::npos) {
            out.insert(s);
        }
    } else if (node.is_array() || node.is_object()) {
        // Iterating over a JSON object yields its values and not its keys, so a path written as a
        // key is not collected.
        for (const auto& child : node) {
            CollectPaths(child, out);
        }
    }
}

// The portrait path rule of the sprite lookup, written out independently of the generator.
std::string PortraitPath(std::string_view kind) {
    // Kinds whose picture file does not follow from the type name. They are looked up before the
    // general rule below, and a new exception in the sprite lookup needs a row here too, or
    // PortraitPathsTheLookupBuildsExist fails.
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
    // General rule: lower-case the name and put an underscore before each capital but the first.
    // "CityWatch" gives "full_city_watch": the C at index 0 adds no underscore, the W at index 4
    // adds "_w".
    std::string name = "full_";
    for (size_t i = 0; i < kind.size(); ++i) {
        const char c = kind[i];
        // The cast to unsigned char matters because the cctype functions are undefined for
        // negative values other than EOF, and plain char may be signed.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) {
            name += '_';
        }
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return "EnemiesBig/" + name;
}

std::filesystem::path SourceRoot() {
    // Goes two levels up from the fixtures folder and then down into src. The macro must have no
    // trailing slash, since parent_path of "a/b/" is "a/b" and one of the two steps would be used
    // up.
    return std::filesystem::path(GRUSK_TEST_FIXTURES).parent_path().parent_path() / "src";
}

// The string literals of a C++ source, comments left out (they quote example paths).
std::vector<std::string> StringLiterals(const std::string& text) {
    // A single pass in which each branch consumes a whole comment or literal. That is what keeps
    // "//" inside a string from starting a comment, and a quote inside a comment from starting a
    // string.
    std::vector<std::string> out;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // compare cuts its range at the end of the text, so a lone last character is compared as
        // one character and nothing is read past the end.
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (text[i] == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            // Raw strings need their own branch because quotes and backslashes are plain text in
            // them. An R that follows a letter or digit is taken as the end of a longer word, not
            // as a prefix.
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            // The terminator is built from the delimiter between the quote and the bracket: for
            // R"x(a)x" open is 3, the delimiter is "x", the terminator is )x" and the text pushed
            // is "a".
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            if (end == std::string::npos) break;
            out.push_back(text.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (text[i] == '"' || text[i] == '\'') {
            // Character literals take the same path as strings so that '"' does not open a string;
            // their content is dropped at the end of the branch.
            const char quote = text[i++];
            std::string lit;
            // Stopping at a newline limits a lone quote, such as a digit separator, to the rest of
            // its line.
            while (i < n && text[i] != quote && text[i] != '\n') {
                // An escape is copied as two characters, backslash included, so an escaped quote
                // cannot end the literal. The result is the source spelling and not the decoded
                // string.
                if (text[i] == '\\' && i + 1 < n) lit += text[i++];
                lit += text[i++];
            }
            // Steps over the closing quote or the newline. At the end of the text this leaves i at
            // n + 1, which still ends the outer loop.
            ++i;
            if (quote == '"') out.push_back(std::move(lit));
        } else {
            ++i;
        }
    }
    return out;
}

// The outcome of decoding one clip. The defaults describe a failure, so a clip that cannot be
// opened is returned as it stands: not ok, zero seconds, peak 0.
struct Decoded {
    bool ok = false;
    double seconds = 0.0;
    int peak = 0;
};

// Decodes a clip from start to end in chunks and keeps the largest absolute sample, so that
// callers can tell silence from sound and not merely that the file opens.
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
            // Widening to int before abs lets the lowest sample, -32768, count as 32768, a value
            // int16_t cannot hold.
            d.peak = std::max(d.peak, std::abs(static_cast<int>(s)));
        }
    }
    // A file that opens but reports no frames is still not ok.
    d.ok = sf.frames() > 0;
    d.seconds = sf.length();
    return d;
}

TEST(Content, StringLiteralsFindCodeButNotComments) {
    const auto lits = StringLiterals(
        "// \"Sounds/in_comment\"\n/* \"Icons/too\" */ f(\"Tiles/a\", '\"', \"x\\\"y\");");
    // The two quoted paths in comments are absent, the '"' has not swallowed the text after it,
    // and the last literal keeps its backslash because escapes are not decoded.
    EXPECT_EQ(lits, (std::vector<std::string>{"Tiles/a", "x\\\"y"}));
}

// Every literal in the game's sources that starts with a resource folder names something
// there: a whole path names a file or a non-empty folder; a literal ending in "/" or "_" is
// the start of paths built at run time, and some resource must start with it.
TEST(Content, EveryResourcePathTheSourcesNameExists) {
    std::set<std::string> folders;
    std::set<std::string> names;  // every resource file, as its path without extension
    for (const auto& f : std::filesystem::recursive_directory_iterator(Res().root())) {
        const auto rel = std::filesystem::relative(f.path(), Res().root());
        // Top-level folders only: their relative path has no parent. They decide below which
        // literals count as resource paths.
        if (f.is_directory() && rel.parent_path().empty()) folders.insert(rel.string());
        // The extension is dropped because the sources name resources without one, and
        // generic_string gives forward slashes on every platform, so both sides compare as plain
        // text.
        if (f.is_regular_file()) names.insert((rel.parent_path() / rel.stem()).generic_string());
    }
    // Without folders every literal would be skipped, so a wrong resource root has to stop the
    // test here.
    ASSERT_TRUE(folders.count("Sounds") && folders.count("Enemies"));
    size_t checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceRoot())) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto where = std::filesystem::relative(entry.path(), SourceRoot()).string();
        for (const std::string& lit : StringLiterals(text)) {
            const size_t slash = lit.find('/');
            // The first path part must be a resource folder. Include paths are string literals to
            // the scanner as well, and one such as "core/EnemyType.h" drops out here unless the
            // resources have a top folder of that name.
            if (slash == std::string::npos || !folders.count(lit.substr(0, slash))) continue;
            ++checked;
            if (lit.back() == '/' || lit.back() == '_') {
                // The set is sorted, so names that start with the literal lie together from
                // lower_bound onwards, and looking at that one entry settles whether there are
                // any. For "Sounds/a_" the search would land on "Sounds/a_1" if that were the
                // first such name.
                const auto it = names.lower_bound(lit);
                EXPECT_TRUE(it != names.end() && it->rfind(lit, 0) == 0)
                    << where << " builds paths from \"" << lit << "\", which starts no resource";
            } else {
                // A literal naming a folder passes through the second half, where List must return
                // something; an empty folder counts as missing.
                EXPECT_TRUE(Res().Exists(lit, eng::ResourceKind::Any) || !Res().List(lit).empty())
                    << where << " names \"" << lit << "\", which is missing";
            }
        }
    }
    // Guards against a scan that passes because it looked at next to nothing.
    EXPECT_GT(checked, 10u) << "the scan found hardly any resource paths";
}

// The portrait path the sprite lookup builds, for every kind.
TEST(Content, PortraitPathsTheLookupBuildsExist) {
    for (int v = 0; v < grusk::kEnemyTypeCount; ++v) {
        const auto type = static_cast<grusk::EnemyType>(v);
        // Enum values without a kind have no portrait to look for.
        if (!grusk::HasKind(type)) continue;
        const std::string portrait = grusk::SpriteManager::EnemyPortraitPath(type);
        // The lookup's path and the rule written out in this file must agree before existence is
        // tested, so a renamed picture cannot hide a change in the rule.
        EXPECT_EQ(portrait, PortraitPath(grusk::EnemyTypeName(type)));
        EXPECT_TRUE(Res().Exists(portrait, eng::ResourceKind::Image)) << portrait;
    }
}

TEST(Content, ManifestReadsAndNamesOnlyExistingFiles) {
    // Has to be fatal: a discarded value holds no strings, and the loop below would then check
    // nothing.
    ASSERT_FALSE(Manifest().is_discarded()) << "resources/manifest.json does not parse";
    std::set<std::string> paths;
    CollectPaths(Manifest(), paths);
    ASSERT_GT(paths.size(), 500u);
    for (const auto& p : paths) {
        EXPECT_TRUE(Res().Exists(p, eng::ResourceKind::Any)) << p;
    }
}

// Remade files replace the old ones: no picture or clip is left that nothing lists.
TEST(Content, EveryPictureAndClipOnDiskIsListed) {
    std::set<std::string> listed;
    // Just the "images" and "sounds" sections count as listings. A picture named only elsewhere in
    // the manifest, for example under "icons", is still reported.
    CollectPaths(Manifest().at("images"), listed);
    CollectPaths(Manifest().at("sounds"), listed);
    size_t files = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(Res().root())) {
        const auto ext = f.path().extension();
        if (!f.is_regular_file() || (ext != ".svg" && ext != ".ogg")) continue;
        const auto rel = std::filesystem::relative(f.path(), Res().root());
        // The first component of the relative path is the top folder.
        if (rel.begin()->string() == "Music") continue;  // folders are listed whole
        ++files;
        EXPECT_TRUE(listed.count((rel.parent_path() / rel.stem()).generic_string())) << rel;
    }
    EXPECT_GT(files, 900u);
}

TEST(Content, EveryPictureRasterisesToANonEmptySurface) {
    const auto& images = Manifest().at("images");
    ASSERT_GT(images.size(), 800u);
    for (const auto& name : images) {
        const auto file = Res().FindFile(name.get<std::string>(), eng::ResourceKind::Image);
        // Fatal because the next line dereferences the result; the first picture that cannot be
        // found ends this test.
        ASSERT_TRUE(file) << name;
        SDL_Surface* s = IMG_Load(file->string().c_str());
        ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
        EXPECT_GT(s->w, 0) << name;
        EXPECT_GT(s->h, 0) << name;
        // Something is drawn: at least one pixel is not fully transparent.
        bool drawn = false;
        // RGBA32 puts the bytes in the order red, green, blue, alpha on any byte order, so alpha
        // is always byte 3. If the conversion fails, drawn stays false and the picture is reported
        // as blank.
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
            const auto* px = static_cast<const uint8_t*>(rgba->pixels);
            for (int y = 0; y < rgba->h && !drawn; ++y) {
                for (int x = 0; x < rgba->w && !drawn; ++x) {
                    // Rows are pitch bytes apart, which may be more than w * 4 because of padding.
                    // With a pitch of 64, the alpha of pixel x = 2, y = 1 is at 64 + 8 + 3 = 75.
                    drawn = px[y * rgba->pitch + x * 4 + 3] != 0;
                }
            }
            SDL_FreeSurface(rgba);
        }
        // Not fatal, so the surface below is still freed and the remaining pictures are checked as
        // well.
        EXPECT_TRUE(drawn) << name << " is blank";
        SDL_FreeSurface(s);
    }
}

TEST(Content, EveryEnemyValueHasSpritesAndKindsHavePortraitsAtTheLookupPath) {
    const auto& enemies = Manifest().at("enemies");
    // One entry for each enum value, including the one without a kind. The loop indexes by value,
    // so the size is settled first.
    ASSERT_EQ(enemies.size(), static_cast<size_t>(grusk::kEnemyTypeCount));
    for (int v = 0; v < grusk::kEnemyTypeCount; ++v) {
        const auto& e = enemies.at(static_cast<size_t>(v));
        const auto type = static_cast<grusk::EnemyType>(v);
        const std::string_view name = grusk::EnemyTypeName(type);
        // An entry's position, its "value" and its "type" must all name the same enum value;
        // inserting an enemy in the middle of the enum without moving the manifest entries fails
        // here.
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
        // value() with a default turns a missing "portrait" into an empty string, which fails the
        // comparison with a readable message instead of throwing.
        EXPECT_EQ(e.value("portrait", ""), portrait);
        EXPECT_TRUE(Res().Exists(portrait, eng::ResourceKind::Image)) << portrait;
    }
    // Pins the naming rule to a fixed answer, so a mistake in PortraitPath itself is seen too.
    EXPECT_EQ(PortraitPath("CityWatch"), "EnemiesBig/full_city_watch");
}

TEST(Content, ListsHoldAnEntryForEveryValueTheLookupsIndex) {
    const auto& m = Manifest();
    const auto& icons = m.at("icons");
    // Exact sizes, not minimums: adding or removing an entry in one of these lists means changing
    // the number here.
    EXPECT_EQ(icons.at("classes").size(), 7u);
    EXPECT_EQ(icons.at("statusEffects").size(), 13u);
    EXPECT_EQ(icons.at("weapons").size(), 6u);
    EXPECT_EQ(icons.at("armor").size(), 2u);
    EXPECT_EQ(icons.at("offhand").size(), 2u);
    EXPECT_EQ(icons.at("unlockables").size(), 11u);
    // Fatal because the loop below reads indexes 0 to 50.
    ASSERT_EQ(m.at("effects").size(), 51u);
    for (size_t i = 0; i < 51; ++i) {
        // Index 27 must be null and every other index must not be, so an entry that slips by one
        // place is caught as well as one that is absent.
        EXPECT_EQ(m.at("effects").at(i).is_null(), i == 27) << "effect " << i;
    }
    ASSERT_EQ(m.at("tiles").size(), 16u);
    const auto& legacy = m.at("tilesets").at(0);
    EXPECT_EQ(legacy.at("Name"), "LEGACY");
    EXPECT_EQ(legacy.at("sprites").size(), 15u);
    EXPECT_EQ(legacy.at("outlines").size(), 15u);
    // Checks that the keys are present; what they point to is covered by the test that collects
    // every path in the manifest.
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
                           "levelup_bonus_critical_hit_chance",
                           "levelup_bonus_sneakattack",
                           "levelup_bonus_rage",
                           "levelup_bonus_rejuveneration",
                           "levelup_bonus_fez_add_5",
                           "master_thief",
                           "strong_armor",
                           "martial_arts"};
    // The names carry neither folder nor extension. The expectation is not fatal, so a single run
    // lists every picture that is absent.
    for (const char* n : names) {
        EXPECT_TRUE(Res().Exists(std::string("Skills/") + n, eng::ResourceKind::Image)) << n;
    }
}

// The loot-bonus pictures the character sheet's stat rows show, by their names there.
TEST(Content, CharacterSheetRowPicturesExist) {
    const char* names[] = {"fannypack",
                           "item_loot_cooldown_reduction",
                           "item_loot_leech",
                           "item_loot_stun",
                           "item_loot_cripple",
                           "item_loot_spikes",
                           "item_loot_splash_damage",
                           "hacking_damage",
                           "slashing_damage",
                           "item_loot_power_crystal",
                           "item_loot_disrupt",
                           "item_loot_speed",
                           "item_loot_serrated_edge",
                           "item_loot_heart",
                           "item_loot_shield_bash",
                           "item_loot_deflect",
                           "item_loot_block_projectiles",
                           "item_loot_armor_piercing",
                           "padded_gloves",
                           "item_loot_bleed_resistance",
                           "item_loot_fear_resistance",
                           "item_loot_poison_resistance"};
    // The same check as for the skills, against the "PowerUps" folder.
    for (const char* n : names) {
        EXPECT_TRUE(Res().Exists(std::string("PowerUps/") + n, eng::ResourceKind::Image)) << n;
    }
}

TEST(Content, EverySoundGroupHasDecodableAudibleClipsAndMatchesTheManifest) {
    const auto& groups = Manifest().at("sounds");
    // Results by path, so a clip used by several groups is decoded once.
    std::map<std::string, Decoded> seen;
    for (const grusk::SoundTableEntry& e : grusk::SoundTable()) {
        if (e.clips.empty()) {
            // A group without clips must be absent from the manifest altogether; an empty list
            // under its name would fail.
            EXPECT_FALSE(groups.contains(std::string(e.name))) << e.name;
            continue;
        }
        ASSERT_TRUE(groups.contains(std::string(e.name))) << e.name;
        const auto& listed = groups.at(std::string(e.name));
        // Equal length has to hold before the loop, which walks both lists with one index.
        ASSERT_EQ(listed.size(), e.clips.size()) << e.name;
        for (size_t i = 0; i < e.clips.size(); ++i) {
            const std::string path = std::string(grusk::kSoundFolder) + std::string(e.clips[i]);
            // The order matters too: clip i of the table must be entry i of the manifest.
            EXPECT_EQ(listed.at(i).get<std::string>(), path);
            auto it = seen.find(path);
            if (it == seen.end()) {
                it = seen.emplace(path, Decode(path)).first;
            }
            EXPECT_TRUE(it->second.ok) << path << " missing or unreadable";
            // The peak is out of 32768, so 1000 asks for about 3 percent of full scale.
            EXPECT_GT(it->second.peak, 1000) << path << " is silent";
            EXPECT_LT(it->second.seconds, 5.0) << path;
        }
    }
    // Counts distinct clips, not uses, because the map holds each path once.
    EXPECT_GT(seen.size(), 140u);
}

TEST(Content, EveryMusicFolderHoldsLoopsOfHalfAMinuteOrSo) {
    for (const grusk::MusicFolder& m : grusk::MusicFolders()) {
        const auto tracks = Res().List(m.folder, eng::ResourceKind::Audio);
        ASSERT_FALSE(tracks.empty()) << m.folder << " is empty";
        for (const auto& t : tracks) {
            // List gives names relative to the folder, so the folder is put back in front before
            // decoding.
            const Decoded d = Decode(std::string(m.folder) + "/" + t);
            EXPECT_TRUE(d.ok) << t;
            // A higher bar than for sound effects: about 12 percent of full scale.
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
    // The limit is for both folders together: 5 MiB, or 5242880 bytes.
    EXPECT_LT(bytes, 5u * 1024u * 1024u);
}

}  // namespace

// The kind table against the resources: each kind's tile sprite, blink and outline are named
// after the key of its texts and exist, and every sound group it names has clips.
TEST(Content, EveryKindOfTheTableHasItsPicturesAndSounds) {
    const auto& enemies = Manifest().at("enemies");
    // Effects that can be heard, gathered first so that each kind's sounds can be looked up below.
    std::set<grusk::SoundEffects> withClips;
    for (const grusk::SoundTableEntry& e : grusk::SoundTable())
        if (!e.clips.empty()) withClips.insert(e.effect);
    int kinds = 0;
    for (int v = 0; v < grusk::kEnemyTypeCount; ++v) {
        const auto type = static_cast<grusk::EnemyType>(v);
        const auto* kind = grusk::EnemyConfigurations::FindEnemyKind(type);
        // The table lookup and HasKind must agree for every value, in both directions: no kind
        // without an entry and no entry for a value without a kind.
        EXPECT_EQ(kind != nullptr, grusk::HasKind(type)) << v;
        if (!kind) continue;
        ++kinds;
        // The three pictures come from one key: the sprite itself, then the same path with
        // "_blink" and "_outline" added. Changing a translation key therefore means renaming its
        // pictures and the manifest entries.
        const std::string sprite = "Enemies/" + std::string(kind->translationKey);
        const auto& e = enemies.at(static_cast<size_t>(v));
        EXPECT_EQ(e.at("sprite").get<std::string>(), sprite);
        EXPECT_EQ(e.at("blink").get<std::string>(), sprite + "_blink");
        EXPECT_EQ(e.at("outline").get<std::string>(), sprite + "_outline");
        for (const std::string& path : {sprite, sprite + "_blink", sprite + "_outline"})
            EXPECT_TRUE(Res().Exists(path, eng::ResourceKind::Image)) << path;
        // None is a valid choice for any of the four sounds and is passed over; a named sound must
        // have at least one clip.
        for (grusk::SoundEffects sound :
             {kind->damagedSound, kind->attackSound, kind->otherAttackSound, kind->deathSound})
            if (sound != grusk::SoundEffects::None) {
                EXPECT_TRUE(withClips.count(sound))
                    << grusk::EnemyTypeName(kind->type) << " names a silent group";
            }
    }
    // Values without a kind are skipped silently above, so the total is what shows that a kind has
    // dropped out of the table. It has to change when a kind is added.
    EXPECT_EQ(kinds, 67);
}
