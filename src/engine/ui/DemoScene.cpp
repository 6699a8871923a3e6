/*
 * Builds a test screen in one pass: a backdrop, a title, a status line, a column of controls, a
 * scroll view of 40 rows and a dialog that starts switched off. The callbacks report to the status
 * line through a small functor that is copied into them. They run long after the function has
 * returned, so they capture handles and copied strings rather than references to its locals. The
 * dialog is opened and closed by switching its object on and off, and it is never rebuilt.
 */
#include "engine/ui/DemoScene.h"

#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng::ui {
namespace {

// Dereferences without a check, so the object must already carry a RectTransform.
RectTransform& DemoRect(Component& c) {
    return *RectTransform::Of(c.gameObject());
}
RectTransform& DemoRect(GameObject& o) {
    return *RectTransform::Of(o);
}

// Both anchors sit on one point, so `size` is the full size and `pos` the offset of the pivot from
// that point. With anchor and pivot {1, 1} and position {-60, -96}, the top right corner lies 60
// left of and 96 below the parent's top right corner.
void Place(RectTransform& rt, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos) {
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
}

// Writes into the status line; the line is looked up by handle so a callback never holds
// a dangling pointer.
struct Status {
    Ref<Text> line;
    void operator()(const std::string& s) const {
        // Once the Text is gone the handle gives null and the message is dropped.
        if (Text* t = line.get()) t->text = s;
    }
};

}  // namespace

