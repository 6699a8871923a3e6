// The run values' worked numbers: difficulty factor, thresholds, armour from shields,
// damage to the Grusk, the death walker, the wave draw and the quest counters file.
#include <filesystem>
#include <fstream>

#include "BoardFixture.h"
#include "enemies/DifficultyAI.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "player/CombatLog.h"
#include "player/StatusEffect.h"
#include "player/iMonsterClass.h"
#include "progression/Quest.h"
#include "scene/GameScreen.h"
#include "shell/visual/AnimatedCounter.h"
#include "shell/visual/CameraShaker.h"

namespace grusk::test {
namespace {

// A class whose thresholds start at 10 experience and 100 gold.
class SmallClass final : public Classes::iMonsterClass {
  public:
    MonsterClass GetId() const override { return MonsterClass::Newbie; }
    std::string_view GetUnlockString() const override { return "NEWBIE"; }
    // Round numbers with starting values of 0, so the thresholds in the tests can be checked by
    // hand: 10 experience for the first level-up and 100 gold for the first update.
    float GetBaseXPRequirement() const override { return 10; }
    float GetStartingXP() const override { return 0; }
    float GetBaseLootRequirement() const override { return 100; }
    float GetStartingLoot() const override { return 0; }
    float GetBaseGoldRequirement() const override { return 100; }
    float GetStartingGold() const override { return 0; }
};

// The board fixture with a difficulty director and a combat log attached. The fixture owns both
// and sm is handed their addresses, so tests can set the director's data and count log entries
// directly.
class RunValues : public BoardFixture {
  protected:
    RunValues() {
        sm->difficultyAI = &ai;
        sm->combatLog = &log;
        log.AddFirstText();  // the scene's header stands first; the tests count the lines after
    }
    DifficultyAI ai;
    CombatLog log;
};

TEST_F(RunValues, EnemyDifficultyFactor) {
    struct Case {
        int turn, wave;
        bool strong;
        float factor;
    } cases[] = {
        {0, 1, false, 0.0f},      {0, 1, true, 0.5868056f},     {100, 3, false, 1.3472222f},
        {100, 3, true, 2.28125f}, {200, 20, false, 3.0204082f},
    };
    for (auto c : cases) {
        gm->values.Turn = c.turn;
        gm->values.CurrentWave = c.wave;
        EXPECT_NEAR(gm->GetEnemyDifficultyFactor(c.strong), c.factor, 1e-6f)
            << c.turn << "/" << c.wave;
    }
    gm->values.AccumulatedExtraDifficulty = 0.5f;
    ai.data.extraDifficultyFactor = 4;
    grusk_->AddStatusEffect(StatusEffectType::HighRisk);
    // The loop's last row is still set, turn 200 and wave 20, so three extras come on top of its
    // 3.0204082. The accumulated 0.5 goes in unscaled; the director's factor and the high-risk
    // effect bring the other 0.85, which makes 4.3704082.
    EXPECT_NEAR(gm->GetEnemyDifficultyFactor(false), 3.0204082f + 0.75f + 0.5f + 0.1f, 1e-5f);
}

TEST_F(RunValues, ExperienceAndGoldThresholds) {
    grusk_->SetClass(std::make_unique<SmallClass>());
    // The first threshold is the class's 10. The steps after it are 11, 11.1 and 11.21: 10 plus an
    // extra that starts at 1 and grows by a tenth per level.
    EXPECT_FLOAT_EQ(gm->XPRequiredForLevel(2), 10.0f);
    EXPECT_FLOAT_EQ(gm->XPRequiredForLevel(3), 21.0f);
    EXPECT_NEAR(gm->XPRequiredForLevel(4), 32.1f, 1e-4f);
    EXPECT_NEAR(gm->XPRequiredForLevel(5), 43.31f, 1e-4f);
    EXPECT_EQ(gm->XPRequiredForPreviousLevel(), 0.0f);
    grusk_->Level = 3;
    grusk_->XP = 32;
    EXPECT_FALSE(gm->HasLevelUp());
    grusk_->XP = 33;
    EXPECT_TRUE(gm->HasLevelUp());
    EXPECT_EQ(gm->GoldRequiredForUpdate(), 100);
    grusk_->GoldMultiplier = 3;
    EXPECT_EQ(gm->GoldRequiredForUpdate(), 120);
}

TEST_F(RunValues, ArmourFromShields) {
    struct Case {
        bool ignoreMaximum, shattered;
        int armour, used;
    } cases[] = {{false, false, 8, 2}, {false, true, 7, 2}, {true, false, 11, 3}};
    // A shield is worth 2 armour here. From 5, three shields would give 11, but the maximum of 8
    // stops that and two are used up, the second for a single point. Shattered armour ends one
    // lower for the same two shields, and ignoring the maximum uses all three.
    for (auto c : cases) {
        grusk_->RemoveStatusEffects(StatusEffectType::ShatteredArmor);
        if (c.shattered) grusk_->AddStatusEffect(StatusEffectType::ShatteredArmor);
        grusk_->ArmorEfficiency = 2;
        grusk_->Armor_MAX = 8;
        grusk_->Armor_ACT = 5;
        // The return value counts the shields spent, not the armour gained, so full armour gives 0
        // below.
        EXPECT_EQ(gm->AddArmor(3, c.ignoreMaximum), c.used);
        EXPECT_EQ(grusk_->Armor_ACT, c.armour);
    }
    grusk_->Armor_ACT = 8;
    EXPECT_EQ(gm->AddArmor(3, false), 0);
    EXPECT_EQ(gm->AddArmor(0, true), 0);
}

TEST_F(RunValues, DamageThroughArmour) {
    struct Case {
        int ignoringDurability;
        float durability;
        int health, armour, armourLost;
        size_t logLines;
    } cases[] = {
        {0, 0.0f, 48, 0, 3, 3},  // every absorbed point wears away
        {0, 1.0f, 48, 3, 0, 2},  // durable armour stays (a draw of exactly 0 aside)
        {2, 0.0f, 48, 0, 3, 3},  // two points go first, the last one wears
        {2, 1.0f, 48, 1, 2, 3},  // two points go first, the last one holds
    };
    // With 3 armour a hit of 5 leaves 2 for the health, 50 to 48, in each row. What differs is the
    // armour: the ignoringDurability points are lost outright, and durability decides about the
    // absorbed points that remain. Durability 1 with two such points leaves 3 - 2 = 1.
    for (auto c : cases) {
        grusk_->Health_ACT = 50;
        grusk_->Armor_ACT = 3;
        grusk_->ArmorDurability = c.durability;
        // The log grows across the rows, so the difference counts. A hit logs the reduction and
        // the total, and a third line when armour was lost, hence 2 in the row that loses none.
        size_t before = log.entries().size();
        EXPECT_FALSE(gm->DealDamage(5, false, DamageType::Physical, c.ignoringDurability, true));
        EXPECT_EQ(grusk_->Health_ACT, c.health);
        EXPECT_EQ(grusk_->Armor_ACT, c.armour);
        EXPECT_EQ(gm->values.ArmorLostByLastHit, c.armourLost);
        EXPECT_EQ(log.entries().size() - before, c.logLines);
    }
    EXPECT_TRUE(gm->values.GotDamagedThisWave);
    grusk_->Health_ACT = 3;
    EXPECT_FALSE(gm->DealDamage(0, true, DamageType::Physical, 0, false));
    EXPECT_EQ(grusk_->Health_ACT, 3);
    // The return value tells whether the hit killed. The kind of the fatal damage matters too:
    // fire unlocks GRILLED.
    EXPECT_TRUE(gm->DealDamage(10, true, DamageType::Fire, 0, false));
    EXPECT_EQ(grusk_->Health_ACT, 0) << "a fatal hit leaves exactly 0";
    EXPECT_TRUE(achievements.IsUnlocked(Achievements::GRILLED));
}

TEST_F(RunValues, AHitReportsWhatThePlayerHearsReadsAndFeelsInOrder) {
    EventRecorder heard(sm->events);
    grusk_->Health_ACT = 50;
    grusk_->Armor_ACT = 3;
    grusk_->ArmorDurability = 0;
    gm->DealDamage(5, false, DamageType::Fire, 0, true);
    const auto& e = heard.events();
    ASSERT_EQ(e.size(), 5u);
    // The order of a hit on armour is the sound, the reduction, the hit itself, the armour lost
    // and the total. Of 5 damage the armour absorbs 3, durability 0 wears all three points away,
    // and 2 reach the health.
    const auto* sound = std::get_if<ev::Sound>(&e[0]);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->effect, SoundEffects::ArmorHit);
    const auto* reduced = std::get_if<ev::LogLine>(&e[1]);
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->field, "combat_log_damage_reduction_armor");
    EXPECT_EQ(reduced->number, 3);
    const auto* hit = std::get_if<ev::GruskHit>(&e[2]);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->health, 2);
    EXPECT_EQ(hit->armorLost, 3);
    EXPECT_EQ(hit->type, DamageType::Fire);
    const auto* lost = std::get_if<ev::LogLine>(&e[3]);
    const auto* total = std::get_if<ev::LogLine>(&e[4]);
    ASSERT_TRUE(lost && total);
    EXPECT_EQ(lost->field, "combat_log_lost_armor");
    EXPECT_EQ(total->field, "combat_log_damage_total");
    EXPECT_EQ(total->number, 2);
    // The listeners wrote the same lines into the controller's log.
    ASSERT_EQ(log.entries().size(), 4u) << "the header and the three lines";
    EXPECT_EQ(log.entries().back().field, "combat_log_damage_total");

    // A hit past the armour is heard on the body; without its log it reports only the hit.
    heard.Take();
    grusk_->Armor_ACT = 0;
    gm->DealDamage(1, true, DamageType::Physical, 0, false);
    ASSERT_EQ(heard.events().size(), 2u) << "no log lines without printCombatLog";
    EXPECT_EQ(std::get<ev::Sound>(heard.events()[0]).effect, SoundEffects::BodyHit);
}

