// The run save as a file: a rich Vigrun written and read back field by field, damaged files
// refused whole, the line-count and line-ending rules, and the scene's saver (one message box
// for a run of failed writes, an unreadable file kept aside, a board continued after a
// restart).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LogCapture.h"
#include "RunSaveFixture.h"
#include "enemies/DifficultyAI.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyEffect.h"
#include "engine/core/FileSystem.h"
#include "player/ItemFamilies.h"
#include "player/Monster.h"
#include "player/StatusEffect.h"
#include "progression/Unlockables.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/GameValues.h"
#include "turn/RunSave.h"

namespace grusk::test {
namespace {

using Contents = RunSave::Contents;

std::optional<Contents> ParseText(const std::string& text) {
    std::string error;
    return RunSave::Parse(text, error);
}

TEST(RunSaveFile, ARichVigrunComesBackFieldByField) {
    RichVigrun saved;
    const std::string text = saved.Text();
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 40);
    std::string error;
    auto contents = RunSave::Parse(text, error);
    ASSERT_TRUE(contents) << error;

    EXPECT_TRUE(RunSave::BuildBoard(*contents) == saved.board) << "same tiles in the same cells";
    const BoardModel back = RunSave::BuildBoard(*contents);
    const auto* demon = dynamic_cast<const Enemy*>(back.shapes(5, 0));
    ASSERT_TRUE(demon);
    EXPECT_EQ(back.shapes(4, 1), demon) << "the 2x2 enemy covers all four cells";
    EXPECT_EQ(demon->Width, 2);
    const auto* boss = dynamic_cast<const Enemy*>(back.shapes(3, 3));
    ASSERT_TRUE(boss && boss->IsBoss());
    EXPECT_EQ(boss->Health, 77) << "a boss keeps its health, not fresh health";
    EXPECT_TRUE(back.shapes(0, 0)->IsFrozen);
    EXPECT_TRUE(back.shapes(0, 1)->HasThorns);

