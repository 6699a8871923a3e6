/*
 * Runs the pause between two waves and the quests of a run, on one square canvas. The wave choice
 * leads to the board's event step, where face-down cards open an event card whose chosen result is
 * applied when the player finishes it. `waveBreakOpen` in the run's values records the open step
 * (1 choice, 2 event card, 3 face-down cards, 0 none), from which `WaveBreakResume` reopens it
 * once. The quest dialogs share the board's `CurrentQuest`: the offer sets it, the bar shows it
 * and an abort clears it.
 */
#include "screens/WaveBreakDialogs.h"

#include <algorithm>

#include "core/EnumRange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiStyle.h"
#include "player/CombatLog.h"
#include "player/GameEvents.h"
#include "player/Monster.h"
#include "progression/CaveUpgrades.h"
#include "progression/QuestManager.h"
#include "progression/Unlockables.h"
#include "scene/GameManager.h"
#include "scene/RunProgress.h"
#include "scene/ShapesManager.h"
#include "scene/SpriteManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/i18n/i18n.h"
#include "shell/menus/GameStyle.h"
#include "shell/visual/MotionBehaviours.h"
#include "turn/QuestGoals.h"
#include "turn/QuestValues.h"

namespace grusk {

namespace {

// The room every dialog here fits into, whatever the window's shape.
constexpr float kRoom = 1000;

// A dialog counts as open when its parents are active too; an empty handle counts as closed.
bool IsOpenNow(const eng::ObjectRef& ref) {
    const eng::GameObject* go = ref.get();
    return go && go->activeInHierarchy();
}

void ShowIfSet(const eng::ObjectRef& ref, bool shown) {
    if (eng::GameObject* go = ref.get()) go->SetActive(shown);
}

void SetCardText(const eng::Ref<eng::Text>& ref, const std::string& text) {
    if (eng::Text* t = ref.get()) t->text = text;
}

void ClickSound(eng::World& world) {
    if (auto* audio = world.TryGet<AudioManager>()) audio->PlayRandomClickSound();
}

// A null object, or one without a selectable part, leaves the focus where it is.
void FocusOn(eng::GameObject* go) {
    if (auto* s = go ? go->GetComponent<eng::Selectable>() : nullptr) s->Select();
}

// The picture of a condition an option shows, from the icons the game ships.
std::shared_ptr<eng::Sprite> ConditionSprite(const SpriteManager* sprites,
                                             const Events::Option::ConditionImage& c) {
    // Without a loader there is no picture; `AddConditionIcons` skips a null sprite and leaves no
    // hole for it.
    if (!sprites || !sprites->load) return nullptr;
    using Icon = Events::Condition::Icon;
    switch (c.icon) {
        case Icon::GoldCoin:
            return sprites->load("Icons/gold_coin");
        case Icon::Explosives:
            return sprites->load("Icons/consumable_explosives");
        case Icon::EmergencyPotion:
            return sprites->load("Icons/consumable_emergency_potion");
        case Icon::Class: {
            // The position in this list is cast to the class enum, so the order must match it:
            // "Mage" gives 3. A name outside the list gives no index and so no picture.
            constexpr std::array<std::string_view, 7> classes = {
                "Newbie", "Adventurer", "Warrior", "Mage", "Berserker", "Thief", "Guardian"};
            auto i = IndexOfName(classes, c.value);
            return i ? sprites->GetClassSprite(static_cast<MonsterClass>(*i)) : nullptr;
        }
        case Icon::Feature: {
            // The feature ids' pictures, in the order of the unlockables' picture list.
            constexpr std::array<std::string_view, 11> features = {
                "SWORDS",        "AXES",      "DAGGERS",   "SPEARS", "WANDS",   "MAGICAL_CLOTHES",
                "AMBIDEXTERITY", "HERBALISM", "SILK_ROAD", "STAFFS", "RAT_PACK"};
            // "SILK_ROAD" gives 8, which is cast to the picture type; inserting or reordering an
            // id shifts the pictures of those after it.
            auto i = IndexOfName(features, c.value);
            return i ? sprites->GetUnlockableSprite(
                           static_cast<SpriteManager::UnlockableSpriteType>(*i))
                     : nullptr;
        }
        case Icon::None:
            break;
    }
    return nullptr;
}

// Keeps the canvas's square room whole: a wide window fits its height, a tall one its width.
class SquareRoomFit final : public eng::Component {
  public:
    // Checked in each update, so turning or resizing the window takes effect without an event. In
    // a 1600 by 900 window the height is matched: 1000 units span 900 pixels and the width has
    // about 1778 units. In a 900 by 1600 window the two swap.
    void Update() override {
        auto* scaler = gameObject().GetComponent<eng::CanvasScaler>();
        const auto* screen = world().TryGet<eng::Screen>();
        if (scaler && screen) scaler->matchWidthOrHeight = screen->landscape() ? 1.0f : 0.0f;
    }
};

// Opens the quest offer whenever a Vigrun runs without a current quest and nothing else is
// open (a stored id that names no quest counts as none). Without a preference store there is
// nowhere to keep a choice, so nothing is offered.
class QuestOfferOpener final : public eng::Component {
  public:
    ShapesManager* board = nullptr;
    void Update() override {
        const eng::GameObject* offer = board ? board->QuestSelectionDialog.get() : nullptr;
        const auto* dialog = offer ? offer->GetComponent<QuestOfferDialog>() : nullptr;
        // A refused offer leaves the quest empty, so without this test the dialog would come back
        // right after it closes. The flag sits on the dialog and holds for as long as that object
        // keeps it.
        if (dialog && dialog->declined) return;
        // The last test is needed because `IsOpenNow` also reports false for a dialog that does
        // not exist; without it the routine would be started again in each update with nothing to
        // open.
        if (!board || !board->prefs || board->CurrentQuest ||
            board->GetState() != GameState::None || board->IsAnyMenuOpen() ||
            IsOpenNow(board->QuestFinishedDialog) || IsOpenNow(board->QuestSelectionDialog) ||
            !board->QuestSelectionDialog.get())
            return;
        board->StartRoutine(board->ShowQuestSelectionDialog());
    }
};

// The root is the dimmed layer that is shown and hidden and carries the dialog's component; the
// window holds the visible content.
struct Panel {
    eng::GameObject* root;
    eng::GameObject* window;
};

// A hidden modal layer with a centred window of that size.
Panel ModalPanel(eng::GameObject& canvas, const eng::UiStyle& style, const std::string& name,
                 eng::Vec2 size) {
    auto& layer = eng::ui::CreatePanel(canvas, name, style, eng::Color{0, 0, 0, 0.6f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    root.AddComponent<eng::UiScreen>().modal = true;
    // Opaque, so the board and the numbers behind it do not show through the texts.
    const eng::Color face{style.panel.r, style.panel.g, style.panel.b, 1};
    auto& window = eng::ui::CreatePanel(root, "Window", style, face);
    eng::RectTransform::Of(window.gameObject())->SetSizeDelta(size);
    // Hidden before it is handed back, so the caller can attach the dialog's component and fill
    // its fields before the first showing runs `OnEnable`.
    root.SetActive(false);
    return {&root, &window.gameObject()};
}

// Offsets count from the anchors, with y pointing up. Anchors (0,1) to (1,1) with offsets (24,-76)
// and (-24,-16) give a strip 60 high that starts 16 below the parent's top edge and keeps 24 free
// at each side.
eng::Text& Label(eng::GameObject& parent, const std::string& name, const eng::UiStyle& style,
                 float scale, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 offsetMin,
                 eng::Vec2 offsetMax) {
    auto& text = eng::ui::CreateText(parent, name, "", style);
    text.style.fontSize = style.fontSize * scale;
    eng::ui::PlaceByAnchors(text.gameObject(), anchorMin, anchorMax, offsetMin, offsetMax);
    return text;
}

// Both anchors lie on one point, so the size given is the button's real size and does not follow
// the parent. The default point is the middle of the bottom edge, from which a positive y goes up.
eng::Button& ButtonAt(eng::GameObject& parent, const std::string& name, const std::string& label,
                      const eng::UiStyle& style, eng::Vec2 size, eng::Vec2 position,
                      eng::Vec2 anchor = {0.5f, 0}) {
    eng::Button& button = eng::ui::CreateButton(parent, name, label, style);
    auto* rt = eng::RectTransform::Of(button.gameObject());
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return button;
}

}  // namespace

// --- the wave-break choice ------------------------------------------------------------------

bool DifficultySelection::RetirementOffered() const {
    // Retiring needs an earned tentacle, wave 5 or later and a monster with health left: 3
    // tentacles in wave 4 are not enough. A true result also proves that `run` and `board` are
    // set, which `WantsToRetire` relies on when it dereferences them.
    return run && board && board->monster && run->values.EarnedTentacles > 0 &&
           run->values.CurrentWave >= 5 && board->monster->Health_ACT > 0;
}

void DifficultySelection::OnEnable() {
    if (!run) return;
    // Recorded while the choice shows, so a run stored now reopens at this dialog.
    run->values.waveBreakOpen = 1;
    SetCardText(WaveTitle, i18n::GetPlurals("wave_text").Get(run->values.CurrentWave, "G"));
    // The bonuses of the last event end here.
    run->values.wavebonus.Reset();
    // Asked once, so the panel and its text agree. The text is left alone when the panel is
    // hidden.
    const bool retire = RetirementOffered();
    ShowIfSet(RetirementPanel, retire);
    if (retire)
        SetCardText(
            RetirementDescription,
            i18n::GetPlurals("retirement_description").Get(run->values.EarnedTentacles, "G"));
    FocusOn(EasyButton.get());
}

// The step is cleared before the event card is considered. If that call opens the face-down cards,
// `DealEvent` sets the step to 3, and clearing it afterwards would lose the dealt card on a
// resume.
void DifficultySelection::SelectedEasy() {
    gameObject().SetActive(false);
    if (run) run->values.waveBreakOpen = 0;
    ClickSound(world());
    if (!board) return;
    board->ConsiderEventCard();
    // Worked out last, so changes made while considering the event card are included.
    if (board->monster) board->monster->CalculateMaxmiumArmorAndDamage();
}

// The status effect goes on first, so it is already in place when the event card is considered and
// when armour and damage are worked out at the end.
void DifficultySelection::SelectedHard() {
    if (board && board->monster) board->monster->AddStatusEffect(StatusEffectType::HighRisk);
    gameObject().SetActive(false);
    ClickSound(world());
    if (run) run->values.waveBreakOpen = 0;
    // Added to the sum and not assigned, so the extra difficulty of several hard choices piles up:
    // two of them add the constant twice.
    if (run) run->values.AccumulatedExtraDifficulty += GameManager::HighRiskAccumulatedDifficulty;
    if (!board) return;
    board->ConsiderEventCard();
    if (board->monster) board->monster->CalculateMaxmiumArmorAndDamage();
}

// The conditions are asked again at the press, because they were last checked when the dialog
// opened.
void DifficultySelection::WantsToRetire() {
    if (!RetirementOffered()) return;
    ClickSound(world());
    // The claw, the tentacles stored, the retirement, and the quest checked once more; the
    // retirement screen follows, so the dialog closes with it.
    run->values.waveBreakOpen = 0;
    // The step is already 0 here, so the run ends without an open wave break on record.
    EndVigrun(*board, *run);
    gameObject().SetActive(false);
}

// --- the event card -------------------------------------------------------------------------

void EventCard::OnEnable() {
    // The event comes from one of three places: a resumed card takes the stored event with its
    // stored options, a picked face-down card takes the event drawn at dealing, and otherwise a
    // random one is drawn. Leftovers of the previous opening are dropped first, so an early close
    // shows nothing old.
    displayedEvent = nullptr;
    shownOptions.clear();
    if (!board || !run) {
        Close();
        return;
    }
    host_ = std::make_unique<SceneEventHost>(*board, *run);
    const Events::EventContext ctx = host_->Context();
    // Reading the flag also clears it, so the next opening is an ordinary one.
    const bool resuming = std::exchange(resume, false);
    // The picked face-down card holds the event drawn as the cards were dealt.
    const bool dealt = run->values.waveBreakOpen == 3;
    // The stored id may name no event; the result is then null and the random draw below takes
    // over.
    if (resuming || dealt) displayedEvent = EventsOf(world()).GetEvent(run->values.cardEvent);
    const bool restored = resuming && displayedEvent && RestoreOptions();
    // A resumed card whose options cannot be restored also lands here and gets a new event. A
    // dealt event is kept even though it has no stored options yet, since those are drawn in
    // `PopulateOptions`.
    if (!restored && !(dealt && displayedEvent))
        displayedEvent =
            EventsOf(world()).GetRandomEvent(run->values.possibleEvents, ctx, world().random());
    if (!displayedEvent) {
        // Nothing fits the Grusk now: no card rather than an empty one.
        Close();
        return;
    }
    if (auto* audio = world().TryGet<AudioManager>())
        audio->PlayRandomUISound(SoundEffects::SceneChange, 1.0f);
    // The card starts with its decorative side up; `Flip` swaps it for the front halfway through
    // the turn.
    ShowIfSet(DecorativeSide, true);
    ShowIfSet(FrontSide, false);
    ShowIfSet(BackSide, false);
    ShowEvent(restored);
    // `ShowEvent` has filled the options by now. An event with nothing to choose is not shown on
    // opening; the leave button is for options that run out later, after going back.
    if (shownOptions.empty()) {
        Close();
        return;
    }
    StartRoutine(Flip(false));
}

// With `keepDealt` a stored deal survives, so a resumed run finds the same event under the cards.
// That needs step 3 and an id that still names an event; otherwise a new one is drawn. This works
// while the card itself is hidden, because it touches just the board and the run.
void EventCard::DealEvent(bool keepDealt) {
    if (!board || !run) return;
    GameValues& v = run->values;
    const bool kept =
        keepDealt && v.waveBreakOpen == 3 && EventsOf(world()).GetEvent(v.cardEvent) != nullptr;
    if (!kept) {
        SceneEventHost host(*board, *run);
        const Events::Event* drawn =
            EventsOf(world()).GetRandomEvent(v.possibleEvents, host.Context(), world().random());
        // -1 stands for no event, which happens when none of the possible ones fits.
        v.cardEvent = drawn ? drawn->id : -1;
    }
    v.waveBreakOpen = 3;
    // A dealt event has no options fixed yet, so pairs left from an earlier card must not be read
    // as its own.
    v.cardResults.clear();
}

// The stored list is flat, two numbers per option: {0, 2, 3, 1} means option 0 with its result 2,
// then option 3 with its result 1. An empty list or an odd count cannot be read that way and is
// refused.
bool EventCard::RestoreOptions() {
    const std::vector<int>& kept = run->values.cardResults;
    if (kept.empty() || kept.size() % 2 != 0) return false;
    shownOptions.clear();
    for (size_t i = 0; i + 1 < kept.size(); i += 2) {
        const auto o = static_cast<size_t>(kept[i]), r = static_cast<size_t>(kept[i + 1]);
        // The signs are tested on the stored numbers, since a negative one turns into a huge index
        // in the cast. One bad pair refuses the whole list; pairs already added stay behind, and
        // `PopulateOptions` clears them before it draws new ones.
        if (kept[i] < 0 || kept[i + 1] < 0 || o >= displayedEvent->options.size() ||
            r >= displayedEvent->options[o].results.size())
            return false;
        const Events::Option& option = displayedEvent->options[o];
        shownOptions.emplace_back(&option, &option.results[r]);
    }
    return true;
}

// Writes the list that `RestoreOptions` reads. Indices are stored because pointers mean nothing in
// a later session. Each is the distance from the start of its vector, so a pointer to the third
// option gives 2; this holds while the pointers lead into the displayed event's own vectors.
void EventCard::RememberOptions() {
    GameValues& v = run->values;
    v.waveBreakOpen = 2;
    v.cardEvent = displayedEvent ? displayedEvent->id : -1;
    v.cardResults.clear();
    if (!displayedEvent) return;
    for (const auto& [option, result] : shownOptions) {
        v.cardResults.push_back(static_cast<int>(option - displayedEvent->options.data()));
        v.cardResults.push_back(static_cast<int>(result - option->results.data()));
    }
}

// The buttons belong to one showing of one event, so they go with it, and the card lets go of its
// picture too.
void EventCard::OnDisable() {
    for (const eng::ObjectRef& b : optionButtons_)
        if (eng::GameObject* go = b.get()) world().Destroy(go);
    optionButtons_.clear();
    if (eng::UiImage* image = eventImage.get()) image->sprite.reset();
}

void EventCard::Close() {
    // Not from inside OnEnable: the card goes in its next update.
    closePending_ = true;
}

// Carries out a close asked for by `Close`, which needs the card to be still active. The stored
// step, event and options are cleared here together, so a run stored before this update still has
// the card open.
void EventCard::Update() {
    if (!closePending_) return;
    closePending_ = false;
    if (run) {
        run->values.waveBreakOpen = 0;
        run->values.cardEvent = -1;
        run->values.cardResults.clear();
    }
    gameObject().SetActive(false);
}

// Applies no result itself, but one from an earlier round may already have changed the board, so
// power-ups and possible combinations are checked as after a finished event.
void EventCard::Leave() {
    ClickSound(world());
    Close();
    board->CheckAndSetPowerUpStates();
    board->EnsurePossibleCombination();
}

void EventCard::ShowEvent(bool keepOptions) {
    const Events::EventContext ctx = host_->Context();
    // Empty when the event to go on to does not exist; a random one then takes its place.
    if (!displayedEvent)
        displayedEvent =
            EventsOf(world()).GetRandomEvent(run->values.possibleEvents, ctx, world().random());
    // With no event left the method changes nothing, and `FinishEvent` sees the null event and
    // closes the card.
    if (!displayedEvent) return;
    const std::string title = i18n::GetByProperty(displayedEvent->name_key);
    if (board->combatLog)
        board->combatLog->Append(
            CombatLog::TextType::Event,
            i18n::Replace(
                CombatLog::ColorPlaceholder(CombatLog::Color::Orange, "%1",
                                            i18n::GetByProperty("combat_log_event_card_drawn")),
                title));
    SetCardText(eventTitle, title);
    SetCardText(eventDescription, i18n::GetByProperty(displayedEvent->description_key));
    SetCardText(eventNumber, std::to_string(displayedEvent->id));
    if (eng::UiImage* image = eventImage.get()) {
        std::string name = displayedEvent->image_name;
        // Trims blanks and tabs on both sides: " fox " becomes "fox". A name of blanks alone is
        // erased whole by the first step; the second then finds nothing, and its position plus one
        // wraps to 0, which is valid on an empty string.
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        const auto* sprites = world().TryGet<SpriteManager>();
        image->sprite =
            !name.empty() && sprites && sprites->load ? sprites->load("Events/" + name) : nullptr;
        // An event without a picture hides the image, since an empty one would show as a plain
        // white square.
        image->gameObject().SetActive(image->sprite != nullptr);
    }
    PopulateOptions(keepOptions);
}

// Also called to go back to the same event, so the old buttons are removed first. With
// `keepOptions` the restored pairs stay as they are; otherwise the options are chosen anew from
// the present state, so a result just applied can change what is offered.
void EventCard::PopulateOptions(bool keepOptions) {
    for (const eng::ObjectRef& b : optionButtons_)
        if (eng::GameObject* go = b.get()) world().Destroy(go);
    optionButtons_.clear();
    if (!keepOptions) {
        shownOptions.clear();
        const Events::EventContext ctx = host_->Context();
        for (const Events::Option* o : displayedEvent->GetViableOptions(ctx)) {
            // Each outcome is fixed when its option shows.
            const Events::Result* r = o->GetRandomResult(ctx, world().random());
            // An option that yields no result is left out, so each pair shown has an outcome to
            // apply.
            if (r) shownOptions.emplace_back(o, r);
        }
    }
    // Stored before the player chooses, so reopening the card brings back the same outcomes
    // instead of rolling new ones.
    RememberOptions();
    ShowIfSet(noOptionText, shownOptions.empty());
    ShowIfSet(leaveButton, shownOptions.empty());
    eng::GameObject* container = optionsContainer.get();
    if (!container) return;
    const eng::UiStyle style = GameStyle();
    // Each option moves down by 96: the first spans 0 to -84 from the container's top, the second
    // -96 to -180.
    const float height = 84, gap = 12;
    for (size_t i = 0; i < shownOptions.size(); ++i) {
        eng::Button& button = eng::ui::CreateButton(
            *container, "Option", i18n::GetByProperty(shownOptions[i].first->description_key),
            style);
        eng::ui::PlaceByAnchors(button.gameObject(), {0, 1}, {1, 1},
                                {0, -(height + gap) * static_cast<float>(i) - height},
                                {0, -(height + gap) * static_cast<float>(i)});
        if (auto* label = button.gameObject().GetComponentInChildren<eng::Text>(true))
            label->style.fontSize = style.fontSize * 0.85f;
        // The index stays right because the buttons and the pairs are rebuilt together; the card
        // is looked up by handle in case it has gone.
        button.onClick.AddListener([self = gameObject().GetRef<EventCard>(), i] {
            if (EventCard* card = self.get()) card->ChooseOption(i);
        });
        AddConditionIcons(button.gameObject(), *shownOptions[i].first, style);
        optionButtons_.push_back(button.gameObject().ref());
    }
    if (finishButton.get()) {
        if (auto* screen = gameObject().GetComponent<eng::UiScreen>())
            screen->firstSelected = optionButtons_.empty() ? finishButton : optionButtons_.front();
    }
}

void EventCard::AddConditionIcons(eng::GameObject& button, const Events::Option& option,
                                  const eng::UiStyle& style) {
    const auto* sprites = world().TryGet<SpriteManager>();
    // Icons run from the right edge inwards, 56 wide in steps of 64: the first spans -72 to -16,
    // the second -136 to -80. The step is taken after a drawn icon, so a condition without a
    // picture takes no room.
    float x = -16;
    for (const Events::Option::ConditionImage& c : option.GetConditionImages()) {
        auto sprite = ConditionSprite(sprites, c);
        if (!sprite) continue;
        auto& icon = eng::ui::CreatePanel(button, "Condition", style, eng::Color{1, 1, 1, 1});
        icon.sprite = sprite;
        eng::ui::PlaceByAnchors(icon.gameObject(), {1, 0.5f}, {1, 0.5f}, {x - 56, -28}, {x, 28});
        if (c.inverted) {
            // The "not" mark: a red stroke across the icon.
            auto& mark = eng::ui::CreateText(icon.gameObject(), "Inverted",
                                             "<color=#e03a3a><b>/</b></color>", style);
            mark.style.fontSize = style.fontSize * 2.2f;
            eng::RectTransform::Of(mark.gameObject())->Stretch();
        }
        x -= 64;
    }
}

// Shows what the option brings but does not apply its effects; that waits for `FinishEvent`.
void EventCard::ChooseOption(size_t index) {
    // Once the back shows a result, another option can no longer replace it.
    if (index >= shownOptions.size() || IsOpenNow(BackSide)) return;
    const auto [option, result] = shownOptions[index];
    if (board->combatLog)
        board->combatLog->Append(
            CombatLog::TextType::Event,
            i18n::Replace(CombatLog::ColorPlaceholder(
                              CombatLog::Color::Orange, "%1",
                              i18n::GetByProperty("combat_log_event_selected_option")),
                          i18n::GetByProperty(option->description_key)));
    if (auto* audio = world().TryGet<AudioManager>())
        audio->PlayRandomUISound(SoundEffects::PageTurn, 1.0f);
    // Both flags may still be set from the round before, when the card went back or on to another
    // event.
    goBackToEvent_ = goToOtherEvent_ = false;
    const Events::EventContext ctx = host_->Context();
    std::string text = i18n::GetByProperty(result->description_key);
    if (result->effects.empty()) {
        text += "\n\n" + i18n::GetByProperty("events_no_effect");
    } else {
        text += "\n";
        for (const Events::Effect& e : result->effects) {
            using T = Events::Effect::Type;
            // The two effects that steer the card set a flag and get no line in the result text;
            // the finish button's label tells the player instead.
            if (e.typeAsEnum == T::GO_BACK_TO_EVENT_INSTEAD_OF_CLOSE) {
                goBackToEvent_ = true;
            } else if (e.typeAsEnum == T::GO_TO_EVENT) {
                goToOtherEvent_ = true;
                // A value that is not a number becomes 0 here.
                otherEventToGoTo_ = std::atoi(e.value.c_str());
            } else if (std::string line = e.Translated(ctx); !line.empty()) {
                text += "\n" + line;
            }
        }
    }
    // If a result asks for both, going on wins over going back, and `FinishEvent` decides in the
    // same order.
    SetCardText(finishButtonText, i18n::GetByProperty(goToOtherEvent_  ? "events_continue_button"
                                                      : goBackToEvent_ ? "events_back_button"
                                                                       : "events_close_button"));
    SetCardText(resultText, text);
    chosenResult_ = result;
    if (result->soundEffectAsEnum != SoundEffects::None)
        if (auto* audio = world().TryGet<AudioManager>())
            audio->PlayRandomPlayerActionSound(result->soundEffectAsEnum);
    // Reported when the option is chosen, before the result's effects are applied.
    if (!result->achievement.empty())
        board->events.Emit(ev::AchievementEarned{result->achievement});
    StartRoutine(Flip(true));
}

void EventCard::FinishEvent() {
    if (!chosenResult_) return;
    ClickSound(world());
    // Taking the result out at once means a second press finds none and returns, so the effects
    // are applied a single time.
    const Events::Result* result = std::exchange(chosenResult_, nullptr);
    Events::EventContext ctx = host_->Context();
    // The effects run in their listed order on one shared context, so a later one can meet what an
    // earlier one changed.
    for (const Events::Effect& e : result->effects) e.Apply(ctx);
    // Going back rebuilds the options of the same event; going on looks the other event up and
    // shows it whole. Either way the card turns to its front and stays open, and the checks below
    // wait until it closes.
    if (goBackToEvent_ || goToOtherEvent_) {
        if (goToOtherEvent_) displayedEvent = EventsOf(world()).GetEvent(otherEventToGoTo_);
        if (goToOtherEvent_)
            ShowEvent();
        else
            PopulateOptions();
        if (displayedEvent) {
            StartRoutine(Flip(false));
            return;
        }
    }
    Close();
    // The effects may have changed the monster or the board, so power-ups, armour and damage, and
    // the possible combinations are brought up to date after them.
    board->CheckAndSetPowerUpStates();
    if (board->monster) board->monster->CalculateMaxmiumArmorAndDamage();
    board->EnsurePossibleCombination();
}

// Fakes a turn by squeezing the width to 0, swapping the sides and widening it again, which takes
// twice `animationTime`.
eng::Routine EventCard::Flip(bool toBack) {
    eng::GameObject* turning = ToRotate.get() ? ToRotate.get() : &gameObject();
    eng::ObjectRef ref = turning->ref();
    // The finish button is locked during the turn and released at the end, so a press cannot
    // finish the event halfway.
    if (eng::GameObject* f = finishButton.get())
        if (auto* b = f->GetComponent<eng::Button>()) b->SetInteractable(false);
    // The lambda captures nothing and takes its values as copies, so the waiting routine does not
    // depend on the lambda object.
    auto scaleTo = [](eng::ObjectRef r, float from, float to, float seconds) -> eng::Routine {
        for (float t = 0; t < seconds;) {
            co_await eng::NextFrame{};
            eng::GameObject* go = r.get();
            if (!go) co_return;
            t += go->world().clock().deltaTime();
            // The clamp makes the last step land exactly on the target. From 1 to 0 in 0.3 seconds
            // with frames of 0.2, the width goes to about 0.33 and then to 0, although the time
            // has reached 0.4. With a duration of 0 the loop does not run and the scale stays as
            // it was.
            const float k = std::clamp(t / seconds, 0.0f, 1.0f);
            go->transform().SetLocalScale({from + (to - from) * k, 1, 1});
        }
    };
    co_await scaleTo(ref, 1, 0, animationTime);
    // The sides change while the width is 0, so the swap itself is not seen.
    ShowIfSet(DecorativeSide, false);
    ShowIfSet(FrontSide, !toBack);
    ShowIfSet(BackSide, toBack);
    co_await scaleTo(ref, 0, 1, animationTime);
    if (eng::GameObject* f = finishButton.get())
        if (auto* b = f->GetComponent<eng::Button>()) b->SetInteractable(true);
    // Focus moves after the turn, when the finish button can be pressed again: to that button on
    // the back, or to the first option on the front.
    FocusOn(toBack ? finishButton.get()
                   : (optionButtons_.empty() ? nullptr : optionButtons_.front().get()));
}

// --- the face-down cards --------------------------------------------------------------------

bool FaceDownCards::Pickable(size_t index) const {
    // A card whose button was locked by a pick does not count, nor does one that is hidden.
    eng::GameObject* card = index < cards.size() ? cards[index].get() : nullptr;
    const auto* b = card ? card->GetComponent<eng::Button>() : nullptr;
    return b && b->interactable() && card->activeInHierarchy();
}

// The event is drawn as soon as the cards appear, before one is picked. The flag is used up here,
// so the next ordinary showing deals afresh.
void FaceDownCards::OnEnable() {
    eng::GameObject* go = eventCard.get();
    if (auto* c = go ? go->GetComponent<EventCard>() : nullptr)
        c->DealEvent(std::exchange(resume, false));
}

// Runs after the updates, so each face follows what happened to its card's picture in the same
// frame. The second half keeps the focus on a card that can be picked.
void FaceDownCards::LateUpdate() {
    for (size_t i = 0; i < cards.size() && i < faces.size(); ++i) {
        eng::GameObject* card = cards[i].get();
        const auto* picture = card ? card->GetComponent<eng::UiImage>() : nullptr;
        ShowIfSet(faces[i], picture && picture->enabled());
    }
    auto* es = world().TryGet<eng::EventSystem>();
    if (!es) return;
    eng::GameObject* focused = es->currentSelected();
    // With nothing focused, the null pointer would equal an empty card handle; `Pickable` rules
    // that case out.
    for (size_t i = 0; i < cards.size(); ++i)
        if (focused == cards[i].get() && Pickable(i)) return;
    // If no card can be picked, the focus is left alone, so after a pick it is not pulled back
    // from the event card.
    for (size_t i = 0; i < cards.size(); ++i)
        if (Pickable(i)) {
            FocusOn(cards[i].get());
            return;
        }
}

void WaveBreakResume::Update() {
    // The first update comes after the board's start, which has read the run save.
    if (std::exchange(done_, true) || !run) return;
    // At most one of the three steps opens: the choice keeps the value at 1 and the cards keep it
    // at 3, so the tests below do not match as well.
    if (run->values.waveBreakOpen == 1) ShowIfSet(choice, true);
    if (run->values.waveBreakOpen == 3) {
        if (eng::GameObject* go = dealt.get()) {
            // Set before the object is activated, because `OnEnable` reads the flag. Without it a
            // new event would be dealt over the stored one.
            if (auto* d = go->GetComponent<FaceDownCards>()) d->resume = true;
            go->SetActive(true);
        }
    }
    if (run->values.waveBreakOpen == 2) {
        if (eng::GameObject* go = card.get()) {
            // Same order as above; here the flag also brings back the stored options.
            if (auto* c = go->GetComponent<EventCard>()) c->resume = true;
            go->SetActive(true);
        }
    }
}

// --- the quest's progress ---------------------------------------------------------------------

namespace {
// Without a monster the health reads 1, so its absence is not taken for a death.
QuestRunState RunStateOf(const ShapesManager& board) {
    return {board.gameManager ? &board.gameManager->values.questValues : nullptr,
            board.monster ? board.monster->Health_ACT : 1, IsTerminal(board.GetState())};
}
}  // namespace

// Without a quest the bar counts as full.
float QuestBar::Fraction() const {
    if (!board || !board->CurrentQuest) return 1.0f;
    return QuestProgressFraction(*board->CurrentQuest, RunStateOf(*board));
}

void QuestBar::Update() {
    if (!board) return;
    // The cast cuts the fraction off, so 0.999 shows as 99 %.
    const int percent = static_cast<int>(Fraction() * 100.0f);
    std::string text = board->CurrentQuest
                           ? board->CurrentQuest->GetName() + "  " + std::to_string(percent) + " %"
                           : i18n::GetByProperty("quests_no_current");
    // Only a change is written, so a still screen stays still.
    if (eng::Text* t = label.get(); t && t->text != text) t->text = std::move(text);
    // Above the board in a wide window, under it (beside the settings) in a tall one.
    const auto* screen = world().TryGet<eng::Screen>();
    // Without a screen to ask, the wide layout is used.
    const bool wide = !screen || screen->landscape();
    // `placed_` forces the first placement, whatever `wide_` holds by then; later the button moves
    // when the window changes between wide and tall.
    if (placed_ && wide == wide_) return;
    placed_ = true;
    wide_ = wide;
    auto* rt = eng::RectTransform::Of(gameObject());
    // The anchor is the right corner, at the top or the bottom, so the offsets run inwards: 230
    // left and 34 down, or 160 left and 40 up.
    const eng::Vec2 corner = wide ? eng::Vec2{1, 1} : eng::Vec2{1, 0};
    rt->SetAnchors(corner, corner);
    rt->SetAnchoredPosition(wide ? eng::Vec2{-230, -34} : eng::Vec2{-160, 40});
}

void QuestBar::ShowProgress() {
    // Without a quest there is nothing to show, so the press is answered with a bump sound and the
    // details stay closed.
    if (!board || !board->CurrentQuest) {
        if (auto* audio = world().TryGet<AudioManager>())
            audio->PlayRandomUISound(SoundEffects::UIBump, 1.0f);
        return;
    }
    ClickSound(world());
    SetCardText(detailsTitle, board->CurrentQuest->GetName());
    SetCardText(detailsText, QuestProgressText(*board->CurrentQuest, RunStateOf(*board)));
    // Opening the details forgets a half-made confirmation, so an abort takes two presses in the
    // same showing.
    confirming_ = false;
    const int cost = AbortCost();
    SetCardText(abortLabel, i18n::GetPlurals("quests_abort_button").Get(cost, "G"));
    const bool canAbort = Quests::CanAbort(board->CurrentQuest->id) && board->gameManager &&
                          board->gameManager->GetFez() >= cost;
    if (eng::GameObject* b = abortButton.get()) {
        // A quest that may not be aborted hides the button; one that may, but costs more than the
        // player has, shows it locked with its price.
        b->SetActive(Quests::CanAbort(board->CurrentQuest->id));
        if (auto* button = b->GetComponent<eng::Button>()) button->SetInteractable(canAbort);
    }
    ShowIfSet(details, true);
}

int QuestBar::AbortCost() const {
    // Counts one per matching entry, so the same upgrade listed twice counts twice.
    int cheaper = 0;
    if (board && board->unlockables)
        for (CaveUpgrades::BonusType t : board->unlockables->BoughtBlueprints())
            cheaper += t == CaveUpgrades::BonusType::CHEAPER_QUEST_ABORT ? 1 : 0;
    // The failures count on the stored counters, as the next Vigrun would read them.
    QuestValues stored;
    // Without stored files the values keep their initial state.
    if (board && board->gameManager && board->gameManager->files)
        stored.Restore(*board->gameManager->files);
    return Quests::AbortCost(cheaper, stored.timesFailed);
}

void QuestBar::Abort() {
    // The press checks everything again, although `ShowProgress` has set the button up: the quest
    // or the funds may have changed while the details were open.
    if (!board || !board->CurrentQuest || !Quests::CanAbort(board->CurrentQuest->id)) return;
    GameManager* gm = board->gameManager;
    // Worked out before the stored counters are cleared below, since the price depends on the
    // failures among them.
    const int cost = AbortCost();
    if (!gm || gm->GetFez() < cost) return;
    ClickSound(world());
    // The first press sets the flag, asks for confirmation with the price and stops; the second
    // finds the flag set and goes on.
    if (!std::exchange(confirming_, true)) {
        SetCardText(abortLabel, i18n::GetPlurals("quests_abort_confirm").Get(cost, "G"));
        return;
    }
    confirming_ = false;
    QuestsOf(world()).ClearCache();
    gm->AddFez(-cost);
    if (gm->files) QuestValues::ClearFile(*gm->files);
    if (board->prefs) {
        // -1 is stored as the current quest, meaning none, so the aborted quest does not return in
        // the next session.
        board->prefs->SetInt(Quests::kCurrentQuestIdKey, -1);
        board->prefs->Save();
    }
    // With no current quest, `QuestOfferOpener` may make a new offer once nothing is open, unless
    // an earlier one was declined.
    board->CurrentQuest = nullptr;
    ShowIfSet(details, false);
}

// --- the quest offer ------------------------------------------------------------------------

void QuestOfferDialog::OnEnable() {
    // Each opening draws a new offer, so the buttons of the last one are removed first.
    for (const eng::ObjectRef& b : buttons_)
        if (eng::GameObject* go = b.get()) world().Destroy(go);
    buttons_.clear();
    // The dialog also works without a board: its own `unlockables` and `prefs` then stand in for
    // the board's.
    const Unlockables* unlocks = board ? board->unlockables : unlockables;
    if (!unlocks) return;
    Quests::QuestManager& quests = QuestsOf(world());
    const auto offer =
        quests.GetRandomQuests(*unlocks, board ? board->prefs : prefs, 3, true, world().random());
    // The text and the close button appear when there is nothing to offer; with quests on the list
    // the player is meant to pick one.
    ShowIfSet(emptyText, offer.empty());
    ShowIfSet(closeButton, offer.empty());
    offered.clear();
    for (const Quests::Quest* q : offer) offered.push_back(q->id);
    eng::GameObject* parent = container.get();
    if (!parent) return;
    const eng::UiStyle style = GameStyle();
    const auto* sprites = world().TryGet<SpriteManager>();
    // Three entries need 3 x 190 + 2 x 14 = 598. The list has 840 - 110 - 96 = 634, so asking for
    // a fourth quest would need smaller entries.
    const float height = 190, gap = 14;
    for (size_t i = 0; i < offer.size(); ++i) {
        const Quests::Quest& q = *offer[i];
        std::string label = "<b>" + q.GetName() + "</b>\n" + q.GetDescription() + "\n";
        label += q.TentacleReward > 0
                     ? i18n::GetPlurals("quests_reward_tentacles").Get(q.TentacleReward, "G")
                     : i18n::GetByProperty("quests_no_reward");
        if (q.Resets > 0) label += "  -  " + i18n::GetByProperty("quests_sign_resets");
        if (q.Affects_Spawn > 0) label += "  -  " + i18n::GetByProperty("quests_sign_spawn");
        eng::Button& button = eng::ui::CreateButton(*parent, "Quest", label, style);
        const float top = -(height + gap) * static_cast<float>(i);
        eng::ui::PlaceByAnchors(button.gameObject(), {0, 1}, {1, 1}, {0, top - height}, {0, top});
        if (auto* text = button.gameObject().GetComponentInChildren<eng::Text>(true)) {
            text->style.fontSize = style.fontSize * 0.8f;
            // The text starts at 170 because the picture takes 16 to 160.
            eng::ui::PlaceByAnchors(text->gameObject(), {0, 0}, {1, 1}, {170, 8}, {-12, -8});
        }
        auto& picture =
            eng::ui::CreatePanel(button.gameObject(), "Picture", style, eng::Color{1, 1, 1, 1});
        eng::ui::PlaceByAnchors(picture.gameObject(), {0, 0.5f}, {0, 0.5f}, {16, -72}, {160, 72});
        // A negative id falls back to picture 0.
        picture.sprite = sprites ? sprites->QuestPicture(std::max(q.id, 0)) : nullptr;
        // The button keeps the quest's id, since `offer` ends with this method; the dialog is
        // reached through a handle.
        button.onClick.AddListener([self = gameObject().GetRef<QuestOfferDialog>(), qid = q.id] {
            if (QuestOfferDialog* d = self.get()) d->Choose(qid);
        });
        buttons_.push_back(button.gameObject().ref());
    }
    if (!buttons_.empty()) {
        if (auto* screen = gameObject().GetComponent<eng::UiScreen>())
            screen->firstSelected = buttons_.front();
        FocusOn(buttons_.front().get());
    }
}

void QuestOfferDialog::Decline() {
    // This is what stops `QuestOfferOpener` from showing the dialog again in its next update.
    declined = true;
    ClickSound(world());
    gameObject().SetActive(false);
}

// The choice is saved at once and, with a board, becomes its current quest before the dialog
// hides, so the opener does not meet a run without a quest in between. The callback also runs
// before the hiding.
void QuestOfferDialog::Choose(int questId) {
    if (eng::Prefs* store = board ? board->prefs : prefs) {
        store->SetInt(Quests::kCurrentQuestIdKey, questId);
        store->Save();
    }
    if (board) board->CurrentQuest = QuestsOf(world()).GetQuest(questId);
    ClickSound(world());
    if (onChosen) onChosen(questId);
    gameObject().SetActive(false);
}

// --- building -------------------------------------------------------------------------------

QuestOfferDialog& BuildQuestOfferDialog(eng::GameObject& root, const eng::UiStyle& style) {
    // The board, or the preferences and unlockables used in its place, is left for the caller to
    // set before the dialog is shown; without unlockables it opens empty.
    Panel p = ModalPanel(root, style, "Quest offer", {900, 840});
    auto& offer = p.root->AddComponent<QuestOfferDialog>();
    Label(*p.window, "Heading", style, 1.3f, {0, 1}, {1, 1}, {24, -76}, {-24, -16}).text =
        i18n::GetByProperty("quests_offer_title");
    auto& list = eng::ui::CreateRect(*p.window, "Quests");
    eng::ui::PlaceByAnchors(list, {0, 0}, {1, 1}, {32, 110}, {-32, -96});
    offer.container = list.ref();
    auto& empty = Label(*p.window, "None", style, 0.9f, {0, 0}, {1, 1}, {48, 200}, {-48, -200});
    empty.text = i18n::GetByProperty("quests_offer_none");
    offer.emptyText = empty.gameObject().ref();
    eng::Button& close = ButtonAt(*p.window, "Close", i18n::GetByProperty("message_box_close"),
                                  style, {300, 64}, {0, 56});
    close.onClick.AddListener([ref = p.root->GetRef<QuestOfferDialog>()] {
        if (QuestOfferDialog* d = ref.get()) d->Decline();
    });
    offer.closeButton = close.gameObject().ref();
    return offer;
}

eng::ObjectRef BuildEventCardSelection(eng::GameObject& canvas, const eng::UiStyle& style,
                                       eng::ObjectRef eventCard) {
    auto& layer =
        eng::ui::CreatePanel(canvas, "Event card selection", style, eng::Color{0, 0, 0, 0.6f});
    eng::GameObject& root = layer.gameObject();
    eng::RectTransform::Of(root)->Stretch();
    root.AddComponent<eng::UiScreen>().modal = true;
    auto& dealt = root.AddComponent<FaceDownCards>();
    dealt.eventCard = eventCard;
    // A table the cards are dealt onto, as opaque as the other dialogs' windows.
    auto& table = eng::ui::CreatePanel(root, "Window", style,
                                       eng::Color{style.panel.r, style.panel.g, style.panel.b, 1});
    eng::RectTransform::Of(table.gameObject())->SetSizeDelta({980, 640});
    eng::Text& heading =
        Label(table.gameObject(), "Heading", style, 1.4f, {0, 1}, {1, 1}, {40, -96}, {-40, -20});
    heading.text = i18n::GetByProperty("events_pick_a_card");
    heading.style.alignment = eng::TextAnchor::MiddleCenter;
    heading.color = style.accent;
    constexpr int kCards = 3;
    const eng::Color back{0.22f, 0.12f, 0.3f, 1};
    const eng::Color edge{style.accent.r, style.accent.g, style.accent.b, 1};
    std::vector<FlyInWobbleAndShake*> cards;
    for (int i = 0; i < kCards; ++i) {
        // The card's own picture is its gold edge; the dark face with the event's sign lies
        // on it and shows with it.
        auto& card = eng::ui::CreatePanel(root, "Card " + std::to_string(i + 1), style, edge);
        auto* rt = eng::RectTransform::Of(card.gameObject());
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({260, 380});
        // Gives -300, 0 and 300. At 260 wide the cards are 40 apart and reach 430 to each side,
        // inside the table's 490. Subtracting 1 centres a row of three, so another count needs
        // another offset.
        rt->SetAnchoredPosition({static_cast<float>(i - 1) * 300.0f, -20});
        auto& face = eng::ui::CreatePanel(card.gameObject(), "Face", style, back);
        eng::RectTransform::Of(face.gameObject())->Stretch({8, 8}, {8, 8});
        // The face covers the card, so it must let presses through to the button below it.
        face.raycastTarget = false;
        eng::Text& sign =
            Label(face.gameObject(), "Sign", style, 3.2f, {0, 0}, {1, 1}, {0, 60}, {0, -20});
        sign.text = "?";
        sign.color = edge;
        sign.style.alignment = eng::TextAnchor::MiddleCenter;
        eng::Text& title =
            Label(face.gameObject(), "Title", style, 0.75f, {0, 0}, {1, 0}, {12, 16}, {-12, 110});
        title.text = i18n::GetByProperty("events_card_back_title");
        title.style.alignment = eng::TextAnchor::MiddleCenter;
        title.style.wrap = true;
        eng::Text& pick =
            Label(card.gameObject(), "Pick", style, 0.8f, {0, 0}, {1, 0}, {0, -64}, {0, -8});
        pick.text = i18n::GetByProperty("events_pick_this_card");
        pick.style.alignment = eng::TextAnchor::MiddleCenter;
        auto& button = card.gameObject().AddComponent<eng::Button>();
        button.colors = style.colors;
        button.targetGraphic = card.gameObject().ref();
        // One pick only; the picked card's event shows above the cards flying away.
        button.onClick.AddListener(
            [eventCard, dealtRef = root.GetRef<FaceDownCards>(), &world = canvas.world()] {
                ClickSound(world);
                if (FaceDownCards* d = dealtRef.get())
                    for (const eng::ObjectRef& r : d->cards)
                        if (eng::GameObject* other = r.get())
                            if (auto* b = other->GetComponent<eng::Button>())
                                b->SetInteractable(false);
                // The last sibling is drawn on top. The event was fixed at dealing, so which card
                // is pressed makes no difference to it.
                if (eng::GameObject* c = eventCard.get()) c->transform().SetAsLastSibling();
            });
        auto& c = card.gameObject().AddComponent<FlyInWobbleAndShake>();
        c.PickText = pick.gameObject().ref();
        c.flyInTime = 0.8f;
        // The cards set off one after another, at 0, 0.2 and 0.4 seconds.
        c.flyInDelay = 0.2f * static_cast<float>(i);
        c.topObject = root.ref();
        c.eventCard = eventCard;
        cards.push_back(&c);
        dealt.cards.push_back(card.gameObject().ref());
        dealt.faces.push_back(face.gameObject().ref());
    }
    // Done in a second pass, because the first card cannot refer to the others before they exist.
    // Each ends up with two handles and none to itself.
    for (FlyInWobbleAndShake* c : cards)
        for (FlyInWobbleAndShake* other : cards)
            if (other != c)
                c->otherCards.push_back(other->gameObject().GetRef<FlyInWobbleAndShake>());
    root.SetActive(false);
    return root.ref();
}

// The blocks depend on their order: the resume component needs the choice and the card built
// before it. The dialogs keep plain pointers to `sm` and `gm`, so both must outlive the canvas.
void BuildWaveBreakDialogs(eng::World& world, ShapesManager& sm, GameManager& gm) {
    const eng::UiStyle style = GameStyle();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Wave break", {kRoom, kRoom}, 1, 12);
    canvas.gameObject().AddComponent<SquareRoomFit>();
    AddFocusFrame(canvas.gameObject());
    eng::GameObject& root = canvas.gameObject();

    // The wave-break choice.
    {
        Panel p = ModalPanel(root, style, "Wave break choice", {900, 700});
        auto& dialog = p.root->AddComponent<DifficultySelection>();
        dialog.board = &sm;
        dialog.run = &gm;
        Label(*p.window, "Heading", style, 1.2f, {0, 1}, {1, 1}, {24, -70}, {-24, -16}).text =
            i18n::GetByProperty("difficulty_title");
        dialog.WaveTitle =
            Label(*p.window, "Wave", style, 1.6f, {0, 1}, {1, 1}, {24, -140}, {-24, -76})
                .gameObject()
                .GetRef<eng::Text>();
        auto ref = p.root->GetRef<DifficultySelection>();
        // Makes a button on the left with its description on the right, 44 above and below the
        // same height. Its own captures are references and end with this block, so the press
        // listener copies the handle and the handler instead.
        auto choice = [&](const char* name, const char* label, const char* text, float y,
                          auto handler) {
            eng::Button& b = ButtonAt(*p.window, name, i18n::GetByProperty(label), style, {300, 72},
                                      {-250, y}, {0.5f, 1});
            Label(*p.window, std::string(name) + " text", style, 0.75f, {0.5f, 1}, {0.5f, 1},
                  {-80, y - 44}, {420, y + 44})
                .text = i18n::GetByProperty(text);
            b.onClick.AddListener([ref, handler] {
                if (auto* d = ref.get()) (d->*handler)();
            });
            return b.gameObject().ref();
        };
        dialog.EasyButton = choice("Easy", "difficulty_easy", "difficulty_easy_description", -220,
                                   &DifficultySelection::SelectedEasy);
        choice("Hard", "difficulty_hard", "difficulty_hard_description", -350,
               &DifficultySelection::SelectedHard);
        auto& retirement = eng::ui::CreateRect(*p.window, "Retirement");
        // The button and text share this strip, so `OnEnable` can hide both by switching one
        // object.
        eng::ui::PlaceByAnchors(retirement, {0, 1}, {1, 1}, {0, -540}, {0, -420});
        eng::Button& retire =
            ButtonAt(retirement, "Retire", i18n::GetByProperty("difficulty_retire"), style,
                     {300, 72}, {-250, 0}, {0.5f, 0.5f});
        retire.onClick.AddListener([ref] {
            if (auto* d = ref.get()) d->WantsToRetire();
        });
        dialog.RetirementDescription = Label(retirement, "Retirement text", style, 0.75f,
                                             {0.5f, 0.5f}, {0.5f, 0.5f}, {-80, -44}, {420, 44})
                                           .gameObject()
                                           .GetRef<eng::Text>();
        dialog.RetirementPanel = retirement.ref();
        p.root->GetComponent<eng::UiScreen>()->firstSelected = dialog.EasyButton;
        gm.difficultySelectionDialog = p.root->ref();
        sm.menuPanels.push_back(p.root->ref());
    }

    // The event card.
    {
        Panel p = ModalPanel(root, style, "Event card", {880, 940});
        auto& card = p.root->AddComponent<EventCard>();
        card.board = &sm;
        card.run = &gm;
        // The window turns, not the layer, so the dimmed background stays still.
        card.ToRotate = p.window->ref();
        eng::GameObject& front = eng::ui::CreateRect(*p.window, "Front");
        eng::RectTransform::Of(front)->Stretch();
        eng::GameObject& back = eng::ui::CreateRect(*p.window, "Back");
        eng::RectTransform::Of(back)->Stretch();
        // Created after the front and back, so it lies over them until the first turn hides it.
        auto& decorative =
            eng::ui::CreatePanel(*p.window, "Card back", style, eng::Color{0.22f, 0.12f, 0.3f, 1});
        eng::RectTransform::Of(decorative.gameObject())->Stretch();
        Label(decorative.gameObject(), "Title", style, 1.4f, {0, 0}, {1, 1}, {40, 40}, {-40, -40})
            .text = i18n::GetByProperty("events_card_back_title");
        card.FrontSide = front.ref();
        card.BackSide = back.ref();
        card.DecorativeSide = decorative.gameObject().ref();
        // The title stops 80 short of the right edge, which leaves the corner for the event's
        // number.
        card.eventTitle = Label(front, "Title", style, 1.3f, {0, 1}, {1, 1}, {24, -72}, {-80, -16})
                              .gameObject()
                              .GetRef<eng::Text>();
        card.eventNumber =
            Label(front, "Number", style, 0.7f, {1, 1}, {1, 1}, {-76, -60}, {-16, -20})
                .gameObject()
                .GetRef<eng::Text>();
        auto& image = eng::ui::CreatePanel(front, "Picture", style, eng::Color{1, 1, 1, 1});
        eng::ui::PlaceByAnchors(image.gameObject(), {0.5f, 1}, {0.5f, 1}, {-90, -270}, {90, -90});
        card.eventImage = image.gameObject().GetRef<eng::UiImage>();
        card.eventDescription =
            Label(front, "Description", style, 0.85f, {0, 1}, {1, 1}, {32, -450}, {-32, -280})
                .gameObject()
                .GetRef<eng::Text>();
        auto& options = eng::ui::CreateRect(front, "Options");
        // Of the window's 940, the options get 940 - 460 - 24 = 456. Four take 4 x 84 + 3 x 12 =
        // 372; a fifth would need 468 and run out of the room.
        eng::ui::PlaceByAnchors(options, {0, 0}, {1, 1}, {40, 24}, {-40, -460});
        card.optionsContainer = options.ref();
        auto& none = Label(front, "No option", style, 0.85f, {0, 0}, {1, 0}, {40, 120}, {-40, 260});
        none.text = i18n::GetByProperty("events_no_option");
        card.noOptionText = none.gameObject().ref();
        card.resultText = Label(back, "Result", style, 0.9f, {0, 0}, {1, 1}, {40, 130}, {-40, -40})
                              .gameObject()
                              .GetRef<eng::Text>();
        eng::Button& finish = ButtonAt(back, "Finish", "", style, {360, 72}, {0, 60});
        finish.onClick.AddListener([ref = p.root->GetRef<EventCard>()] {
            if (auto* c = ref.get()) c->FinishEvent();
        });
        card.finishButton = finish.gameObject().ref();
        if (auto* label = finish.gameObject().GetComponentInChildren<eng::Text>(true))
            card.finishButtonText = label->gameObject().GetRef<eng::Text>();
        // No option left to take after going back: the card can still be closed.
        eng::Button& leave = ButtonAt(front, "Leave", i18n::GetByProperty("events_close_button"),
                                      style, {300, 64}, {0, 50});
        leave.onClick.AddListener([ref = p.root->GetRef<EventCard>()] {
            if (auto* c = ref.get()) c->Leave();
        });
        leave.gameObject().SetActive(false);
        card.leaveButton = leave.gameObject().ref();
        sm.eventCard = p.root->ref();
        sm.menuPanels.push_back(p.root->ref());
        // Built after the event card, whose handle it needs to bring the card to the front.
        sm.eventCardSelection = BuildEventCardSelection(root, style, p.root->ref());
        // Sits on the canvas, which is active while the dialogs are hidden; on a hidden dialog its
        // update would not run.
        auto& resume = root.AddComponent<WaveBreakResume>();
        resume.run = &gm;
        resume.choice = gm.difficultySelectionDialog;
        resume.card = p.root->ref();
        resume.dealt = sm.eventCardSelection;
    }

    // The quest offer takes the place of the stand-in.
    {
        QuestOfferDialog& offer = BuildQuestOfferDialog(root, style);
        offer.board = &sm;
        if (eng::GameObject* standIn = sm.QuestSelectionDialog.get()) {
            // Taken off the menu list before it is destroyed, while its handle still leads to it
            // and can be compared.
            std::erase_if(sm.menuPanels,
                          [standIn](const eng::ObjectRef& r) { return r.get() == standIn; });
            world.Destroy(standIn);
        }
        sm.QuestSelectionDialog = offer.gameObject().ref();
        sm.menuPanels.push_back(offer.gameObject().ref());
        // On the canvas for the same reason as the resume component: it must run while the offer
        // is hidden.
        root.AddComponent<QuestOfferOpener>().board = &sm;
    }

    // The finished quest: its name, what its completion means and its reward apart, in place
    // of the stand-in.
    {
        Panel p = ModalPanel(root, style, "Quest finished", {820, 600});
        eng::Text& heading =
            Label(*p.window, "Heading", style, 1.3f, {0, 1}, {1, 1}, {24, -80}, {-24, -16});
        heading.text = i18n::GetByProperty("quest_finished_title");
        heading.color = style.accent;
        heading.style.alignment = eng::TextAnchor::MiddleCenter;
        eng::Text& name =
            Label(*p.window, "Quest name", style, 1.1f, {0, 1}, {1, 1}, {32, -150}, {-32, -90});
        name.style.alignment = eng::TextAnchor::MiddleCenter;
        eng::Text& flavour =
            Label(*p.window, "Flavour", style, 0.85f, {0, 1}, {1, 1}, {48, -330}, {-48, -160});
        flavour.style.alignment = eng::TextAnchor::MiddleCenter;
        flavour.style.wrap = true;
        auto& rewardRow = eng::ui::CreateRect(*p.window, "Reward");
        eng::ui::PlaceByAnchors(rewardRow, {0, 1}, {1, 1}, {48, -430}, {-48, -345});
        auto& tentacle =
            eng::ui::CreatePanel(rewardRow, "Tentacle", eng::UiStyle{}, eng::Color{1, 1, 1, 1});
        // The picture spans 150 to 222 and the reward text starts at 236, so they stand 14 apart.
        eng::ui::PlaceByAnchors(tentacle.gameObject(), {0, 0.5f}, {0, 0.5f}, {150, -36}, {222, 36});
        tentacle.raycastTarget = false;
        if (auto* sprites = world.TryGet<SpriteManager>(); sprites && sprites->load)
            tentacle.sprite = sprites->load("Tiles/Legacy/tentacle");
        eng::Text& reward =
            Label(rewardRow, "Reward text", style, 1.0f, {0, 0}, {1, 1}, {236, 0}, {0, 0});
        reward.style.alignment = eng::TextAnchor::MiddleLeft;
        reward.color = style.accent;
        eng::Button& next = ButtonAt(*p.window, "Next", "", style, {420, 72}, {0, 60});
        // Shared by the button and the cancel key, so both close with the same sound.
        auto close = [ref = p.root->ref(), &world] {
            ClickSound(world);
            if (eng::GameObject* go = ref.get()) go->SetActive(false);
        };
        next.onClick.AddListener(close);
        auto* screen = p.root->GetComponent<eng::UiScreen>();
        screen->firstSelected = next.gameObject().ref();
        screen->onCancel = close;
        if (eng::GameObject* standIn = sm.QuestFinishedDialog.get()) {
            std::erase_if(sm.menuPanels,
                          [standIn](const eng::ObjectRef& r) { return r.get() == standIn; });
            world.Destroy(standIn);
        }
        sm.QuestFinishedDialog = p.root->ref();
        // The texts are empty so far; these handles let the board fill in the finished quest
        // before it shows the dialog.
        sm.QuestFinishedQuestName = name.gameObject().GetRef<eng::Text>();
        sm.QuestFinishedFlavorText = flavour.gameObject().GetRef<eng::Text>();
        sm.QuestFinishedQuestReward = reward.gameObject().GetRef<eng::Text>();
        if (auto* label = next.gameObject().GetComponentInChildren<eng::Text>(true))
            sm.QuestFinishedButtonText = label->gameObject().GetRef<eng::Text>();
        sm.menuPanels.push_back(p.root->ref());
    }

    // The quest's progress and its details.
    {
        Panel p = ModalPanel(root, style, "Quest progress", {760, 520});
        // The position is provisional: `QuestBar` sits on this button and moves it into a corner
        // of the canvas in its first update.
        eng::Button& button = ButtonAt(root, "Quest button", "", style, {280, 54}, {0, 0});
        // Under every dialog of the canvas.
        button.gameObject().transform().SetAsFirstSibling();
        auto& bar = button.gameObject().AddComponent<QuestBar>();
        bar.board = &sm;
        if (auto* label = button.gameObject().GetComponentInChildren<eng::Text>(true)) {
            label->style.fontSize = style.fontSize * 0.7f;
            bar.label = label->gameObject().GetRef<eng::Text>();
        }
        button.onClick.AddListener([ref = button.gameObject().GetRef<QuestBar>()] {
            if (QuestBar* b = ref.get()) b->ShowProgress();
        });
        bar.details = p.root->ref();
        bar.detailsTitle =
            Label(*p.window, "Title", style, 1.2f, {0, 1}, {1, 1}, {24, -80}, {-24, -16})
                .gameObject()
                .GetRef<eng::Text>();
        bar.detailsText =
            Label(*p.window, "Goals", style, 0.9f, {0, 0}, {1, 1}, {32, 110}, {-32, -96})
                .gameObject()
                .GetRef<eng::Text>();
        eng::Button& close = ButtonAt(*p.window, "Close", i18n::GetByProperty("message_box_close"),
                                      style, {300, 64}, {-170, 56});
        close.onClick.AddListener([ref = p.root->ref()] {
            if (eng::GameObject* go = ref.get()) go->SetActive(false);
        });
        eng::Button& abort = ButtonAt(*p.window, "Abort", "", style, {300, 64}, {170, 56});
        abort.onClick.AddListener([ref = button.gameObject().GetRef<QuestBar>()] {
            if (QuestBar* b = ref.get()) b->Abort();
        });
        bar.abortButton = abort.gameObject().ref();
        if (auto* label = abort.gameObject().GetComponentInChildren<eng::Text>(true)) {
            label->style.fontSize = style.fontSize * 0.75f;
            bar.abortLabel = label->gameObject().GetRef<eng::Text>();
        }
        // Focus starts on closing, so a hasty press does not begin an abort.
        p.root->GetComponent<eng::UiScreen>()->firstSelected = close.gameObject().ref();
        sm.menuPanels.push_back(p.root->ref());
    }
}

}  // namespace grusk