TEST_F(RunValues, DeathWalkerHoldsForTheRestOfTheTurn) {
    Skill::SkillEffect e;
    e.HasDeathWalker = true;
    grusk_->SetSkillEffect(e);
    grusk_->Health_ACT = 5;
    gm->values.Turn = 4;
    // A hit of 10 would kill at 5 health; the effect holds it at 1 and notes turn 4. While the
    // turn is still 4, the second hit is held the same way.
    EXPECT_FALSE(gm->DealDamage(10, true, DamageType::Physical, 0, false));
    EXPECT_EQ(grusk_->Health_ACT, 1);
    EXPECT_EQ(grusk_->DeathWalkerActivatedInTurn, 4);
    EXPECT_TRUE(grusk_->HasStatusEffect(StatusEffectType::DeathWalker));
    EXPECT_FALSE(gm->DealDamage(10, true, DamageType::Physical, 0, false));
    EXPECT_EQ(grusk_->Health_ACT, 1);
    gm->values.Turn = 5;  // a later turn without healing above 1
    // Turn 5 is past the noted turn and health is still 1, so the effect is spent and the hit
    // kills.
    EXPECT_TRUE(gm->DealDamage(10, true, DamageType::Physical, 0, false));
    EXPECT_EQ(grusk_->Health_ACT, 0);

    grusk_->Health_ACT = 2;  // healed above 1: armed again
    gm->UpdateDeathWalker();
    EXPECT_EQ(grusk_->DeathWalkerActivatedInTurn, -1);
}