    GameValues values;
    Monster grusk;  // the scene's Grusk, set up from the same class choice
    grusk.SetClass(MonsterClass::Warrior);
    grusk.InitSkillList();
    DifficultyAI director;
    Unlockables unlockables;
    RunSave::ApplyRest(*contents, values, grusk, director, unlockables);
    EXPECT_EQ(values.ToSaveString(), saved.values.ToSaveString());
    EXPECT_EQ(grusk.ToSaveString(), saved.grusk.ToSaveString());
    EXPECT_EQ(grusk.Gold, 321);
    const auto* wand = grusk.FindSkill(Skill::SkillType::WandOfLightning);
    ASSERT_TRUE(wand);
    EXPECT_EQ(wand->level, 2);
    EXPECT_EQ(wand->cooldown, 6);
    EXPECT_EQ(wand->cooldownRemaining, 4);
    EXPECT_EQ(grusk.GetNthActiveSkill(2), wand) << "an active skill keeps its HUD slot";
    EXPECT_TRUE(grusk.HasSkill(Skill::SkillType::Shrink)) << "a kind a new Grusk lacks is added";
    ASSERT_TRUE(grusk.items[Monster::kSlotWeapon]);
    EXPECT_EQ(grusk.items[Monster::kSlotWeapon]->identifier, ItemIdentifier::Axe);
    EXPECT_EQ(grusk.possibleItems().size(), 2u);
    ASSERT_EQ(grusk.statusEffects().size(), 1u) << "the ended effect is not written";
    EXPECT_EQ(grusk.statusEffects()[0]->GetStatusEffectType(), StatusEffectType::Fear);
    EXPECT_EQ(static_cast<const AgedStatusEffect&>(*grusk.statusEffects()[0]).age, 1);
    EXPECT_EQ(director.ToSaveString(), saved.director.ToSaveString());
    EXPECT_EQ(unlockables.GetSaveString(), saved.unlockables.GetSaveString());
}

TEST(RunSaveFile, NoRunTimeIdentityIsWrittenAndNumbersIgnoreTheLocale) {
    RichVigrun saved;
    const std::string text = saved.Text();
    const std::string gruskLine = SplitLines(text)[37];
    EXPECT_NE(
        gruskLine.find("\"unlockables\":{\"instanceID\":0},\"shapesManager\":{\"instanceID\":0}"),
        std::string::npos)
        << "the scene references hold 0, not a run-time identity";
    const std::string firstCell = SplitLines(text)[1];
    EXPECT_NE(firstCell.find("\"outline\":{\"instanceID\":1}"), std::string::npos)
        << "a tile's outline holds its board number, a stable counter";
    EXPECT_NE(text.find("\"ArmorDurability\":0.25"), std::string::npos)
        << "a float is written with a point, whatever the device's locale";
    EXPECT_NE(text.find("\"saveFormat\":1"), std::string::npos);
}

// Each damage makes the whole file unreadable; nothing crashes or reads out of bounds.
TEST(RunSaveFile, DamagedFilesAreRefusedWhole) {
    RichVigrun saved;
    const std::string good = saved.Text();
    ASSERT_TRUE(ParseText(good));
    auto lines = SplitLines(good);
    struct Case {
        const char* what;
        std::function<std::string()> make;
    };
    auto withLine = [&lines](size_t index, std::string line) {
        auto copy = lines;
        copy[index] = std::move(line);
        return JoinLines(copy);
    };
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    const Case cases[] = {
        {"enemy kind 4", [&] { return replaced("\"TypeOfEnemy\":67", "\"TypeOfEnemy\":4"); }},
        {"unknown enemy kind",
         [&] { return replaced("\"TypeOfEnemy\":67", "\"TypeOfEnemy\":99"); }},
        {"a head of three numbers", [&] { return withLine(1, "0:0:1|Sword|{}"); }},
        {"a cell outside the board", [&] { return withLine(2, "6:0:1:1|Sword|{}"); }},
        {"a cell naming another cell", [&] { return withLine(2, "3:0:1:1|Sword|{}"); }},
        {"a <BIG> with no tile over it", [&] { return withLine(3, "<BIG>"); }},
        {"a big tile over another tile",
         [&] { return withLine(1 + 6 * 4 + 1, "1:4:1:1|Sword|{\"Type\":0}"); }},
        {"an unknown tile type", [&] { return withLine(3, "2:0:1:1|Sward|{}"); }},
        {"tile data that is no JSON", [&] { return withLine(3, "2:0:1:1|Sword|{oops"); }},
        {"an unknown skill key",
         [&] {
             return replaced("Skill.WandOfLightning, GruskVigrun", "Skill.WandOfLightning, X");
         }},
        {"an unknown status effect key",
         [&] { return replaced("Fear, GruskVigrun", "Dread, GruskVigrun"); }},
        {"fewer than five sections in the Grusk's line",
         [&] { return withLine(37, lines[37].substr(0, lines[37].rfind('#'))); }},
        {"an item slot 7", [&] { return replaced("2~Weapon~", "7~Weapon~"); }},
        {"a Grusk number of the wrong type",
         [&] { return replaced("\"Gold\":321", "\"Gold\":\"many\""); }},
        {"a number no Vigrun reaches",
         [&] { return replaced("\"Gold\":321", "\"Gold\":2000000000"); }},
        {"a skill level beyond any Vigrun",
         [&] { return replaced("\"level\":2,", "\"level\":9999999,"); }},
        {"a class id outside the classes",
         [&] { return replaced("\"MonsterClassID\":2", "\"MonsterClassID\":9"); }},
        {"run values that are no JSON", [&] { return withLine(0, "{\"Turn\":"); }},
        {"a wave kind that does not exist",
         [&] { return replaced("\"currentWave\":[1,2]", "\"currentWave\":[1,4]"); }},
        {"a director value out of range", [&] { return withLine(38, "{\"currentAdvice\":7}"); }},
        {"unlocks that are no JSON", [&] { return withLine(39, "[1,2"); }},
        {"a byte-order mark", [&] { return "\xEF\xBB\xBF" + good; }},
        {"a file ending before line 39",
         [&] {
             auto copy = lines;
             copy.resize(38);
             return JoinLines(copy);
         }},
        {"an oversized file", [&] { return good + std::string(RunSave::kMaxBytes, 'x'); }},
        {"an empty file", [] { return std::string(); }},
    };
    testing_log::LogCapture quiet;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RunSave::Parse(c.make(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(RunSaveFile, AFileEndingAfterLine39KeepsThisVigrunsUnlocks) {
    RichVigrun saved;
    auto lines = SplitLines(saved.Text());
    lines.resize(39);
    auto contents = ParseText(JoinLines(lines));
    ASSERT_TRUE(contents);
    EXPECT_FALSE(contents->unlocks);
    GameValues values;
    Monster grusk;
    grusk.InitSkillList();
    DifficultyAI director;
    Unlockables unlockables;
    unlockables.unlockedThisRun.UnlockedFeatures = {"AXES"};
    RunSave::ApplyRest(*contents, values, grusk, director, unlockables);
    EXPECT_EQ(unlockables.unlockedThisRun.UnlockedFeatures, std::vector<std::string>{"AXES"});
}

TEST(RunSaveFile, CrLfLinesRead) {
    RichVigrun saved;
    std::string text;
    for (const auto& line : SplitLines(saved.Text())) text += line + "\r\n";
    auto contents = ParseText(text);
    ASSERT_TRUE(contents);
    EXPECT_TRUE(RunSave::BuildBoard(*contents) == saved.board);
}

// A save whose lines end in CR LF reads whole to the same Vigrun as the same save in LF:
// every owner's part, not only the board (a CR left on a line would change the last field).
TEST(RunSaveFile, ACrLfSaveReadsFieldByFieldAsTheLfSave) {
    RichVigrun saved;
    const std::string lf = saved.Text();
    std::string crlf;
    for (const auto& line : SplitLines(lf)) crlf += line + "\r\n";
    struct Read {
        std::string values, grusk, director, unlocks;
        BoardModel board;
    };
    auto read = [](const std::string& text) {
        std::string error;
        auto contents = RunSave::Parse(text, error);
        EXPECT_TRUE(contents) << error;
        Read out;
        if (!contents) return out;
        out.board = RunSave::BuildBoard(*contents);
        GameValues values;
        Monster grusk;
        grusk.SetClass(MonsterClass::Warrior);
        grusk.InitSkillList();
        DifficultyAI director;
        Unlockables unlockables;
        RunSave::ApplyRest(*contents, values, grusk, director, unlockables);
        out.values = values.ToSaveString();
        out.grusk = grusk.ToSaveString();
        out.director = director.ToSaveString();
        out.unlocks = unlockables.GetSaveString();
        return out;
    };
    const Read a = read(lf), b = read(crlf);
    EXPECT_TRUE(a.board == b.board);
    EXPECT_TRUE(b.board == saved.board);
    EXPECT_EQ(b.values, a.values);
    EXPECT_EQ(b.grusk, a.grusk);
    EXPECT_EQ(b.director, a.director);
    EXPECT_EQ(b.unlocks, a.unlocks);
    EXPECT_EQ(b.unlocks, saved.unlockables.GetSaveString()) << "the last line too";
    EXPECT_EQ(b.director, saved.director.ToSaveString());
}

// The size limit a player can read about is the one the reader holds: 1 MiB passes the
// size check, one byte more is refused before anything is read.
TEST(RunSaveFile, TheReadmeTellsTheSizeLimitTheReaderHolds) {
    const auto readme =
        eng::FileSystem::ReadText(std::filesystem::path(GRUSK_RESOURCE_DIR) / ".." / "README.md");
    ASSERT_TRUE(readme);
    EXPECT_NE(readme->find("`Saves/save.txt`, at most 1 MiB"), std::string::npos);
    ASSERT_EQ(RunSave::kMaxBytes, 1u << 20);
    std::string error;
    EXPECT_FALSE(RunSave::Parse(std::string(RunSave::kMaxBytes + 1, '\n'), error));
    EXPECT_EQ(error, "the file is too large to be a save");
    EXPECT_FALSE(RunSave::Parse(std::string(RunSave::kMaxBytes, '\n'), error));
    EXPECT_NE(error, "the file is too large to be a save");
}

TEST(RunSaveFile, ThePreviewReadsWithoutLoading) {
    RichVigrun saved;
    auto preview = RunSave::ReadPreview(saved.Text());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->turn, 42);
    EXPECT_EQ(preview->wave, 3);
    EXPECT_EQ(preview->classId, 2);
    EXPECT_EQ(preview->level, 4);
}

}  // namespace
}  // namespace grusk::test

namespace grusk::test {
namespace {

// A Vigrun whose boss carries all four enemy effects continues, from a file written now and
// from one an earlier build wrote with the enemies' old key ending.
TEST(RunSaveFile, AnEnemyWithEveryEffectContinuesUnderTheNewAndTheOldKeys) {
    RichVigrun saved;
    auto* boss = dynamic_cast<Enemy*>(saved.board.shapes(3, 3));
    ASSERT_TRUE(boss);
    boss->AddStatusEffect(std::make_unique<EnemyEffect::EnemyBleeding>());
    boss->AddStatusEffect(std::make_unique<EnemyEffect::Stunned>());
    boss->AddStatusEffect(std::make_unique<EnemyEffect::EnemyPoisoned>(3));
    boss->AddStatusEffect(std::make_unique<EnemyEffect::EnemyFrozen>());
    const std::string text = saved.Text();
    std::string old = text;
    for (std::string_view name : {"EnemyBleeding", "Stunned", "EnemyPoisoned", "EnemyFrozen"}) {
        const std::string key = "EnemyEffect." + std::string(name) + ", GruskVigrun*";
        const auto at = old.find(key);
        ASSERT_NE(at, std::string::npos) << key << ": one key ending for skills and effects";
        old.replace(at, key.size(), "EnemyEffect." + std::string(name) + ", Grusk.Game*");
    }
    for (const std::string& file : {text, old}) {
        std::string error;
        auto contents = RunSave::Parse(file, error);
        ASSERT_TRUE(contents) << error;
        const BoardModel back = RunSave::BuildBoard(*contents);
        EXPECT_TRUE(back == saved.board);
        const auto* read = dynamic_cast<const Enemy*>(back.shapes(3, 3));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->statusEffects.size(), 4u);
        EXPECT_EQ(read->ToSaveString(), boss->ToSaveString());
    }
}

TEST(RunSaveFile, AnEnemysCountsComeBackWhereTheyWere) {
    RichVigrun saved;
    auto* mage = dynamic_cast<Enemy*>(saved.board.shapes(3, 3));
    ASSERT_TRUE(mage);
    mage->SetTypeTo(EnemyType::Mage, 1.0f, 1.0f, true, false, false);
    auto* spell = dynamic_cast<CountdownBehaviour*>(mage->behaviours.at(0).get());
    ASSERT_TRUE(spell);
    spell->Countdown = 1;  // casts in the next enemy phase
    std::string error;
    auto contents = RunSave::Parse(saved.Text(), error);
    ASSERT_TRUE(contents) << error;
    const BoardModel back = RunSave::BuildBoard(*contents);
    EXPECT_TRUE(back == saved.board);
    const auto* read = dynamic_cast<const Enemy*>(back.shapes(3, 3));
    ASSERT_TRUE(read && read->TypeOfEnemy == EnemyType::Mage);
    EXPECT_EQ(dynamic_cast<const CountdownBehaviour&>(*read->behaviours.at(0)).Countdown, 1);
}

}  // namespace
}  // namespace grusk::test
