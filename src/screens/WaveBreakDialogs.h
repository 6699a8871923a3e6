// The wave break's dialogs and the quest offer: the wave-break choice (`DifficultySelection`:
// go on, go on at high risk, or retire with the tentacles earned), the event card
// (`EventCard`: an event drawn from the run's deck, its options with their results drawn as
// they show, the flip to the result, and its effects applied on finish), and the quest offer
// (`QuestOfferDialog`: up to three quests to choose from). Before the event card, face-down
// cards are dealt (`FaceDownCards`), one of which the player picks. Each is a modal panel on
// its own canvas, which keeps a square room in the middle of any window shape for them, and
// each is worked by pointer or pad.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "scene/QuestsAndEvents.h"
#include "scene/TurnDialogs.h"

namespace eng {
class Button;
class GameObject;
class Prefs;
class Text;
class UiImage;
struct UiStyle;
class World;
}  // namespace eng

namespace grusk {

class GameManager;
class ShapesManager;
class Unlockables;

class DifficultySelection final : public eng::Component {
  public:
    ShapesManager* board = nullptr;
    GameManager* run = nullptr;
    eng::Ref<eng::Text> WaveTitle, RetirementDescription;
    eng::ObjectRef RetirementPanel, EasyButton;

    /// Fills the dialog as it opens: the coming wave, the wave bonuses cleared, the
    /// retirement shown only with tentacles earned, wave 5 or later and the Grusk alive.
    void OnEnable() override;
    /// Whether the retirement is on offer now.
    bool RetirementOffered() const;
    void SelectedEasy();
    void SelectedHard();
    void WantsToRetire();
};

class EventCard final : public eng::Component {
  public:
    ShapesManager* board = nullptr;
    GameManager* run = nullptr;
    eng::Ref<eng::Text> eventTitle, eventDescription, eventNumber, resultText, finishButtonText;
    eng::Ref<eng::UiImage> eventImage;
    eng::ObjectRef FrontSide, BackSide, DecorativeSide, optionsContainer, finishButton, ToRotate;
    eng::ObjectRef noOptionText, leaveButton;
    float animationTime = 0.25f;
    /// Set before the card opens on a continued Vigrun: it shows again the event and the
    /// results that the run values kept, drawing nothing.
    bool resume = false;

    /// Shows the event the face-down cards were dealt with, else draws one from the deck; a
    /// deck with nothing viable closes the card.
    void OnEnable() override;
    /// The face-down cards are dealt: the event under them is drawn now and kept in the run
    /// values, so a quit before the pick deals the same event again. With `keepDealt` (a
    /// continued Vigrun) an event kept that way stays and nothing is drawn.
    void DealEvent(bool keepDealt);
    void OnDisable() override;
    /// The finish button: applies the chosen result, then goes back, on, or closes.
    void FinishEvent();
    /// An option's button: its result, drawn when it showed, turns up on the back.
    void ChooseOption(size_t index);
    /// Closes a card whose event offers no option (after going back to it).
    void Leave();
    void Update() override;

    const Events::Event* displayedEvent = nullptr;
    /// The shown options with the results drawn for them (fixed until the card changes).
    std::vector<std::pair<const Events::Option*, const Events::Result*>> shownOptions;

  private:
    void ShowEvent(bool keepOptions = false);
    void PopulateOptions(bool keepOptions = false);
    /// The shown options as the run values keep them; false when they no longer fit.
    bool RestoreOptions();
    /// The icons of an option's conditions along its right edge, an inverted one struck out.
    void AddConditionIcons(eng::GameObject& button, const Events::Option& option,
                           const eng::UiStyle& style);
    void RememberOptions();
    void Close();
    eng::Routine Flip(bool toBack);
    std::unique_ptr<SceneEventHost> host_;
    const Events::Result* chosenResult_ = nullptr;
    bool goBackToEvent_ = false, goToOtherEvent_ = false;
    int otherEventToGoTo_ = 0;
    std::vector<eng::ObjectRef> optionButtons_;
    bool closePending_ = false;
};

/// The face-down cards dealt before an event (each a `FlyInWobbleAndShake`): a card's face
/// shows exactly while its picture does, and once a card has landed the pad's focus goes to
/// the first card that can be picked unless one already has it.
class FaceDownCards final : public eng::Component {
  public:
    std::vector<eng::ObjectRef> cards, faces;
    /// The event card the pick opens; its event is drawn as the cards are dealt.
    eng::ObjectRef eventCard;
    /// Set before the cards are dealt again on a continued Vigrun: they keep their event.
    bool resume = false;
    void OnEnable() override;
    /// Whether the card can be picked now (it has landed and none was picked).
    bool Pickable(size_t index) const;
    void LateUpdate() override;
};

/// The quest offer: up to three quests as buttons; choosing one makes it the current quest.
class QuestOfferDialog final : public PopUpDialog {
  public:
    ShapesManager* board = nullptr;
    /// Without a board (the screen before a Vigrun): the unlock state the offer is drawn
    /// from and the store the choice is kept in.
    const Unlockables* unlockables = nullptr;
    eng::Prefs* prefs = nullptr;
    /// Told the chosen quest's id once it is stored.
    std::function<void(int)> onChosen;
    eng::ObjectRef container, emptyText, closeButton;
    /// Closed with nothing on offer: it is not opened again in this game scene.
    bool declined = false;
    void Fill(const std::string&, const std::string&, const std::string&,
              const std::string&) override {}
    void OnEnable() override;
    void Choose(int questId);
    /// The close button of an empty offer.
    void Decline();
    /// The ids of the quests on offer, in order.
    std::vector<int> offered;

  private:
    std::vector<eng::ObjectRef> buttons_;
};

/// The current quest's progress during a Vigrun: a small button with the quest's name and
/// how far it has come (full without a quest), beside the board; pressing it shows the goals
/// still to reach.
class QuestBar final : public eng::Component {
  public:
    ShapesManager* board = nullptr;
    eng::Ref<eng::Text> label;
    eng::ObjectRef details, abortButton;
    eng::Ref<eng::Text> detailsTitle, detailsText, abortLabel;
    /// The share of the goals reached, 0 to 1; 1 without a quest.
    float Fraction() const;
    void Update() override;
    /// The button: the remaining goals, or a bump without a quest.
    void ShowProgress();
    /// What aborting the current quest costs now: 10 Fez, 2 less for each bought blueprint
    /// that makes it cheaper, nothing after more than four failed Vigruns on it.
    int AbortCost() const;
    /// The abort button: the first press asks, the second pays and drops the quest, so
    /// that a new one is offered.
    void Abort();

  private:
    bool confirming_ = false;
    bool placed_ = false, wide_ = true;
};

/// Opens again, once, the wave-break choice, the face-down cards or the event card that was
/// open when the continued Vigrun was left.
class WaveBreakResume final : public eng::Component {
  public:
    GameManager* run = nullptr;
    eng::ObjectRef choice, card, dealt;
    void Update() override;

  private:
    bool done_ = false;
};

/// Builds the three on their canvas and hands them to the controller and the run.
void BuildWaveBreakDialogs(eng::World& world, ShapesManager& sm, GameManager& gm);
/// The face-down cards as a hidden modal layer on `canvas`; picking one opens `eventCard`.
eng::ObjectRef BuildEventCardSelection(eng::GameObject& canvas, const eng::UiStyle& style,
                                       eng::ObjectRef eventCard);
/// The quest offer as a hidden modal layer on `canvas` (its root carries the dialog).
QuestOfferDialog& BuildQuestOfferDialog(eng::GameObject& canvas, const eng::UiStyle& style);

}  // namespace grusk