void BuildDemoScene(World& world) {
    EventSystem& events = Install(world);
    UiStyle style = UiStyle::Default();

    Canvas& canvas = CreateCanvas(world, "UI Demo Canvas", {1280, 720}, 0.5f);
    GameObject& root = canvas.gameObject();
    UiImage& backdrop = CreatePanel(root, "Backdrop", style, Color(0.06f, 0.07f, 0.09f, 1));
    backdrop.sprite = nullptr;
    backdrop.type = UiImage::Type::Simple;
    DemoRect(backdrop).Stretch();

    Text& title = CreateText(root, "Title", "<b>Interface test</b>", style, TextAnchor::MiddleLeft);
    title.style.fontSize = 40;
    Place(DemoRect(title), {0, 1}, {0, 1}, {800, 60}, {60, -24});

    Text& status = CreateText(root, "Status", "Mouse, keys or pad", style, TextAnchor::MiddleLeft);
    status.color = style.accent;
    Place(DemoRect(status), {0, 0}, {0, 0}, {1160, 44}, {60, 24});
    // Copied into each callback that reports something; the copies share the handle, not the local
    // reference `status`.
    Status say{status.gameObject().GetRef<Text>()};

    // Left column: the single controls, laid out by a vertical group.
    UiImage& panel = CreatePanel(root, "Controls", style, style.panel);
    Place(DemoRect(panel), {0, 1}, {0, 1}, {560, 560}, {60, -96});
    auto& column = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    column.padding = {20, 20, 20, 20};
    column.spacing = 12;
    column.childControlWidth = true;
    column.childControlHeight = true;
    column.childForceExpandHeight = false;

    Button& play = CreateButton(panel.gameObject(), "Play", "Play", style);
    play.onClick.AddListener([say] { say("Play clicked"); });
    Button& dialogButton = CreateButton(panel.gameObject(), "Open dialog", "Open dialog", style);
    Button& off = CreateButton(panel.gameObject(), "Disabled", "Disabled button", style);
    off.SetInteractable(false);

    Toggle& music = CreateToggle(panel.gameObject(), "Music", "Music", style);
    // The starting state is set without notification and before the listener is added, so building
    // the screen leaves the opening status text in place. The slider below does the same.
    music.SetIsOnWithoutNotify(true);
    music.onValueChanged.AddListener([say](bool on) { say(on ? "Music on" : "Music off"); });

    Slider& volume = CreateSlider(panel.gameObject(), "Volume", style);
    volume.SetValueWithoutNotify(0.6f);
    volume.onValueChanged.AddListener([say](float v) {
        char buf[48];
        // Output is cut to the buffer's 48 bytes, terminator included, whatever the value.
        std::snprintf(buf, sizeof buf, "Volume %.2f", static_cast<double>(v));
        say(buf);
    });

    Dropdown& size =
        CreateDropdown(panel.gameObject(), "Board size",
                       {"Small board", "Medium board", "Large board", "Huge board"}, style);
    // Dropdown clamps the index to its options before it notifies, so it can be used directly
    // here. The texts are read through the handle when a choice is made, not copied now.
    size.onValueChanged.AddListener([say, ref = size.gameObject().GetRef<Dropdown>()](int v) {
        if (Dropdown* d = ref.get()) say("Chose " + d->options[static_cast<size_t>(v)]);
    });

    InputField& name = CreateInputField(panel.gameObject(), "Name", "Your name", style);
    name.characterLimit = 16;
    name.onSubmit.AddListener([say](const std::string& t) { say("Hello, " + t); });
    InputField& password = CreateInputField(panel.gameObject(), "Password", "Password", style);
    password.contentType = InputField::ContentType::Password;
    // Shows the length and not the text; size() counts bytes rather than characters, hence the
    // wording.
    password.onSubmit.AddListener(
        [say](const std::string& t) { say("Password of " + std::to_string(t.size()) + " bytes"); });

    // Right: a long scroll view.
    ScrollRect& scroll = CreateScrollView(root, "Rows", style);
    Place(DemoRect(scroll), {1, 1}, {1, 1}, {540, 560}, {-60, -96});
    for (int i = 1; i <= 40; ++i) {
        // This string ends with each pass of the loop, so the click callback keeps its own copy.
        std::string label = "Row " + std::to_string(i);
        Button& row = CreateButton(ContentOf(scroll), label, label, style);
        row.onClick.AddListener([say, label] { say(label + " clicked"); });
    }

    // A modal dialog, closed by its buttons or by cancel.
    GameObject& dialog = CreateRect(root, "Dialog");
    // Switched off before the UiScreen and the contents are added, so the dialog does not open
    // half built.
    dialog.SetActive(false);
    DemoRect(dialog).Stretch();
    // No click handler is added to the shade, so a click beside the box does not close the dialog,
    // unlike the backdrop of a dropdown's list.
    auto& shade = dialog.AddComponent<UiImage>();
    shade.color = Color(0, 0, 0, 0.6f);
    auto& screen = dialog.AddComponent<UiScreen>();
    ObjectRef dialogRef = dialog.ref();
    // Shared by OK, Cancel and the cancel action. It deactivates the object instead of destroying
    // it, so the dialog can be opened again.
    auto close = [dialogRef, say](const char* what) {
        if (GameObject* d = dialogRef.get()) d->SetActive(false);
        say(what);
    };
    screen.onCancel = [close] { close("Dialog cancelled"); };
    UiImage& box = CreatePanel(dialog, "Box", style, style.panel);
    Place(DemoRect(box), {0.5f, 0.5f}, {0.5f, 0.5f}, {520, 260}, {0, 0});
    Text& message =
        CreateText(box.gameObject(), "Message", "A modal dialog: nothing behind it reacts.", style);
    Place(DemoRect(message), {0.5f, 1}, {0.5f, 1}, {480, 120}, {0, -20});
    Button& ok = CreateButton(box.gameObject(), "OK", "OK", style);
    // Both buttons are anchored at the bottom centre. OK has its pivot at its lower right and
    // spans -210 to -10, Cancel has its pivot at its lower left and spans 10 to 210, which leaves
    // a gap of 20.
    Place(DemoRect(ok), {0.5f, 0}, {1, 0}, {200, 48}, {-10, 24});
    ok.onClick.AddListener([close] { close("Dialog confirmed"); });
    Button& cancel = CreateButton(box.gameObject(), "Cancel", "Cancel", style);
    Place(DemoRect(cancel), {0.5f, 0}, {0, 0}, {200, 48}, {10, 24});
    cancel.onClick.AddListener([close] { close("Dialog cancelled"); });
    // EventSystem::OpenScreen selects this when a modal screen opens, so submit works on OK
    // without a move first.
    screen.firstSelected = ok.gameObject().ref();
    dialogButton.onClick.AddListener([dialogRef] {
        if (GameObject* d = dialogRef.get()) d->SetActive(true);
    });

    // SetSelected acts once, now; firstSelected is what the event system tries first when a later
    // move finds nothing selected.
    events.firstSelected = play.gameObject().ref();
    events.SetSelected(&play.gameObject());
}

}  // namespace eng::ui
