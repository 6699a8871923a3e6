/*
 * Passes messages through one static record: ShowText only adds to it and needs no instance, while
 * the Update of a live component picks the text up, shows the line and starts the timer that hides
 * and empties it.
 */
#include "shell/menus/DebugText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace grusk {

DebugText::Pending& DebugText::pending() {
    static Pending p;
    return p;
}

void DebugText::ShowText(const std::string& text, int duration) {
    Pending& p = pending();
    p.textToShow += " | " + text;
    p.timeToShow = duration;
    p.newText = true;
}

void DebugText::Start() {
    if (!textElement.get())
        if (eng::GameObject* go = textObject.get())
            if (auto* t = go->GetComponentInChildren<eng::Text>())
                textElement = t->gameObject().GetRef<eng::Text>();
}

void DebugText::Update() {
    Pending& p = pending();
    if (!p.newText) return;
    p.newText = false;
    if (eng::GameObject* go = textObject.get()) go->SetActive(true);
    if (eng::Text* t = textElement.get()) t->text = p.textToShow;
    // Ends the timer of the earlier message first; otherwise it would hide the longer line before
    // the new time is up.
    StopAllRoutines();
    StartRoutine(HideAfter(p.timeToShow));
}

eng::Routine DebugText::HideAfter(int seconds) {
    co_await eng::WaitSeconds{static_cast<float>(seconds)};
    if (eng::GameObject* go = textObject.get()) go->SetActive(false);
    if (eng::Text* t = textElement.get()) t->text.clear();
    pending().textToShow.clear();
}

}  // namespace grusk