TEST_F(RunValues, WaveDrawSkipsQuestKindsThatDoNotExistAndSaysSoOnce) {
    int warnings = 0;
    int id = eng::Log::AddListener([&](eng::LogLevel level, const std::string& m) {
        if (level == eng::LogLevel::Warning &&
            (m.find("Mystery") != std::string::npos || m.find("Warrior") != std::string::npos))
            ++warnings;
    });
    Quests::Quest quest;
    using Quests::Effect;
    quest.Effects = {Effect::Of(Effect::EffectType::INCREASED_SPAWN_CHANCE, "Mystery"),
                     Effect::Of(Effect::EffectType::INCREASED_SPAWN_CHANCE, "Warrior"),  // no kind
                     Effect::Of(Effect::EffectType::INCREASED_SPAWN_CHANCE, "hunter")};
    sm->CurrentQuest = &quest;
    // Three draws meet both bad names each time; a warning per draw would make six, not two.
    for (int i = 0; i < 3; ++i) {
        gm->GetNewWave();
        ASSERT_EQ(gm->values.currentWave.size(), 2u) << "the named kind once and its draw";
        EXPECT_EQ(gm->values.currentWave[0], EnemyType::Hunter);
    }
    EXPECT_EQ(warnings, 2) << "once for each bad name";
    // The listener refers to warnings and sm to quest, both locals of this test, so both are
    // detached before it ends.
    eng::Log::RemoveListener(id);
    sm->CurrentQuest = nullptr;
    gm->values.currentWave.clear();
    EXPECT_EQ(gm->GetSpecialEnemyFromWave(), EnemyType::Peasant);
    EXPECT_EQ(gm->GetCurrentWaveEnemies(), std::vector<EnemyType>{EnemyType::Peasant});
}

