/*
 * Opens the level-up, shop and loot dialogs one at a time, applies what was picked in them, and
 * lets the turn go on once none is due. CheckAndSetPowerUpStates is the gate: each done handler
 * hides its panel, changes the monster and the counters, and then asks the gate again through
 * ContinueAfterDialog. Unlock pop-ups and quest dialogs are coroutines that wait, frame by frame,
 * until the dialog's object is no longer active. Many of these paths depend on state_, so a dialog
 * that opens must also be closed through its handler for the turn to move on.
 */
#include <algorithm>
#include <cmath>

#include "core/Utilities.h"
#include "enemies/EnemyConfig.h"
#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "items/Item.h"
#include "items/ItemBonus.h"
#include "items/LootBonus.h"
#include "player/ActiveSkill.h"
#include "player/CombatLog.h"
#include "player/Monster.h"
#include "player/MonsterClassFactory.h"
#include "progression/Achievements.h"
#include "progression/CaveUpgrades.h"
#include "progression/Quest.h"
#include "progression/QuestManager.h"
#include "progression/Unlockables.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "scene/TurnDialogs.h"
#include "shell/i18n/i18n.h"
#include "turn/QuestGoals.h"
#include "turn/TurnFlow.h"
#include "turn/TurnSequence.h"

namespace grusk {

using Color = CombatLog::Color;
using TextType = CombatLog::TextType;

namespace {

// A reference that no longer resolves counts as not shown, so a loop that waits on it ends instead
// of hanging. activeInHierarchy also makes a dialog under an inactive parent count as closed.
bool SequenceShown(const eng::ObjectRef& ref) {
    const eng::GameObject* go = ref.get();
    return go && go->activeInHierarchy();
}

void Hide(const eng::ObjectRef& ref) {
    if (eng::GameObject* go = ref.get()) go->SetActive(false);
}

// The difficulty choice of the wave break, as the scene names it or as the wave break opens it.
bool WaveBreakChoiceShown(const ShapesManager& sm) {
    return SequenceShown(sm.difficultyOfWaveDialog) ||
           (sm.gameManager && SequenceShown(sm.gameManager->difficultySelectionDialog));
}

// Opens one of the gate's dialogs: it draws its offer, then shows.
void Open(const eng::ObjectRef& ref) {
    eng::GameObject* go = ref.get();
    if (!go) return;
    // The offer is drawn while the panel is still inactive, so the panel already has its choices
    // when it appears.
    if (auto* dialog = go->GetComponent<PowerUpDialog>()) dialog->RandomizeOfferedPowerUps();
    go->SetActive(true);
}

// A finished line with a name in place of "%1", coloured.
std::string Named(std::string text, Color color, const std::string& name) {
    // The order matters: the colour is wrapped around the "%1" marker first, and the name goes in
    // last. With the name put in first there would be no marker left to colour.
    return i18n::Replace(CombatLog::ColorPlaceholder(color, "%1", std::move(text)), name);
}

}  // namespace

// --- the gate of dialogs --------------------------------------------------------------------

bool ShapesManager::CheckAndSetPowerUpStates() {
    // Returns true when a dialog is open and the turn has to wait, false when the caller may go
    // on. The end of the game, the wave break choice and the event cards come first and keep the
    // gate shut, even with a threshold reached.
    if (IsTerminal(state_) || WaveBreakChoiceShown(*this) || SequenceShown(eventCard) ||
        SequenceShown(eventCardSelection))
        return false;
    // One of them is open already: its done handler runs the gate again.
    if (IsAnyFezUsingMenuOpen()) return true;
    if (!gameManager) return false;
    // A threshold whose dialog the scene lacks opens nothing: there would be no one to close
    // it, and the turn would wait for ever.
    auto due = [](bool reached, const eng::ObjectRef& panel) { return reached && panel.get(); };
    // One dialog opens per call, in the order level-up, shop, loot. With experience and gold both
    // due, the level-up opens now; LevelUpDone asks the gate again and the shop opens;
    // ShoppingDone asks once more, gets false, and the turn goes on.
    if (due(gameManager->HasLevelUp(), levelUpPanel)) {
        // Raised whatever the state is, whereas ShowLevelUp on its own raises it only while a
        // target is being selected.
        TargetSelectionAborted = true;
        ShowLevelUp();
    } else if (due(gameManager->HasEnoughToShop(), shopPanel)) {
        TargetSelectionAborted = true;
        ShowShopping();
    } else if (due(gameManager->HasEnoughToLoot(), lootPanel)) {
        TargetSelectionAborted = true;
        ShowLooting();
    } else {
        return false;
    }
    return true;
}

void ShapesManager::ShowLevelUp() {
    if (state_ == GameState::SelectTarget) TargetSelectionAborted = true;
    // The level itself rises later, in LevelUpDone, so the line announces Level + 1: a monster at
    // level 4 is told 5. Without a monster the number is 1.
    events.Emit(ev::LogLine{TextType::Normal, "combat_log_levelup",
                            monster ? monster->Level + 1 : 1, Color::Green});
    Open(levelUpPanel);
    // Set after the panel is opened. The state is left again through ContinueAfterDialog, which
    // LevelUpDone calls on each of its paths.
    SetState(GameState::LevelUp);
}

void ShapesManager::ShowShopping() {
    if (state_ == GameState::SelectTarget) TargetSelectionAborted = true;
    events.Emit(ev::LogText{TextType::Normal, "combat_log_shopping_start", {}, Color::Yellow});
    Open(shopPanel);
    SetState(GameState::Shopping);
}

void ShapesManager::ShowLooting() {
    if (state_ == GameState::SelectTarget) TargetSelectionAborted = true;
    events.Emit(ev::LogText{TextType::Normal, "combat_log_looting_start", {}, Color::Brown});
    Open(lootPanel);
    SetState(GameState::Loot);
}

namespace {
// After a done handler: the next dialog due, else the turn goes on. While a resolution runs
// it is the one that goes on (and starts the turn at its end); otherwise the turn starts here.
void ContinueAfterDialog(ShapesManager& sm) {
    // The gate must come first: starting the turn while another threshold is still due would run
    // the turn under an open dialog. It has set the state itself when it returns true, so nothing
    // more is done here.
    if (sm.CheckAndSetPowerUpStates()) return;
    // A running resolution starts the turn at its own end. Calling StartNewTurn here as well would
    // start the turn twice, so only the state goes back to Animating.
    if (sm.ResolutionsRunning() > 0)
        sm.SetState(GameState::Animating);
    else
        sm.StartNewTurn();
}

void PlayUI(ShapesManager& sm, SoundEffects effect) {
    if (sm.playUISound) sm.playUISound(effect);
}
}  // namespace

// Raises the chosen skill and the monster's level, refills what the higher maxima added, and hands
// over to the gate. A null selectedBonus is accepted: the level still rises, but no skill does and
// no line is logged.
void ShapesManager::LevelUpDone(Skill::iSkill* selectedBonus) {
    Hide(levelUpPanel);
    if (!monster) {
        // Even with no monster to change, the turn has to be released, or the game would stay in
        // the dialog's state with the panel hidden.
        ContinueAfterDialog(*this);
        return;
    }
    Monster& m = *monster;
    // The old maxima are kept because the growth is measured against them after the recalculation
    // below.
    const int healthMax = m.Health_MAX, armorMax = m.Armor_MAX;
    if (selectedBonus) selectedBonus->IncreaseLevel();
    if (selectedBonus && selectedBonus->FezPerRaise() > 0 && gameManager)
        gameManager->AddFez(selectedBonus->FezPerRaise());
    if (m.LevelUp())
        events.Emit(ev::Sound{SoundEffects::MagicHealing, ev::SoundChannel::PlayerAction});
    m.UpdateCachedSkills();
    if (selectedBonus && selectedBonus->IsWand() && m.GetClass().GetId() == MonsterClass::Mage) {
        // An empty slot fails the test too, so the achievement needs all kActiveSlots slots
        // filled, each with a wand. It is tested after UpdateCachedSkills and only when the skill
        // just raised is a wand.
        bool allWands = true;
        for (int i = 0; i < Monster::kActiveSlots; ++i) {
            const Skill::ActiveSkill* s = m.GetNthActiveSkill(i);
            allWands = allWands && s && s->IsWand();
        }
        if (allWands) events.Emit(ev::AchievementEarned{Achievements::SWISS_MAGE});
    }
    m.CalculateMaxmiumArmorAndDamage();
    if (m.Health_MAX > healthMax) {
        // Heals by the growth of the maximum, but not past the new maximum. With the maximum going
        // from 50 to 60, a health of 40 gives min(20, 10) = 10; a health already at 55 gives
        // min(5, 10) = 5.
        const int heal = std::min(m.Health_MAX - m.Health_ACT, m.Health_MAX - healthMax);
        if (heal > 0) m.HealBy(heal);
    }
    // Armour grows by the same amount as its maximum, so the points missing before are still
    // missing: 12 of 20 becomes 17 of 25.
    if (m.Armor_MAX > armorMax) m.Armor_ACT += m.Armor_MAX - armorMax;
    ContinueAfterDialog(*this);
    PlayUI(*this, SoundEffects::LootBonusSelected);
    if (combatLog && selectedBonus) {
        // The level is read after IncreaseLevel, so 1 stands for a skill just learned and a higher
        // number for one improved.
        const char* field = selectedBonus->level == 1 ? "combat_log_levelup_done"
                                                      : "combat_log_levelup_done_increase";
        combatLog->Append(TextType::Normal, Named(i18n::GetByProperty(field), Color::Green,
                                                  std::string(selectedBonus->ClassName())));
    }
}

void ShapesManager::ShoppingDone(Item* itemToLevelUp, const ItemBonus& itemBonus) {
    Hide(shopPanel);
    if (!monster || !gameManager) {
        ContinueAfterDialog(*this);
        return;
    }
    Monster& m = *monster;
    // The price is that of the threshold just reached; the next one is dearer.
    const int cost = gameManager->GoldRequiredForUpdate();
    gameManager->AddGold(-cost);
    m.GoldMultiplier += 1;
    const int armorMax = m.Armor_MAX;
    std::string name;
    if (itemToLevelUp) {
        // The item passed in serves two purposes. If the monster holds one of the same type, that
        // held item takes the bonus and the passed one only tells the type; otherwise the passed
        // item itself is added.
        if (Item* held = m.GetItem(itemToLevelUp->itemType)) {
            held->LevelUp(itemBonus);
            m.RecalculateItemEffects();
            name = held->GetCurrentName();
        } else {
            // The name is read before the item is handed to the monster, so nothing here depends
            // on the item after AddItem.
            name = itemToLevelUp->GetCurrentName();
            m.AddItem(itemToLevelUp);
        }
        if (itemBonus.BonusType == ItemBonusType::IncreaseMaxArmor)
            events.Emit(ev::FloatingText{
                ev::TextAnchor::ArmorLabel, ev::PaletteColor::ArmorBonus, {}, itemBonus.Value});
    }
    m.CalculateMaxmiumArmorAndDamage();
    m.CalculateResistances();
    if (m.Armor_MAX > armorMax) m.Armor_ACT += m.Armor_MAX - armorMax;
    ContinueAfterDialog(*this);
    PlayUI(*this, SoundEffects::LootBonusSelected);
    if (combatLog && itemToLevelUp)
        combatLog->Append(
            TextType::Normal,
            Named(CombatLog::ColorPlural(Color::Yellow, "combat_log_shopping_done", cost),
                  Color::Green, name));
}

// Puts the bonus on the item, pays the loot, and continues like the other done handlers. The
// maxima are noted before the bonus is applied, so that the growth it brings can be measured.
void ShapesManager::LootingDone(Item* item, const LootBonus& bonus) {
    Hide(lootPanel);
    if (!monster || !gameManager) {
        ContinueAfterDialog(*this);
        return;
    }
    Monster& m = *monster;
    const int armorMax = m.Armor_MAX, healthMax = m.Health_MAX;
    if (item) {
        item->AddLootBonus(bonus);
        m.RecalculateItemEffects();
    }
    // This bonus acts on the monster at once, whether or not an item came with it.
    if (bonus.type == LootBonusType::ReduceCooldowns) m.ReduceCooldowns();
    // The amount is read and paid before LootMultiplier rises, and both happen before the gate is
    // asked again, so the gate judges the loot that is left.
    gameManager->AddLoot(-gameManager->LootRequiredForUpdate());
    m.LootMultiplier += 1;
    m.CalculateMaxmiumArmorAndDamage();
    m.CalculateResistances();
    ContinueAfterDialog(*this);
    // The growth of the maxima is filled only now, after the turn has started.
    if (m.Armor_MAX > armorMax) m.Armor_ACT += m.Armor_MAX - armorMax;
    if (m.Health_MAX > healthMax) gameManager->AddHealth(m.Health_MAX - healthMax);
    PlayUI(*this, SoundEffects::LootBonusSelected);
    if (combatLog && item)
        combatLog->Append(TextType::Normal, Named(i18n::GetByProperty("combat_log_looting_done"),
                                                  Color::Green, bonus.GetName()));
}

// --- the next turn --------------------------------------------------------------------------

void ShapesManager::CheckMusicSwitch() {
    if (!gameManager) return;
    // Without a calendar the time passed on is 0. When ChooseMusic returns no choice, the hook is
    // not called and the music stays as it is.
    const auto* calendar = world().TryGet<eng::Calendar>();
    const std::int64_t now = calendar ? calendar->UnixSeconds() : 0;
    const auto choice =
        ChooseMusic(gameManager->IsNextAttackDeadly(), gameManager->GetCurrentHealthFraction(), now,
                    lastTimeGoodHealth);
    if (choice && switchMusic) switchMusic(choice->scene, choice->playNow);
}

void ShapesManager::DisplayCurrentTurnHeaderInCombatLog() {
    // lastDisplayedTurn makes repeated calls harmless: a second call in the same turn emits
    // nothing.
    if (!gameManager || lastDisplayedTurn == gameManager->values.Turn) return;
    lastDisplayedTurn = gameManager->values.Turn;
    events.Emit(ev::TurnLine{lastDisplayedTurn});
}

// --- unlock pop-ups -------------------------------------------------------------------------

namespace {
// The reference is taken by value because the coroutine outlives the call that made it: a copied
// parameter lives in its frame, while a reference could dangle after the first wait.
eng::Routine WaitWhileShown(eng::ObjectRef ref) {
    while (SequenceShown(ref)) co_await eng::NextFrame{};
}

// Fills the unlock pop-up and shows it; false without one.
bool ShowPopUp(const eng::ObjectRef& ref, const std::string& heading, const std::string& title,
               const std::string& text, const std::string& button) {
    // The false result lets callers skip their wait. The texts are filled in before the object is
    // activated, so the dialog does not appear with those of the pop-up before.
    eng::GameObject* go = ref.get();
    if (!go) return false;
    if (auto* popUp = go->GetComponent<PopUpDialog>()) popUp->Fill(heading, title, text, button);
    go->SetActive(true);
    return true;
}
}  // namespace

eng::Routine ShapesManager::ShowUnlockedEnemies() {
    // The flag keeps two runs from competing for the one UnlockScreen. It stays up through all the
    // waits below and is lowered only when both lists have been shown.
    if (ShowingUnlockedEnemies || !unlockables) co_return;
    ShowingUnlockedEnemies = true;
    while (WaveBreakChoiceShown(*this)) co_await eng::NextFrame{};
    // Taken first: a kind unlocked while one is shown waits for the next run.
    const std::vector<EnemyType> kinds = std::exchange(unlockables->newlyUnlocked, {});
    for (EnemyType kind : kinds) co_await ShowUnlock(kind);
    // Taken only after the enemy pop-ups are closed, so a class unlocked while those were open is
    // still shown in this run.
    const std::vector<std::string> classes = std::exchange(unlockables->newlyUnlockedClasses, {});
    for (const std::string& id : classes) co_await ShowUnlockClass(id);
    ShowingUnlockedEnemies = false;
}

eng::Routine ShapesManager::ShowUnlock(EnemyType kind) {
    std::string description;
    // A kind without a configuration still gets its pop-up, with its name and an empty
    // description.
    if (auto config = EnemyConfigurations::CreateConfigFor(kind))
        description = config->GetDescription();
    if (!ShowPopUp(UnlockScreen, i18n::GetByProperty("enemy_unlocked"), GetEnemyName(kind),
                   description, i18n::GetByProperty("message_box_close")))
        co_return;
    co_await WaitWhileShown(UnlockScreen);
}

eng::Routine ShapesManager::ShowUnlockClass(std::string classId) {
    // The id stands in as the title when the factory makes no class for it or the class has an
    // empty English name.
    std::string title = classId;
    if (auto cls = Classes::MonsterClassFactory::CreateClass(classId);
        cls && !cls->GetEnglishName().empty())
        title = std::string(cls->GetEnglishName());
    if (!ShowPopUp(UnlockScreen, i18n::GetByProperty("class_unlocked"), title, {},
                   i18n::GetByProperty("message_box_close")))
        co_return;
    co_await WaitWhileShown(UnlockScreen);
}

eng::Routine ShapesManager::ShowUnlockFeature(std::string id) {
    const Unlockables::Unlockable* feature =
        unlockables ? unlockables->GetUnlockableFeature(id) : nullptr;
    if (!feature || !ShowPopUp(UnlockScreen, i18n::GetByProperty("treasure_found"), feature->name(),
                               feature->description(), i18n::GetByProperty("message_box_close")))
        co_return;
    co_await WaitWhileShown(UnlockScreen);
    // A feature may complete a class's unlock rule.
    if (unlockables) unlockables->CheckClassUnlocks();
}

eng::Routine ShapesManager::ShowUnlockBlueprint(std::string key) {
    const CaveUpgrades::Upgrade* blueprint =
        unlockables ? unlockables->GetUnlockableBlueprint(key) : nullptr;
    if (!blueprint) co_return;
    // Logged before the pop-up is tried, so the find is on record even in a scene without an
    // unlock screen.
    eng::Log::Info("Blueprint found: " + blueprint->Key + " (" + blueprint->Title + ")");
    if (!ShowPopUp(UnlockScreen, i18n::GetByProperty("blueprint_found"), blueprint->Title,
                   blueprint->Description, i18n::GetByProperty("message_box_close")))
        co_return;
    co_await WaitWhileShown(UnlockScreen);
}

// --- quests ---------------------------------------------------------------------------------

eng::Routine ShapesManager::CheckQuest() {
    const Quests::Quest* quest = CurrentQuest;
    if (!quest || SequenceShown(QuestFinishedDialog) || !gameManager ||
        !QuestGoalReached(*quest, {&gameManager->values.questValues,
                                   monster ? monster->Health_ACT : 1, IsTerminal(state_)}))
        co_return;
    TriggerQuestResults(*quest, prefs);
    if (questManager) questManager->ClearCache();
    if (!quest->Achievement_Key.empty()) events.Emit(ev::AchievementEarned{quest->Achievement_Key});
    ShowQuestFinishedDialog(*quest);
    // Cleared before the first wait, so a second check started meanwhile finds no quest.
    CurrentQuest = nullptr;
    // -1 stands for no current quest. It is saved before the wait, so closing the game while the
    // dialog is open does not bring the finished quest back.
    if (prefs) {
        prefs->SetInt("CURRENT_QUEST_ID", -1);
        prefs->Save();
    }
    co_await WaitWhileShown(QuestFinishedDialog);
    // Counters and their file are cleared together once the dialog is closed; clearing only one
    // would let the old progress count towards the next quest.
    gameManager->values.questValues.Reset();
    if (gameManager->files) QuestValues::ClearFile(*gameManager->files);
    // The state is read again after the wait, since the game may have ended while the dialog was
    // open. A finished game offers no new quest.
    if (IsTerminal(state_)) {
        if (prefs) {
            prefs->SetInt("CURRENT_QUEST_ID", -1);
            prefs->Save();
        }
        co_return;
    }
    co_await ShowQuestSelectionDialog();
}

void ShapesManager::ShowQuestFinishedDialog(const Quests::Quest& quest) {
    const bool over = IsTerminal(state_);
    std::string text = QuestCompletedText(quest);
    const std::string reward =
        i18n::GetPlurals("quests_reward_tentacles").Get(quest.TentacleReward, "G", "<b>", "</b>");
    // The reward gets its own line under the quest's text, and stands alone without a leading line
    // break when that text is empty.
    text = text.empty() ? reward : text + "\n" + reward;
    ShowPopUp(QuestFinishedDialog, i18n::GetByProperty("quest_finished_title"), QuestName(quest),
              text,
              i18n::GetByProperty(over ? "quests_finished_continue" : "goal_completed_select_new"));
}

eng::Routine ShapesManager::ShowQuestSelectionDialog() {
    if (ShowPopUp(QuestSelectionDialog, i18n::GetByProperty("quest_selection_title"), {},
                  i18n::GetByProperty("quest_selection_pending"),
                  i18n::GetByProperty("message_box_close")))
        co_await WaitWhileShown(QuestSelectionDialog);
    // Runs with or without a dialog in the scene, so the counters start afresh either way.
    if (gameManager) gameManager->values.questValues.Reset();
}

bool ShapesManager::HasEnemies() const {
    return shapes.HasTileOfType(TileType::Enemy);
}

void ShapesManager::AbortTargetSelectionNow() {
    // Only raises the flag; state_ is left for others to change.
    TargetSelectionAborted = true;
}

void ShapesManager::DisableSkillTargetSelection() {
    TargetSelectionAborted = true;
}

// --- once a frame ---------------------------------------------------------------------------

void ShapesManager::SlowDownTimeIfGameOver() {
    if (state_ != GameState::GameOver) return;
    // The time scale uses the value from before this frame's addition, so the first frame gets the
    // starting value of the slowdown.
    const float since = PlayingGameOverAnimationSince;
    world().clock().SetTimeScale(GameOverTimeScale(since, DurationForGameOverSlowdown));
    // Counted in unscaled time, because scaled time shrinks along with the scale set above and
    // would stretch the slowdown. Counting stops once the duration is passed, while the scale is
    // still set each frame.
    if (since <= DurationForGameOverSlowdown)
        PlayingGameOverAnimationSince += static_cast<float>(world().clock().unscaledDeltaTime());
}

}  // namespace grusk
