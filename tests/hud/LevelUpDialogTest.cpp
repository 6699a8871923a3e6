// The level-up dialog: the offer is four distinct skills of the pool (all of a smaller
// pool), it survives the run values' save and reload in its order, a reroll draws and
// stores anew, and a choice is taken once however many cards are clicked.
#include <algorithm>
#include <set>

#include "GameSceneFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "screens/LevelUpDialog.h"
#include "screens/OfferPanel.h"

namespace grusk::test {
namespace {

TEST(LevelUpOffer, DrawsDistinctSkillsUpToFour) {
    std::vector<std::unique_ptr<Skill::iSkill>> skills;
    Skill::InitSkills(skills, true);
    std::vector<Skill::iSkill*> all;
    for (const auto& s : skills) all.push_back(s.get());
    ASSERT_GE(all.size(), 20u);
    eng::Random random(7);
    for (size_t poolSize : {0u, 1u, 3u, 4u, 5u, 20u}) {
        const std::vector<Skill::iSkill*> pool(all.begin(),
                                               all.begin() + static_cast<long>(poolSize));
        const auto offer = LevelUpOffer::Draw(pool, random);
        EXPECT_EQ(offer.size(), std::min<size_t>(poolSize, 4)) << poolSize;
        EXPECT_EQ(std::set<Skill::iSkill*>(offer.begin(), offer.end()).size(), offer.size());
        for (auto* s : offer) EXPECT_NE(std::find(pool.begin(), pool.end(), s), pool.end());
    }
    // Every skill of a pool of five is drawn sometimes: the draw is not stuck on the front.
    std::set<Skill::iSkill*> seen;
    const std::vector<Skill::iSkill*> five(all.begin(), all.begin() + 5);
    for (int i = 0; i < 40; ++i)
        for (auto* s : LevelUpOffer::Draw(five, random)) seen.insert(s);
    EXPECT_EQ(seen.size(), 5u);
}

class LevelUp : public GameScene {
  protected:
    LevelUpDialog* Dialog() { return world.FindObjectOfType<LevelUpDialog>(true); }
    std::vector<Skill::iSkill*> Shown() {
        std::vector<Skill::iSkill*> out;
        for (auto* s : Dialog()->assignedBonus)
            if (s) out.push_back(s);
        return out;
    }
};

TEST_F(LevelUp, TheStoredOfferComesBackAfterASaveAndARerollStoresANewOne) {
    ASSERT_NE(Dialog(), nullptr);
    sm->ShowLevelUp();
    Frames(2);
    const auto first = Shown();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(sm->gameManager->values.offeredSkills, LevelUpOffer::KeysOf(first));

    // Quitting and continuing: the run values are written and read back into a new Vigrun's.
    const std::string saved = sm->gameManager->values.ToSaveString();
    sm->gameManager->values = GameValues{};
    ASSERT_TRUE(sm->gameManager->values.FromSaveString(saved));
    for (int i = 0; i < 5; ++i) {
        Dialog()->RandomizeOfferedPowerUps();
        EXPECT_EQ(Shown(), first) << "the same four in the same order";
    }

    // The reroll (paid) folds the cards, draws anew and stores the new draw.
    int paid = 0;
    Dialog()->payForReroll = [&paid] { return ++paid > 0; };
    std::vector<Skill::iSkill*> rerolled;
    for (int tries = 0; tries < 8 && (rerolled.empty() || rerolled == first); ++tries) {
        Dialog()->StartReroll();
        Frames(70);
        rerolled = Shown();
    }
    EXPECT_NE(rerolled, first);
    EXPECT_EQ(sm->gameManager->values.offeredSkills, LevelUpOffer::KeysOf(rerolled));
    EXPECT_NEAR(Dialog()->items[0].get()->transform().localScale().y, 1.0f, 1e-4f)
        << "the cards unfold again";
}

TEST_F(LevelUp, AChoiceIsTakenOnceHalfASecondLater) {
    Monster& grusk = *sm->monster;
    const int level = grusk.Level;
    sm->ShowLevelUp();
    Frames(2);
    LevelUpDialog* d = Dialog();
    Skill::iSkill* chosen = d->assignedBonus[0];
    ASSERT_NE(chosen, nullptr);
    const int skillLevel = chosen->level;
    const int otherLevel = d->assignedBonus[1]->level;
    d->items[0].get()->button.get()->Press();
    d->items[1].get()->button.get()->Press();  // a second click, too late
    for (const auto& panel : d->items) EXPECT_FALSE(panel.get()->button.get()->interactable());
    Frames(20);
    EXPECT_EQ(grusk.Level, level) << "taken half a second later";
    Frames(20);
    EXPECT_EQ(grusk.Level, level + 1);
    EXPECT_EQ(chosen->level, skillLevel + 1);
    EXPECT_EQ(d->assignedBonus[1]->level, otherLevel);
    EXPECT_FALSE(d->gameObject().activeSelf());
    EXPECT_TRUE(sm->gameManager->values.offeredSkills.empty());
}

}  // namespace
}  // namespace grusk::test