TEST_F(RunValues, WaveEndCountsAndGrantsItsAchievements) {
    gm->values.CurrentWave = 99;
    gm->values.Turn = 120;
    // The routine runs up to its first wait as soon as it is started, so the counters and
    // LONG_VIGRUN are checked without a frame in between.
    gm->StartRoutine(gm->MarkBossAsDefeated());
    EXPECT_EQ(gm->values.CurrentWave, 100);
    EXPECT_EQ(gm->values.LastWaveStart, 120);
    EXPECT_EQ(gm->values.questValues.wavesSurvived, 1);
    EXPECT_TRUE(achievements.IsUnlocked(Achievements::LONG_VIGRUN));
    EXPECT_EQ(unlockables.statsCounter.MaximumWave, 100);
    EXPECT_FALSE(achievements.IsUnlocked(Achievements::UNTOUCHABLE));
    Idle(125);  // the completed panel's two seconds
    EXPECT_TRUE(achievements.IsUnlocked(Achievements::UNTOUCHABLE));
}

TEST_F(RunValues, AHitThatHurtsShakesTheCameraAndItComesBack) {
    auto& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>();
    cam.AddComponent<CameraShaker>();
    grusk_->Armor_ACT = 0;
    gm->DealDamage(30, false, DamageType::Physical, 0, false);
    float moved = 0;
    // The largest offset of 20 frames is kept, because a shake swings and one frame alone could
    // catch it near the middle.
    for (int i = 0; i < 20; ++i) {
        Idle();
        moved = std::max(moved, std::abs(cam.transform().position().x));
    }
    EXPECT_GT(moved, 0.0f);
    EXPECT_EQ(cam.transform().position().z, 0.0f);
    Idle(120);
    EXPECT_NEAR(cam.transform().position().x, 0.0f, 1e-6f);
    EXPECT_NEAR(cam.transform().position().y, 0.0f, 1e-6f);
}

TEST_F(RunValues, HudNumbersCountToTheirValues) {
    // Makes a text for the HUD to write into. With counter set the number runs to its value over
    // time; without it the text shows the value directly.
    auto label = [&](const char* name, bool counter) {
        auto& go = world.CreateObject(name);
        go.AddComponent<eng::Text>();
        if (counter) go.AddComponent<AnimatedCounter>();
        return go.ref();
    };
    hud->healthText = label("Health", true);
    hud->healthMaxText = label("Health max", false);
    hud->goldText = label("Gold", true);
    hud->turnText = label("Turn", false);
    grusk_->SetClass(std::make_unique<SmallClass>());  // the shop at 100 gold
    grusk_->Armor_ACT = 0;
    Idle(70);  // a second and a bit: the counters reach the start values
    auto text = [](const eng::ObjectRef& r) { return r.get()->GetComponent<eng::Text>()->text; };
    EXPECT_EQ(text(hud->healthText), std::to_string(grusk_->Health_MAX));
    EXPECT_EQ(text(hud->healthMaxText), "/ " + std::to_string(grusk_->Health_MAX));

    gm->DealDamage(10, false, DamageType::Physical, 0, false);
    // After about half a second the shown number is still between old and new. The bar's fraction
    // lags along with it, which is why it is above the true one.
    Idle(30);  // halfway
    int shown = std::stoi(text(hud->healthText));
    EXPECT_LT(shown, grusk_->Health_MAX);
    EXPECT_GT(shown, grusk_->Health_ACT);
    EXPECT_GT(hud->GetCurrentAnimatedHealthFraction(), gm->GetCurrentHealthFraction());
    Idle(40);
    EXPECT_EQ(text(hud->healthText), std::to_string(grusk_->Health_ACT));

    gm->AddGold(30);
    Idle(70);
    EXPECT_EQ(text(hud->goldText), "30") << "per cent of the shop";
    EXPECT_FLOAT_EQ(hud->GetCurrentAnimatedGoldFraction(0), 0.3f);
    // Gold in a chain being drawn is added as a preview: 30 + 20 gives 50 after a single frame, so
    // the preview is not counted up.
    sm->oldGoldDragTextValue = 20;  // a chain worth 20 gold is being drawn
    Idle();
    EXPECT_EQ(text(hud->goldText), "50");

    gm->values.Turn = 1233;
    gm->AdvanceTurn();
    EXPECT_EQ(text(hud->turnText), "1,234");
}

