/*
 * Runs the player through assigning four pad buttons and two axes as one coroutine, writing the
 * answers to the preferences, when there are any, as they are given. Remap takes the steps in
 * order and awaits QueryButton or QueryAxis, both of which poll the DPad once a frame until an
 * input comes. They report a lost pad through the shared flag unplugged_, on which Remap stops and
 * puts back the snapshot taken before the first step. At the end the DPad, if there is one,
 * reloads its mapping whatever the outcome.
 */
#include "shell/menus/RemapButtons.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/MessageBox.h"

namespace grusk {

namespace {

constexpr const char* kAxisDescription = "This axis will be used to move the cursor.";

// What the mapping keys held before a sequence, so an unplugged pad leaves no half mapping.
struct RemapSnapshot {
    // An empty optional means the key was not stored, which differs from a stored empty string or
    // 0 and tells Restore to delete the key again.
    std::map<std::string, std::optional<std::string>> strings;
    std::map<std::string, std::optional<int>> ints;

    static RemapSnapshot Of(const eng::Prefs& p) {
        RemapSnapshot s;
        for (const char* key : RemapButtons::kKeys) {
            const std::string k = key;
            // The type follows the key's name: HorizontalInvert holds an int and HorizontalAxis a
            // string, so a new int key without Invert in its name would be read as text.
            const bool isInt = k.find("Invert") != std::string::npos;
            if (isInt)
                s.ints[k] = p.HasKey(k) ? std::optional<int>(p.GetInt(k)) : std::nullopt;
            else
                s.strings[k] =
                    p.HasKey(k) ? std::optional<std::string>(p.GetString(k)) : std::nullopt;
        }
        return s;
    }
    void Restore(eng::Prefs& p) const {
        for (const auto& [k, v] : strings) v ? p.SetString(k, *v) : p.DeleteKey(k);
        for (const auto& [k, v] : ints) v ? p.SetInt(k, *v) : p.DeleteKey(k);
        p.Save();
    }
};

}  // namespace

DPad* RemapButtons::Pad() {
    if (DPad* d = dpad.get()) return d;
    return world().FindObjectOfType<DPad>();
}

bool RemapButtons::PadGone() {
    if (padConnected) return !padConnected();
    auto* in = world().TryGet<eng::Input>();
    return !in || in->GetJoystickNames().empty();
}

void RemapButtons::ShowDebug(const std::string& text) {
    if (debugText)
        debugText(text);
    else
        eng::Log::Info(text);
}

void RemapButtons::StartRemapping() {
    StartRoutine(Remap());
}

eng::Routine RemapButtons::Remap() {
    unplugged_ = false;
    // Taken before any step, because the answers are saved at once and could not be undone
    // otherwise.
    const std::optional<RemapSnapshot> before =
        prefs ? std::optional<RemapSnapshot>(RemapSnapshot::Of(*prefs)) : std::nullopt;
    struct Step {
        bool axis;
        const char *name, *key, *second;
    };
    static constexpr Step kSteps[] = {
        {false, "Select", "ButtonA", "This button will be used to select things."},
        {false, "Cancel", "ButtonB", "This button will be used to cancel things."},
        {false, "Info", "ButtonX", "This button will show details of selected tiles."},
        {false, "Start", "ButtonStart", "This button will activate the gamepad controls."},
        {true, "Right", "HorizontalAxis", "HorizontalInvert"},
        {true, "Up", "VerticalAxis", "VerticalInvert"}};
    bool first = true;
    for (const Step& step : kSteps) {
        // The first step skips this test, since this sequence has not yet shown a prompt that
        // could have been closed.
        if (!first && MessageBox::Cancelled()) break;
        first = false;
        if (step.axis)
            co_await QueryAxis(step.name, step.key, step.second);
        else
            co_await QueryButton(step.name, step.key, step.second);
        if (unplugged_) break;
    }
    if (unplugged_ && before && prefs) {
        before->Restore(*prefs);
        eng::Log::Warn("Gamepad remapping: the pad was unplugged; the old mapping stays");
    }
    // Runs after a restore as well, so that the reader picks up what the store holds now.
    if (DPad* pad = Pad()) pad->Reload();
    MessageBox::HideText();
}

eng::Routine RemapButtons::QueryButton(std::string name, std::string internalName,
                                       std::string description) {
    DPad* pad = Pad();
    if (!pad) co_return;
    // The pad can be destroyed while the coroutine waits, so each pass resolves this handle anew
    // and keeps no raw pointer across a frame.
    auto padRef = pad->gameObject().GetRef<DPad>();
    pad->StartCapture();
    MessageBox::ShowText("Press " + name, description);
    std::optional<std::string> pressed;
    while (true) {
        DPad* p = padRef.get();
        if (!p || PadGone()) {
            unplugged_ = true;
            if (p) p->StopCapture();
            co_return;
        }
        pressed = p->GetFirstPressedButton();
        eng::Log::Debug("Pressed button: " + pressed.value_or(""));
        if (pressed) break;
        co_await eng::NextFrame{};
    }
    ShowDebug("Selected " + *pressed);
    if (prefs) {
        prefs->SetString(internalName, *pressed);
        prefs->Save();
    }
    if (DPad* p = padRef.get()) p->StopCapture();
    co_await eng::NextFrame{};
}

eng::Routine RemapButtons::QueryAxis(std::string name, std::string internalName,
                                     std::string internalInvert) {
    DPad* pad = Pad();
    if (!pad) co_return;
    auto padRef = pad->gameObject().GetRef<DPad>();
    MessageBox::ShowText("Press " + name, kAxisDescription);
    std::optional<std::string> used;
    while (true) {
        DPad* p = padRef.get();
        if (!p || PadGone()) {
            unplugged_ = true;
            co_return;
        }
        used = p->GetFirstUsedAxis();
        if (used || MessageBox::Cancelled()) break;
        co_await eng::NextFrame{};
    }
    // The loop also ends on a closed box, and then the old axis and its invert value stay stored.
    if (!MessageBox::Cancelled() && used) {
        ShowDebug("Selected " + *used);
        if (prefs) {
            prefs->SetString(internalName, *used);
            DPad* p = padRef.get();
            // A push to the right that reads -0.8 stores 1 here, and one that reads 0.8 stores 0;
            // a reader that has gone also gives 0.
            prefs->SetInt(internalInvert, p && p->GetLastAxisValue(*used) < 0 ? 1 : 0);
            prefs->Save();
        }
    }
    co_await eng::NextFrame{};
}

}  // namespace grusk
