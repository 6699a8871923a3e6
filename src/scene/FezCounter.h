// The two animated Fez counters. The game scene's (`FezCounter`) follows the run's total and
// shows its companions (the Fez icon, say) only around a change or while a panel that
// spends Fez is open; the menus' (`FezCounterStandalone`: the equipment screen, the slot
// machine and the quest selection share one) reads the stored total once and is where those
// screens spend and earn. Both hand every change to the Fez store, which owns the total.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "shell/visual/AnimatedCounter.h"

namespace eng {
class Prefs;
class Text;
}  // namespace eng

namespace grusk {

class ShapesManager;

class FezCounter final : public CountingNumber {
  public:
    ShapesManager* shapesManager = nullptr;
    eng::Ref<eng::Text> textObject;
    /// Shown only while the count runs, for a while after it, or while a Fez panel is open.
    std::vector<eng::ObjectRef> ToDisplayAndHide;
    /// Follow the run's total every frame.
    bool CyclicUpdate = true;
    float TimeToShowAfterAnimation = 3;
    float timeDoneAnimating = 0;
    int lastValue = -1;

    bool Animating() const { return Value != TargetValue; }

    void Start() override;
    void Update() override;

  private:
    int RunTotal() const;
    bool wasAnimating_ = false;
};

class FezCounterStandalone final : public CountingNumber {
  public:
    eng::Prefs* prefs = nullptr;
    eng::Ref<eng::Text> textObject;
    int FezCount = 0;
    bool readCount = false;
    bool updateOnce = false;
    bool CyclicUpdate = false;
    int lastValue = -1;

    void ReadFez();
    /// Reads first when it has not read yet; true while any Fez is held.
    bool HasFez();
    int FezAmount() const { return FezCount; }
    /// Adds to the stored total (the store's answer is the new count); counts there at once
    /// while the counter is shown, else on its next frame.
    void AddFez(int value);

    void Start() override;
    void Update() override;
};

}  // namespace grusk