TEST(RunEnd, RestartGoesThroughTheEquipmentScreenOnlyWithSomethingToChoose) {
    struct Case {
        bool feature;
        int fez;
        const char* scene;
    } cases[] = {{false, 0, "mainGame"}, {true, 0, "equipment"}, {false, 3, "equipment"}};
    // A world per row keeps the unlocks and the active scene of one row out of the next. The
    // scenes have empty builders, since the test asks just which name is loaded.
    for (auto c : cases) {
        eng::World world;
        for (const char* name : {"mainGame", "equipment"})
            world.scenes().Register(name, [](eng::World&) {});
        Unlockables unlockables;
        if (c.feature) unlockables.UnlockAFeature("AXES");
        auto& root = world.CreateObject("Game");
        auto& sm = root.AddComponent<ShapesManager>();
        auto& gm = root.AddComponent<GameManager>();
        auto& screen = root.AddComponent<GameScreen>();
        sm.unlockables = &unlockables;
        gm.shapes = &sm;
        gm.FezCount = c.fez;
        screen.game = &gm;
        screen.unlockables = &unlockables;
        screen.ResetLevel();
        world.Step(0);
        EXPECT_EQ(world.scenes().activeScene(), c.scene);
    }
}

// Adds real files to the fixture: a directory of its own below the system's temporary one, named
// after the running test and deleted with the fixture. root is declared before files because files
// is built from it. file() is the path that Store writes and Restore reads.
class QuestFile : public RunValues {
  protected:
    QuestFile()
        : root(std::filesystem::temp_directory_path() /
               ("grusk-quest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          files(root) {}
    ~QuestFile() override { std::filesystem::remove_all(root); }
    std::filesystem::path file() const { return root / "Saves" / "quest_progress.json"; }
    void Write(const std::string& text) {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }
    std::filesystem::path root;
    eng::FileSystem files;
};

TEST_F(QuestFile, StoresFortyPercentAndKeepsFailures) {
    QuestValues q;
    q.goldCollected = 57;
    q.wavesSurvived = 6;
    q.timesFailed = 2;
    q.AddKillCount(EnemyType::Soldier);
    q.AddKillCount(EnemyType::Soldier);
    q.AddKillCount(EnemyType::Soldier);
    // Scaling by 0.4 rounds down: 57 gold becomes 22 from 22.8, and 3 kills become 1 from 1.2.
    // Failures keep their 2. Waves come back as 0 although 40 per cent of 6 would be 2, so that
    // counter is not carried over.
    ASSERT_TRUE(q.Store(files, 0.4f));
    EXPECT_EQ(q.goldCollected, 57) << "the counters in memory stay unscaled";

    auto text = eng::FileSystem::ReadText(file());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->back(), '\n');
    EXPECT_EQ(text->rfind("{\"killedBossWithOneHit\":0,\"kills\":[", 0), 0u);

    QuestValues back;
    back.Restore(files);
    EXPECT_EQ(back.goldCollected, 22);
    EXPECT_EQ(back.wavesSurvived, 0);
    EXPECT_EQ(back.timesFailed, 2);
    EXPECT_EQ(back.GetKills(EnemyType::Soldier), 1);
}

TEST_F(QuestFile, DamagedFileIsKeptAsideAndTheCountersStartAfresh) {
    struct Case {
        const char* text;
        int gold;
        bool fileKept;
    } cases[] = {
        {"{\"goldCollected\":12", 0, false},  // cut off mid-write
        {"[1,2,3]\n", 0, false},              // not a record
        {"\n", 7, true},                      // empty: nothing changes
        {"{\"goldCollected\":\"lots\",\"chestsCollected\":4}\n", 7, true},  // one bad field
    };
    for (auto c : cases) {
        Write(c.text);
        QuestValues q;
        // The 7 tells the outcomes apart: 0 afterwards means the counters were reset, 7 that the
        // value in memory was left as it was.
        q.goldCollected = 7;
        q.Restore(files);
        EXPECT_EQ(q.goldCollected, c.gold) << c.text;
        EXPECT_EQ(eng::FileSystem::Exists(file()), c.fileKept) << c.text;
        EXPECT_EQ(q.kills.size(), static_cast<size_t>(kEnemyTypeCount + 1));
        // A damaged file is kept aside, not deleted.
        std::filesystem::path aside = file();
        // The suffix goes behind the full name, quest_progress.json.unreadable-1, and the text
        // must be unchanged. Where the original stayed, there must be no such file.
        aside += ".unreadable-1";
        EXPECT_EQ(eng::FileSystem::ReadText(aside),
                  c.fileKept ? std::nullopt : std::optional<std::string>(c.text))
            << c.text;
        std::filesystem::remove(aside);
    }
    // A well-formed record whose kill list is longer than there are kinds: the list is
    // refused, the rest of the record is read and the file stays.
    std::string kills = "1";
    // Two hundred entries, each 1, so that a list accepted by mistake would show as a Peasant kill
    // below.
    for (int i = 1; i < 200; ++i) kills += ",1";
    Write("{\"kills\":[" + kills + "],\"goldCollected\":5}\n");
    QuestValues q;
    q.Restore(files);
    EXPECT_EQ(q.kills.size(), static_cast<size_t>(kEnemyTypeCount + 1))
        << "an oversized list is refused";
    EXPECT_EQ(q.GetKills(EnemyType::Peasant), 0);
    EXPECT_EQ(q.goldCollected, 5);
    EXPECT_TRUE(eng::FileSystem::Exists(file()));
}

TEST_F(QuestFile, TheSceneRestoresTheCountersAtStart) {
    QuestValues q;
    q.chestsCollected = 10;
    ASSERT_TRUE(q.Store(files, 0.4f));
    eng::World w(3);
    auto& root = w.CreateObject("Game");
    auto& s = root.AddComponent<ShapesManager>();
    auto& g = root.AddComponent<GameManager>();
    // Both links and the files are in place before the first step, because the controller starts
    // then and reads the counters: 10 chests stored at 40 per cent come back as 4.
    s.gameManager = &g;
    g.shapes = &s;
    g.files = &files;
    w.Step(0);
    EXPECT_EQ(g.values.questValues.chestsCollected, 4);
}

}  // namespace
}  // namespace grusk::test

