// The combat-log lines of enemies that enter the board, in English as the player reads
// them: the enemy's name in its colour in place of "%1", and the text chosen by its gender.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BoardFixture.h"
#include "I18nTestBed.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyConfig.h"
#include "enemies/EnemyKindTable.h"
#include "engine/core/Routine.h"
#include "player/CombatLog.h"
#include "turn/TurnFlow.h"

namespace grusk::test {
namespace {

// Plays enemy events on a board whose log is connected to real English texts, then compares the
// finished lines with the expected markup, name and pronoun. The constructor installs the
// translations, hands the board a pointer to the fixture's own log and writes the header. Every
// test therefore starts with one entry, and counts such as 2 and 3 include it. The events come
// from a spawn, from an enemy's start effects and from a whole turn, and the lines are read back
// through CombatLog::Text.
class CombatLogLines : public BoardFixture {
  protected:
    CombatLogLines() {
        I18nPlatform p;
        // Texts come from the resource files, so changing an English wording there can break the
        // exact comparisons below.
        p.readResource = [](const std::string& name) {
            return testing::ReadFile(testing::ResourceRoot() / (name + ".json"));
        };
        // Answering with the fallback means no stored language choice can replace the fixed en-US
        // locale.
        p.getPreference = [](const std::string&, const std::string& fallback) { return fallback; };
        p.setPreference = [](const std::string&, const std::string&) {};
        p.flushPreferences = [] {};
        p.systemLocale = [] { return std::string("en-US"); };
        world.CreateObject("i18n").AddComponent<i18n>(std::move(p));
        sm->combatLog = &log;
        log.AddFirstText();  // the scene's header; the tests count the lines after it
    }

    std::string LastLine() const {
        return log.entries().empty() ? std::string() : CombatLog::Text(log.entries().back());
    }

    CombatLog log;
};

// Builds the exact markup the log uses, bold inside colour, so a match proves the colour as well
// as the words.
std::string Coloured(const char* code, const std::string& s) {
    return std::string("<color=") + code + "><b>" + s + "</b></color>";
}

TEST_F(CombatLogLines, ASpawnedEnemyIsAnnouncedByNameAndGender) {
    struct Case {
        // The spaces matter: without them "he" would also be found inside "she" or "the".
        EnemyType kind;
        const char* pronoun;
    } cases[] = {{EnemyType::Peasant, " he "}, {EnemyType::Witch, " she "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        sm->SpawnEnemies(1, c.kind, false);
        ASSERT_FALSE(log.entries().empty());
        EXPECT_EQ(log.entries().back().type, CombatLog::TextType::Event);
        const std::string line = LastLine();
        // rfind with start position 0 matches at the beginning or not at all, so the line must
        // open with the coloured name.
        EXPECT_EQ(line.rfind(Coloured("#0f89ca", GetEnemyName(c.kind)), 0), 0u) << line;
        EXPECT_NE(line.find(c.pronoun), std::string::npos) << line;
    }
}

TEST_F(CombatLogLines, ResistedFearAndTheAlliedSpiderNameTheEnemy) {
    Layout({"EHSHSH", "PGPGPG", "SHSHSH", "PGPGPG", "SHSHSH", "PGPGPG"});
    auto* enemy = dynamic_cast<Enemy*>(At(5, 0));
    ASSERT_NE(enemy, nullptr);
    const std::string name = GetEnemyName(enemy->TypeOfEnemy);

    // Full resistance makes the outcome certain, so the resisted line is the one that appears.
    grusk_->SetResistance(Resistance::Fear, 1.0f);
    enemy->skills = {SpecialEnemySkills::InstillFear};
    sm->TriggerEnemiesStartEffects(*enemy, false);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries().back().type, CombatLog::TextType::EnemySkill);
    EXPECT_NE(LastLine().find(Coloured("#ee2524", name)), std::string::npos) << LastLine();

    // Without its skill the enemy adds no second fear line, and the third entry can be laid to the
    // spider.
    enemy->skills.clear();
    enemy->Health = enemy->MaxHealth = 40;
    gm->values.wavebonus.allied_spider = true;
    sm->TriggerEnemiesStartEffects(*enemy, true);
    ASSERT_EQ(log.entries().size(), 3u);
    const std::string line = LastLine();
    EXPECT_NE(line.find(Coloured("#0f89ca", name)), std::string::npos) << line;
    // The spider's damage is not fixed in the test; it is worked out from the health lost out of
    // 40 and must appear in the line.
    EXPECT_NE(line.find(Coloured("#ee2524", std::to_string(40 - enemy->Health))), std::string::npos)
        << line;
    EXPECT_EQ(line.find("%1"), std::string::npos) << line;
}

TEST_F(CombatLogLines, AChainsKillNamesTheEnemyInItsStrikeBackAndItsDeath) {
    Layout({"PPPPPP", "HSHSHS", "PGPGPG", "HSHSHS", "PGPGPG", "SSEHPG"});
    auto* e = dynamic_cast<Enemy*>(At(0, 2));
    ASSERT_NE(e, nullptr);
    // The kind is set first and the numbers after it, so health 1 and armour 0 hold whatever the
    // kind brings. The two swords in the chain then kill the enemy, while its spikes still answer.
    e->SetTypeTo(EnemyType::Witch, 1, 1, false, false, false);
    e->Health = e->MaxHealth = e->HealthMaxForWakeup = 1;
    e->Armor = 0;
    e->skills = {SpecialEnemySkills::Spikes};
    InstantPresenter presenter;
    sm->SetState(GameState::Animating);
    // Runs the whole turn to its end inside this call, so the log is complete when the loop below
    // reads it.
    eng::RunInline(PlayTurn(*sm, Chain({{0, 0}, {0, 1}, {0, 2}}), presenter));
    const std::string name = Coloured(CombatLog::ColorString(CombatLog::Color::Red).c_str(),
                                      GetEnemyName(EnemyType::Witch));
    bool spikes = false, death = false;
    // A turn may log other lines as well, so all are searched instead of relying on position. The
    // spikes line is matched by its opening, because a damage number follows; the death line is
    // matched whole.
    for (const CombatLog::Entry& entry : log.entries()) {
        const std::string line = CombatLog::Text(entry);
        if (line.find("The spikes of " + name + " prick you for ") == 0) spikes = true;
        if (line == name + " falls, and she does not get up.") death = true;
        EXPECT_EQ(line.find("%1"), std::string::npos) << line;
    }
    EXPECT_TRUE(spikes) << "the strike back names the enemy and shows the damage";
    EXPECT_TRUE(death) << "the death line follows the enemy's gender";
}

}  // namespace
}  // namespace grusk::test
