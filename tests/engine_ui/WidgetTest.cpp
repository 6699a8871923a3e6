/*
 * Drives finished widgets the way a player would, through simulated mouse, key and text frames,
 * and checks their values, notifications and the selection afterwards. The fixture helpers turn
 * each action into one or more frames for the event system, while world.Step(0) advances the world
 * where a test waits for layout or closing to settle. Widgets come from the ui::Create functions
 * and are then moved to a known screen position, because clicks are given in screen pixels.
 */
#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"

namespace eng::test {
namespace {

class Widgets : public UiFixture {
  protected:
    UiStyle style;  // plain rectangles: no texture needed
    RectTransform& RectOf(Component& c) { return *RectTransform::Of(c.gameObject()); }
    // Pins the widget by its lower left corner, so that x and y are screen pixels on the unscaled
    // canvas. The size delta the factory chose is left alone.
    void PutAt(Component& c, float x, float y) {
        auto& rt = RectOf(c);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({x, y});
    }
};

TEST_F(Widgets, ATextTooLongForItsBoxIsDrawnSmallerDownToHalfItsSize) {
    // The stand-in measure: a character half the size wide, a line 1.2 sizes high.
    struct Case {
        const char* text;
        bool shrink;
        float drawn;
    } cases[] = {
        {"abcdefghij", true, 20},                                // fits as it is
        {"abcdefghijabcdefghij", true, 10},                      // twice too long
        {"abcdefghijabcdefghijabcdefghijabcdefghij", true, 10},  // no smaller than half
        {"abcdefghijabcdefghij", false, 20},                     // not asked to fit
    };
    // At size 20 a character is 10 wide, so ten fill the 100 wide box exactly. Twenty need 200 and
    // drop to size 10; forty would need size 5 but stop at 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& t = Place("Text", 0, 0, 100, 30).AddComponent<Text>();
        t.text = c.text;
        t.style.fontSize = 20;
        t.style.wrap = false;
        t.style.shrinkToFit = c.shrink;
        EXPECT_NEAR(t.DrawnStyle().fontSize, c.drawn, 0.1f);
        EXPECT_EQ(t.style.fontSize, 20) << "its own size stays";
        // The drawn size is worked out from the current text and never written back to the style,
        // so an earlier shrink leaves no trace.
        t.text = "abc";
        EXPECT_EQ(t.DrawnStyle().fontSize, 20) << "a shorter text takes the full size again";
    }
}

TEST_F(Widgets, SliderFollowsPressAndDragAlongItsTrack) {
    Slider& s = ui::CreateSlider(canvas->gameObject(), "Slider", style);
    PutAt(s, 100, 100);  // 260 wide; the handle area is inset 14 on each side
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The handle area runs from 114 to 346. A press at 58 / 232 sets 0.25 and a drag to 174 / 232
    // sets 0.75.
    Press({114 + 58, 118});  // a quarter of the 232 wide area
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    MoveMouse({114 + 174, 118});  // dragged on at once, no threshold
    EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
    MoveMouse({900, 118});  // past the end: clamped
    Release({900, 118});
    EXPECT_FLOAT_EQ(s.value(), 1);
    // One notification each for the press and the two moves; releasing at the same spot adds none.
    EXPECT_EQ(seen.size(), 3u);
    // The handle sits at the value.
    Rect handle = RectTransform::Of(*s.handleRect.get())->worldRect();
    EXPECT_NEAR(handle.center().x, 114 + 232, 1e-3f);
}

TEST_F(Widgets, SliderStepsWithKeysAlongItsAxisAndNavigatesAcross) {
    Slider& s = ui::CreateSlider(canvas->gameObject(), "Slider", style);
    PutAt(s, 100, 300);
    Button& below = MakeButton("Below", 100, 100, 260, 40);
    // The range comes before the value: the slider's default range ends at 1, as the drag test
    // shows, and values are clamped to the range.
    s.SetRange(0, 10);
    s.wholeNumbers = true;
    s.SetValue(5);
    events->SetSelected(&s.gameObject());
    Navigate({1, 0});
    EXPECT_FLOAT_EQ(s.value(), 6);
    Navigate({-1, 0});
    Navigate({-1, 0});
    EXPECT_FLOAT_EQ(s.value(), 4);
    // Down is across a horizontal slider, so it moves the selection to the button below and leaves
    // the value alone.
    Navigate({0, -1});
    EXPECT_EQ(selected(), &below.gameObject());
    EXPECT_FLOAT_EQ(s.value(), 4);
    s.SetValueWithoutNotify(99);
    EXPECT_FLOAT_EQ(s.value(), 10);
}

// Adds one input field at (100, 100). The base class is built first, so the canvas and style
// already exist when the field is created.
class TextEntry : public Widgets {
  protected:
    TextEntry() : field(&ui::CreateInputField(canvas->gameObject(), "Field", "hint", style)) {
        PutAt(*field, 100, 100);
    }
    // Sends text and keys together in a single frame, keeping the mouse where it was.
    void Type(const std::string& text, std::vector<UiKey> keys = {}) {
        UiInputFrame f = Frame();
        f.text = text;
        f.keys = std::move(keys);
        Process(f);
    }
    // Reads the text component that is drawn, which can differ from the field's own text, as with
    // a password.
    std::string Shown() const { return field->textComponent->GetComponent<Text>()->text; }
    InputField* field;
};

TEST_F(TextEntry, PasswordFieldShowsOnlyTheMask) {
    field->contentType = InputField::ContentType::Password;
    Click({150, 120});
    ASSERT_TRUE(field->isFocused());
    Type("s3cr\xC3\xA9t");  // six characters, one of them two bytes
    EXPECT_EQ(field->text(), "s3cr\xC3\xA9t");
    // The mask counts characters, not bytes: seven bytes of UTF-8 give six stars.
    EXPECT_EQ(Shown(), "******");
    EXPECT_EQ(field->displayText(), "******");
}

TEST_F(TextEntry, TypingEditsAtTheCaretWithinTheLimit) {
    field->characterLimit = 5;
    std::string submitted;
    field->onSubmit.AddListener([&](const std::string& t) { submitted = t; });
    events->SetSelected(&field->gameObject());
    Submit();  // starts editing
    ASSERT_TRUE(field->isFocused());
    Type("abcdefg");
    EXPECT_EQ(field->text(), "abcde");
    // The keys act in order. The caret goes from 5 to 3, then Backspace removes the "c" before it
    // and leaves the caret at 2, where the next text goes in.
    Type("", {UiKey::Left, UiKey::Left, UiKey::Backspace});
    EXPECT_EQ(field->text(), "abde");
    EXPECT_EQ(field->caretPosition(), 2);
    Type("X\n");  // the newline is no text of a one-line field
    EXPECT_EQ(field->text(), "abXde");
    Navigate({1, 0});  // while typing, moves do not leave the field
    EXPECT_EQ(selected(), &field->gameObject());
    Type("", {UiKey::Return});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submitted, "abXde");
}

