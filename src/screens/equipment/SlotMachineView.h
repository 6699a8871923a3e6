// The slot machine's dialog on the equipment screen: three reels that scroll, slow down and
// snap onto whole symbols, Spin (1 Fez and one spin), Spin all (every spin the Fez pay for,
// at once), Skip (the running spin ten times faster), the spins left, the list of won start
// bonuses and the texts that float up from the reels. The rules are `Machine`'s.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "progression/SlotMachine.h"
#include "screens/equipment/EquipmentScreen.h"

namespace eng {
class Button;
class Prefs;
struct Sprite;
class Text;
class UiImage;
}  // namespace eng

namespace grusk {

class SlotMachineView final : public eng::Component {
  public:
    MenuSounds sounds;
    eng::Prefs* prefs = nullptr;

    struct Slot {
        Machine::Reel reel;
        eng::ObjectRef window, strip;
        float FullSpeed = 3000, FullSpeedTime = 1, TimeToStop = 0.8f, SnapTime = 0.6f;
        float fullSpeedLeft = 0, stopLeft = 0;
        // The running snap onto a whole symbol (elastic).
        bool snapping = false;
        float snapFrom = 0, snapTo = 0, snapTime = 0, snapDuration = 0;
        /// Layout units per reel unit.
        float scale = 1;
    };
    std::array<Slot, Machine::kReels> slots;
    float ChaosFactor = 0.2f;
    float TurboFactor = 1;
    bool running = false;
    std::vector<int> LoopIDs;

    eng::Ref<eng::Button> startButton, spinAllButton, skipButton, closeButton;
    eng::Ref<eng::Text> spinsLeftLabel, spinAllLabel, bonusList;
    /// Where the floating texts of a spin appear (the dialog's window).
    eng::ObjectRef floatParent;
    /// Hides the dialog (the screen's HideBuffMachine).
    std::function<void()> close;

    void Start() override;
    void Update() override;
    /// Escape or Cancel while the dialog is open: closes it, or only bumps during a spin.
    void Cancel();

    void StartMachine();
    void FastStartMachine();
    void SkipRotation();
    bool IsSpinning() const;
    /// Redraws the spins, the buttons and the bonus list from the store.
    void Refresh();
    /// The symbols the reels show now.
    Machine::Faces Faces() const;

  private:
    void DoneSpinning();
    void ShowPayout(const Machine::Payout& payout);
    void ShowFloating(const std::string& text, eng::Color colour, int reel);
    void SnapTo(Slot& s, int k, float time);
    void Place(Slot& s);
    float Chaos();
};

}  // namespace grusk
