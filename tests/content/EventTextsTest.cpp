// The shipped events and quests as a player reads them in English: every effect's line on the
// card and every goal's progress text is a finished sentence, with no placeholder left.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "player/Monster.h"
#include "progression/QuestManager.h"
#include "turn/GameValues.h"
#include "turn/QuestGoals.h"
#include "turn/QuestValues.h"
#include "turn/events/RandomEvents.h"

namespace grusk::testing {
namespace {

// Answers the card texts' questions with fixed numbers: 200 gold, 100 loot, and a level that runs
// from 0 to 1000 XP. The actions are empty because the test asks effects only for their text. An
// effect whose text needs a new figure from the host needs an override here.
struct Thresholds final : Events::EventHost {
    int GoldRequiredForUpdate() const override { return 200; }
    int LootRequiredForUpdate() const override { return 100; }
    float XPRequiredForLevelUp() const override { return 1000; }
    float XPRequiredForPreviousLevel() const override { return 0; }
    void StoreAndSaveTentacles() override {}
    void SpawnMagicSwords(int) override {}
    void SpawnEnemies(int, std::optional<EnemyType>, bool) override {}
    void SpawnBigEnemy() override {}
    void RemoveEnemies(EnemyType) override {}
    void ShowUnlock(const std::string&) override {}
};

class ShippedTexts : public I18nTestBed {};

// The checks are EXPECTs, so one run reports every broken text instead of stopping at the first.
// Any percent sign counts as a placeholder left over, so a text with a literal "50%" fails too.
void ExpectFinished(const std::string& text, const std::string& where) {
    EXPECT_FALSE(text.empty()) << where;
    EXPECT_EQ(text.find('%'), std::string::npos) << where << ": " << text;
    EXPECT_EQ(text.find("#ERROR"), std::string::npos) << where << ": " << text;
}

TEST_F(ShippedTexts, EveryCardLineAndGoalTextReadsAsASentence) {
    Make();
    const eng::Resources res(GRUSK_RESOURCE_DIR);
    Events::EventManager events;
    // Stops the test if the load fails; otherwise the loops below could pass without having looked
    // at a single card. Sound names all map to one sound, since no sound is checked here.
    ASSERT_TRUE(events.LoadFromJson(res.LoadText("Events/events").value_or(""),
                                    [](std::string_view) { return SoundEffects::Bonus; }));
    Monster grusk;
    GameValues values;
    Thresholds host;
    // Holds plain pointers to the locals above, which therefore have to live as long as the loop
    // runs.
    Events::EventContext ctx;
    ctx.run.grusk = &grusk;
    ctx.run.values = &values;
    ctx.host = &host;
    using T = Events::Effect::Type;
    for (const Events::Event& e : events.All())
        for (const Events::Option& o : e.options)
            for (const Events::Result& r : o.results)
                for (const Events::Effect& f : r.effects) {
                    const std::string line = f.Translated(ctx);
                    // Flag changes and jumps between events must give exactly an empty line. Any
                    // other effect type has to give a text, so a new effect that shows nothing
                    // must be added to this list or ExpectFinished reports it.
                    const bool silent = f.typeAsEnum == T::SET_FLAG ||
                                        f.typeAsEnum == T::UNSET_FLAG ||
                                        f.typeAsEnum == T::GO_TO_EVENT ||
                                        f.typeAsEnum == T::GO_BACK_TO_EVENT_INSTEAD_OF_CLOSE;
                    if (silent)
                        EXPECT_EQ(line, "") << f.type;
                    else
                        ExpectFinished(line, r.description_key + " " + f.type);
                }

    Quests::QuestManager quests;
    ASSERT_TRUE(quests.LoadFromJson(res.LoadText("Quests/quests").value_or("")));
    const QuestValues none;
    // Guards the dereference in the next check.
    ASSERT_NE(quests.GetQuest(0), nullptr);
    // ExpectFinished accepts any non-empty string without the two markers, even a bare key, so one
    // known English name proves that the lookup works.
    EXPECT_EQ(quests.GetQuest(0)->GetName(), "The First Vigrun") << "the English texts are read";
    for (const Quests::Quest& q : quests.All()) {
        ExpectFinished(q.GetName(), q.Name_Key);
        ExpectFinished(QuestProgressText(q, {&none, 1, false}), q.Name_Key);
    }
}

}  // namespace
}  // namespace grusk::testing
