// The shipped quest and event definitions against what the game relies on: every entry
// loads (its type names parse), every kind, status, class, item, skill, feature and sound it
// names exists, quest 0 exists and some quest is offered in every state a player can reach,
// every option offered has a result without conditions, some event can be drawn at any wave
// break, every event a result goes to exists, every picture exists, every text key is in
// English, and every preference a quest sets is one a quest may set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/ItemEnums.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "progression/QuestManager.h"
#include "progression/Unlockables.h"
#include "shell/audio/SoundTable.h"
#include "turn/GameValues.h"
#include "turn/events/RandomEvents.h"

namespace grusk {
namespace {

// Opened on first use and shared by the helpers and tests below.
const eng::Resources& Shipped() {
    static const eng::Resources res(GRUSK_RESOURCE_DIR);
    return res;
}

// Reads and parses the file again on each call. A missing or malformed file gives a discarded
// value, not an exception.
nlohmann::json Json(const char* path) {
    std::ifstream in(Shipped().root() / path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Turns a sound name into its effect by searching the sound table, and gives nullopt for an
// unknown name. The event loader receives this function to resolve the names it reads.
std::optional<SoundEffects> Sound(std::string_view name) {
    for (const auto& e : SoundTable())
        if (e.name == name) return e.effect;
    return std::nullopt;
}

// Loads both definition files and the English texts anew for each test, so the tests share no
// manager state.
class Definitions : public ::testing::Test {
  protected:
    void SetUp() override {
        // A missing file reaches the loader as empty text. The assertions here are fatal, and
        // googletest does not run a test body after a fatal failure in SetUp, so the tests can
        // rely on loaded data.
        ASSERT_TRUE(quests.LoadFromJson(Shipped().LoadText("Quests/quests").value_or("")));
        ASSERT_TRUE(events.LoadFromJson(Shipped().LoadText("Events/events").value_or(""), Sound));
        english = Json("Languages/lang_en.json");
        ASSERT_TRUE(english.is_object());
    }
    void ExpectText(const std::string& key) const {
        EXPECT_TRUE(english.contains(key)) << key << " has no English text";
    }
    Quests::QuestManager quests;
    Events::EventManager events;
    nlohmann::json english;
};

bool IsKind(const std::string& name) {
    auto kind = ParseEnemyTypeIgnoreCase(name);
    // The parser ignores case, so the name is compared again with the enum's own spelling: a
    // definition that differs from it only in capitals parses but is rejected here.
    return kind && HasKind(*kind) && EnemyTypeName(*kind) == name;
}

bool IsClass(const std::string& name) {
    // Class names are matched ignoring case.
    for (std::string_view c :
         {"newbie", "adventurer", "warrior", "mage", "berserker", "thief", "guardian"}) {
        // The list is in lower case, so a lowered copy is compared and "Mage" matches "mage".
        std::string lower = name;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower == c) return true;
    }
    return false;
}

bool IsItem(const std::string& name) {
    for (std::string_view i : kItemIdentifierNames)
        if (i == name) return true;
    return false;
}

bool IsAchievement(const std::string& code) {
    // Read once and kept, because this is asked for each quest and result that has an achievement.
    // The keys of the object are the valid codes.
    static const auto medals = Json("manifest.json")["icons"]["achievements"];
    return medals.contains(code);
}

TEST_F(Definitions, EveryQuestLoadsAndIsWhatTheGameExpects) {
    // The managers hold what loaded, the raw JSON what was written, so a difference in count means
    // that entries were dropped on loading.
    EXPECT_EQ(quests.All().size(), Json("Quests/quests.json")["quests"].size())
        << "a quest was left out (see the log)";
    EXPECT_GE(quests.All().size(), 30u);
    ASSERT_NE(quests.GetQuest(0), nullptr) << "the first quest of a new player";
    const auto manifest = Json("manifest.json");
    const auto pictures = manifest["icons"]["quests"];
    std::set<std::string_view> goals;
    for (const Quests::Quest& q : quests.All()) {
        SCOPED_TRACE(q.id);
        for (const std::string& key : {q.Name_Key, q.Description_Key, q.Completed_Key})
            ExpectText(key);
        // The quest id is the index into the picture list. The cast turns a negative id into a
        // huge number, so this one comparison rejects both ends before the list is read.
        ASSERT_LT(static_cast<size_t>(q.id), pictures.size()) << "no picture";
        EXPECT_TRUE(Shipped().Exists(pictures[static_cast<size_t>(q.id)].get<std::string>(),
                                     eng::ResourceKind::Any));
        for (const Quests::Goal& g : q.Goals)
            goals.insert(Quests::GoalTypeNames()[static_cast<size_t>(g.TypeAsEnum)]);
        for (const Quests::Effect& e : q.Effects) {
            // An effect may have no value; one that has a value must name an enemy type.
            if (!e.Value.empty()) {
                EXPECT_TRUE(e.GetEnemyType()) << e.Value;
            }
        }
        if (!q.Achievement_Key.empty()) {
            EXPECT_TRUE(IsAchievement(q.Achievement_Key)) << q.Achievement_Key;
        }
        for (const Quests::Result& r : q.Results)
            EXPECT_TRUE(Quests::IsSettableByQuest(r.Value)) << r.Value << " is not on the list";
    }
    // The reverse check: the set gathers each goal type seen once, so equal sizes mean that no
    // goal type is left without a quest.
    EXPECT_EQ(goals.size(), Quests::GoalTypeNames().size()) << "every goal type is used";
}

TEST_F(Definitions, SomeQuestIsOfferedInEveryStateAPlayerCanReach) {
    const auto file = std::filesystem::temp_directory_path() / "grusk-definitions-prefs.json";
    // Four rounds: the first Vigrun done or not, each with no extra enemies unlocked and with
    // every possible type unlocked.
    for (int firstDone : {0, 1})
        for (bool enemies : {false, true}) {
            // Each round starts without a file, so preferences from the round before cannot leak
            // into it.
            std::filesystem::remove(file);
            eng::Prefs prefs(file);
            prefs.SetInt(Quests::kCompletedFirstVigrunKey, firstDone);
            Unlockables unlockables;
            // The flag is written and the preferences attached before loading, so anything the
            // load reads from them belongs to this round.
            unlockables.prefs = &prefs;
            unlockables.loadAllUnlockables();
            if (enemies)
                for (EnemyType k : Unlockables::possibleTypes()) unlockables.UnlockType(k);
            // A fixed seed makes each round draw the same quests on every run.
            eng::Random random(1);
            EXPECT_GE(quests.GetRandomQuests(unlockables, &prefs, 3, false, random).size(), 3u)
                << "first Vigrun done " << firstDone << ", enemies " << enemies;
        }
    std::filesystem::remove(file);
}

TEST_F(Definitions, EveryEventLoadsAndEveryNameItUsesExists) {
    const auto shipped = Json("Events/events.json")["events"];
    EXPECT_EQ(events.All().size(), shipped.size()) << "an event was left out (see the log)";
    EXPECT_GE(events.All().size(), 40u);
    std::set<Events::Condition::Type> conditions;
    std::set<Events::Effect::Type> effects;
    std::set<std::string> features;
    Unlockables unlockables;
    unlockables.loadAllUnlockables();
    // Shared by the conditions of events, options and results, so a name is held to the same rule
    // at all three levels. Which list the value is looked up in depends on the condition's type.
    auto checkCondition = [&](const Events::Condition& c) {
        using C = Events::Condition::Type;
        // Recorded before the switch, so types whose value is not checked here still count as
        // used.
        conditions.insert(c.typeAsEnum);
        switch (c.typeAsEnum) {
            case C::ENEMY_UNLOCKED:
                EXPECT_TRUE(IsKind(c.value)) << c.value;
                break;
            case C::HAS_STATUS_EFFECT:
            case C::HAS_NOT_STATUS_EFFECT:
                EXPECT_TRUE(Events::StatusEffectTypeFromName(c.value)) << c.value;
                break;
            case C::HAS_SKILL:
            case C::HAS_NOT_SKILL:
                EXPECT_TRUE(Skill::GetSkill(c.value)) << c.value;
                break;
            case C::HAS_UNLOCKED:
                EXPECT_TRUE(unlockables.GetUnlockableFeature(c.value)) << c.value;
                break;
            case C::HAS_COLLECTIBLE:
                EXPECT_TRUE(c.value == "Explosives" || c.value == "EmergencyPotion") << c.value;
                break;
            case C::IS_CLASS:
            case C::IS_NOT_CLASS:
                EXPECT_TRUE(IsClass(c.value)) << c.value;
                break;
            case C::HAS_ITEM_WITH_IDENTIFIER:
            case C::NOT_HAS_ITEM_WITH_IDENTIFIER:
                EXPECT_TRUE(IsItem(c.value)) << c.value;
                break;
            default:
                // The remaining types are counted, but their values are not looked up in any list
                // here.
                break;
        }
    };
    for (const Events::Event& e : events.All()) {
        SCOPED_TRACE(e.id);
        ExpectText(e.name_key);
        ExpectText(e.description_key);
        EXPECT_TRUE(Shipped().Exists("Events/" + e.image_name, eng::ResourceKind::Any))
            << "no picture " << e.image_name;
        for (const auto& c : e.conditions) checkCondition(c);
        EXPECT_FALSE(e.options.empty());
        for (const Events::Option& o : e.options) {
            ExpectText(o.description_key);
            for (const auto& c : o.conditions) checkCondition(c);
            // Starts afresh for each option. One result without conditions is enough, since it can
            // be drawn whatever state the player is in.
            bool unconditioned = false;
            for (const Events::Result& r : o.results) {
                ExpectText(r.description_key);
                if (!r.achievement.empty()) {
                    EXPECT_TRUE(IsAchievement(r.achievement)) << r.achievement;
                }
                unconditioned = unconditioned || r.conditions.empty();
                for (const auto& c : r.conditions) checkCondition(c);
                for (const Events::Effect& f : r.effects) {
                    using T = Events::Effect::Type;
                    effects.insert(f.typeAsEnum);
                    switch (f.typeAsEnum) {
                        case T::GO_TO_EVENT:
                            // The value is an event id written as text. stoi throws on text that
                            // is not a number, which also fails the test.
                            EXPECT_TRUE(events.GetEvent(std::stoi(f.value))) << f.value;
                            break;
                        case T::SPAWN_4_ENEMIES:
                        case T::SPAWN_ENEMY:
                        case T::SPAWN_2_STRONG_ENEMIES:
                        case T::SPAWN_BIG_ENEMY:
                            // These four spawns accept "Random" in place of a kind; the group
                            // below must name a kind.
                            EXPECT_TRUE(f.value == "Random" || IsKind(f.value)) << f.value;
                            break;
                        case T::SPAWN_8_ENEMIES:
                        case T::REMOVE_ENEMIES:
                        case T::REMOVE_FROM_WAVE:
                        case T::ADD_ENEMY_TO_WAVE:
                            EXPECT_TRUE(IsKind(f.value)) << f.value;
                            break;
                        case T::GAIN_STATUS_EFFECT:
                        case T::LOSE_STATUS_EFFECT:
                            EXPECT_TRUE(Events::StatusEffectTypeFromName(f.value)) << f.value;
                            break;
                        case T::LOSE_ITEM_WITH_IDENTIFIER:
                            EXPECT_TRUE(IsItem(f.value)) << f.value;
                            break;
                        case T::GAIN_COLLECTIBLE:
                        case T::LOSE_COLLECTIBLE:
                            EXPECT_TRUE(f.value == "Explosives" || f.value == "EmergencyPotion")
                                << f.value;
                            break;
                        case T::INCREASE_SKILL:
                            EXPECT_TRUE(Skill::GetSkill(f.value)) << f.value;
                            break;
                        case T::UNLOCK_FEATURE:
                            EXPECT_TRUE(unlockables.GetUnlockableFeature(f.value)) << f.value;
                            break;
                        default:
                            break;
                    }
                }
            }
            EXPECT_TRUE(unconditioned) << o.description_key << " may have no result to draw";
        }
    }
    // With the sets filled by the walk above, equal sizes show that each condition type appears in
    // at least one shipped event; the next line does the same for effects.
    EXPECT_EQ(conditions.size(), Events::ConditionTypeNames().size()) << "every condition is used";
    EXPECT_EQ(effects.size(), Events::EffectTypeNames().size()) << "every effect is used";
}

TEST_F(Definitions, SomeEventCanBeDrawnAtAnyWaveBreak) {
    // An event without conditions, with an option without conditions, fits any Grusk.
    bool always = false;
    for (const Events::Event& e : events.All()) {
        // An event with no positive chance does not count towards the guarantee, even if it has no
        // conditions.
        if (e.chance <= 0 || !e.conditions.empty()) continue;
        for (const Events::Option& o : e.options) always = always || o.conditions.empty();
    }
    EXPECT_TRUE(always);
    Monster grusk;
    GameValues values;
    Events::EventContext ctx;
    // The context holds pointers to the two locals, which therefore have to outlive every draw
    // below. Both are in their default state, so the draws are made for a fresh player.
    ctx.run.grusk = &grusk;
    ctx.run.values = &values;
    eng::Random random(5);
    std::vector<int> deck;
    // The same deck is passed to every draw, and there are two draws more than there are events:
    // with 40 events, 42. Drawing must therefore go on after as many draws as the list is long.
    for (size_t i = 0; i < events.All().size() + 2; ++i)
        EXPECT_NE(events.GetRandomEvent(deck, ctx, random), nullptr) << "draw " << i;
}

}  // namespace
}  // namespace grusk