TEST_F(TextEntry, EscapeRestoresTheTextEditingStartedWith) {
    // The text is set before the click starts editing, so this is what Escape has to bring back.
    field->SetText("keep");
    Click({150, 120});
    Type("xyz");
    Type("", {UiKey::Escape});
    EXPECT_EQ(field->text(), "keep");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(TextEntry, NumberFieldsAcceptOnlyNumbers) {
    field->contentType = InputField::ContentType::IntegerNumber;
    // The content type is set first because SetText filters by it. A minus is kept at the front
    // only, so the "a" and the later minus are dropped.
    field->SetText("-12a3-4");
    EXPECT_EQ(field->text(), "-1234");
    field->contentType = InputField::ContentType::DecimalNumber;
    // The second decimal point is dropped, but the digit after it stays.
    field->SetText("1.5.2");
    EXPECT_EQ(field->text(), "1.52");
}

TEST_F(Widgets, ToggleGroupKeepsExactlyOneOn) {
    GameObject& g = Place("Group", 0, 0, 10, 10);
    auto& group = g.AddComponent<ToggleGroup>();
    Toggle& a = ui::CreateToggle(canvas->gameObject(), "A", "a", style);
    Toggle& b = ui::CreateToggle(canvas->gameObject(), "B", "b", style);
    PutAt(a, 0, 100);
    PutAt(b, 0, 200);
    a.SetGroup(&group);
    b.SetGroup(&group);
    a.SetIsOn(true);
    Click({20, 220});
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    Click({20, 220});  // the one that is on stays on
    EXPECT_TRUE(b.isOn());
    int notified = 0;
    a.onValueChanged.AddListener([&](bool) { ++notified; });
    // Leaving out the notification does not leave out the group: the other toggle still goes off.
    a.SetIsOnWithoutNotify(true);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(b.isOn());
}

TEST_F(Widgets, ScrollViewScrollsByWheelAndScrollbarAndRevealsTheSelection) {
    ScrollRect& scroll = ui::CreateScrollView(canvas->gameObject(), "Scroll", style);
    PutAt(scroll, 100, 100);  // 420 x 320; the viewport is 312 high
    scroll.movementType = ScrollRect::MovementType::Clamped;
    std::vector<Button*> rows;
    for (int i = 0; i < 20; ++i) {
        Button& row = ui::CreateButton(ui::ContentOf(scroll), "Row" + std::to_string(i), "", style);
        rows.push_back(&row);
    }
    // The rows have just been added, so a world step and an input frame run before the scroll
    // position is read.
    world.Step(0);
    Process(Frame());
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f);  // at the top

    UiInputFrame f = Frame();
    f.mousePosition = {300, 250};
    f.scrollDelta = {0, -1};  // wheel towards the player: further down the list
    Process(f);
    EXPECT_LT(scroll.verticalNormalizedPosition(), 1);

    auto* bar = scroll.gameObject().GetComponentInChildren<Scrollbar>();
    // The bar and the scroll view share one scale, 1 at the top and 0 at the bottom, and the view
    // follows at once.
    bar->SetValue(0);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4f);

    // Back to the top, so that the last row is out of view and selecting it has to scroll.
    bar->SetValue(1);
    events->SetSelected(&rows.back()->gameObject());
    world.Step(0);
    Rect view = RectTransform::Of(*scroll.viewport.get())->worldRect();
    Rect last = RectOf(*rows.back()).worldRect();
    EXPECT_GE(last.yMin(), view.yMin() - 0.01f);
    EXPECT_LE(last.yMax(), view.yMax() + 0.01f);
}