namespace grusk::test {
namespace {

TEST_F(QuestFile, StartBonusesEndWhenTheSecondTurnIsCompleted) {
    eng::Prefs prefs(files);
    gm->prefs = &prefs;
    prefs.SetInt("BONUS/GOLD", 2);
    prefs.SetInt("BONUS/XP", 1);
    gm->AdvanceTurn();  // the first turn
    EXPECT_TRUE(prefs.HasKey("BONUS/GOLD"));
    gm->AdvanceTurn();  // the second
    EXPECT_FALSE(prefs.HasKey("BONUS/GOLD"));
    EXPECT_FALSE(prefs.HasKey("BONUS/XP"));
    // No unsaved changes means that the removal was saved as part of the turn and does not wait
    // for a later save.
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    // prefs is a local, so gm must let go of it before the test returns.
    gm->prefs = nullptr;
}

TEST(GameSpeed, SettingGivesFactorAndDurations) {
    struct Case {
        float stored, factor;
    } cases[] = {{0.5f, 1.5f}, {0.0f, 1.0f}, {1.0f, 2.0f}, {3.0f, 2.0f}, {-1.0f, 1.0f}};
    for (auto c : cases) {
        // The factor is 1 plus the stored setting held between 0 and 1: 0.5 gives 1.5, while 3
        // ends at 2 and -1 at 1. The durations are its inverse, so 1.5 makes each of them 2/3.
        GameSpeedConfig g = GameSpeedConfig::FromSetting(c.stored);
        EXPECT_FLOAT_EQ(g.GameSpeedFactor, c.factor) << c.stored;
        EXPECT_FLOAT_EQ(g.CollectAnimationDuration, 1.0f / c.factor);
        EXPECT_FLOAT_EQ(g.DamageAnimationDuration, 1.0f / c.factor);
        EXPECT_FLOAT_EQ(g.AnimationDuration, 1.0f / c.factor);
    }
}

}  // namespace
}  // namespace grusk::test
