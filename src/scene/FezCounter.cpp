/*
 * Runs two Fez numbers towards a total and writes them as grouped text. Both counters hand a new
 * goal to their base's CountTo, and their Update writes Value whenever its whole part has changed.
 * The first polls the run's total and switches its companion objects on and off around a count.
 * The second keeps its own FezCount, filled by ReadFez and changed by AddFez.
 */
#include "scene/FezCounter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "progression/Fez.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"

namespace grusk {

namespace {
// Writes the shown number when it changed since the last write.
void WriteFezNumber(eng::GameObject& own, const eng::Ref<eng::Text>& ref, int& lastValue,
                    float value, const std::string& grouped) {
    // The fraction is dropped, so 41.9 shows as 41 and the text is touched only when the whole
    // number moves. Both counters start lastValue at -1, which lets a first 0 through.
    const int shown = static_cast<int>(std::trunc(value));
    if (shown == lastValue) return;
    lastValue = shown;
    eng::Text* text = ref.get() ? ref.get() : own.GetComponent<eng::Text>();
    if (text) text->text = grouped;
}
}  // namespace

// --- the game scene's counter ---------------------------------------------------------------

int FezCounter::RunTotal() const {
    return shapesManager && shapesManager->gameManager ? shapesManager->gameManager->GetFez() : 0;
}

void FezCounter::Start() {
    Value = TargetValue = 0;
    if (shapesManager && shapesManager->gameManager) CountTo(static_cast<float>(RunTotal()));
}

void FezCounter::Update() {
    // Compares with the target, not with Value, so a count under way is not started anew while the
    // total stays the same.
    if (CyclicUpdate && shapesManager && static_cast<float>(RunTotal()) != TargetValue)
        CountTo(static_cast<float>(RunTotal()));
    const bool animating = Animating();
    // The timer also grows during a count, so it returns to zero on the first frame after the
    // count ends; with the default of 3 the companions then stay about three seconds more.
    if (wasAnimating_ && !animating) timeDoneAnimating = 0;
    wasAnimating_ = animating;
    timeDoneAnimating += static_cast<float>(world().clock().deltaTime());
    WriteFezNumber(gameObject(), textObject, lastValue, Value,
                   Grouped(static_cast<long long>(std::trunc(Value))));
    const bool show = animating || timeDoneAnimating < TimeToShowAfterAnimation ||
                      (shapesManager && shapesManager->IsAnyFezUsingMenuOpen());
    for (const eng::ObjectRef& ref : ToDisplayAndHide)
        if (eng::GameObject* o = ref.get(); o && o->activeSelf() != show) o->SetActive(show);
}

// --- the menus' counter ---------------------------------------------------------------------

void FezCounterStandalone::ReadFez() {
    FezCount = prefs ? Fez::Read(*prefs) : 0;
    readCount = true;
}

bool FezCounterStandalone::HasFez() {
    if (!readCount) ReadFez();
    return FezCount > 0;
}

void FezCounterStandalone::AddFez(int value) {
    // With a store, its answer replaces the count; without one, the sum lives only in this object.
    FezCount = prefs ? Fez::Add(*prefs, value) : FezCount + value;
    if (enabled() && gameObject().activeInHierarchy())
        CountTo(static_cast<float>(FezCount));
    else
        updateOnce = true;
}

void FezCounterStandalone::Start() {
    Value = TargetValue = 0;
    ReadFez();
    CountTo(static_cast<float>(FezCount));
}

void FezCounterStandalone::Update() {
    if (CyclicUpdate || updateOnce) {
        updateOnce = false;
        if (static_cast<float>(FezCount) != TargetValue) CountTo(static_cast<float>(FezCount));
    }
    WriteFezNumber(gameObject(), textObject, lastValue, Value,
                   Grouped(static_cast<long long>(std::trunc(Value))));
}

}  // namespace grusk