TEST_F(Widgets, DropdownListIsAModalChoiceThatCancelCloses) {
    Dropdown& dd =
        ui::CreateDropdown(canvas->gameObject(), "Dropdown", {"one", "two", "three"}, style);
    PutAt(dd, 100, 400);
    int clicksBehind = 0;
    // Covers the point clicked below, so its counter shows whether a click gets through the open
    // list.
    MakeButton("Behind", 500, 100, 100, 100, &clicksBehind);
    std::vector<int> values;
    dd.onValueChanged.AddListener([&](int v) { values.push_back(v); });
    events->SetSelected(&dd.gameObject());
    Submit();
    ASSERT_TRUE(dd.isExpanded());
    EXPECT_EQ(selected()->name(), "Item 0");  // the current option
    Click({550, 150});                        // outside the list: closes, reaches nothing behind
    EXPECT_EQ(clicksBehind, 0);
    world.Step(0);
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(selected(), &dd.gameObject());

    Submit();
    world.Step(0);
    // Opening selects the current option, Item 0, so two steps down reach Item 2.
    Navigate({0, -1});
    Navigate({0, -1});
    EXPECT_EQ(selected()->name(), "Item 2");
    Submit();
    EXPECT_EQ(dd.value(), 2);
    // One entry only: the list closed by the outside click reported no value.
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(dd.captionText->GetComponent<Text>()->text, "three");

    world.Step(0);
    Submit();
    // Cancel closes the list without waiting for a world step and keeps the earlier choice.
    Cancel();
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(dd.value(), 2);
}

}  // namespace
}  // namespace eng::test
