/*
 * Assembles widgets as small trees of objects: a root with the main component, and children for
 * the background, labels, handles and masks. CreateRect makes the object for each element below a
 * canvas, and CreatePanel and CreateText add a graphic to it. Larger builders reuse these, place
 * the children with anchors and insets, and then hand references to them to the main component.
 * Colours, font size and row height come from the UiStyle, while other sizes are fixed here in
 * layout units.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng::ui {
namespace {

RectTransform& RectOf(GameObject& o) {
    // The object must already have a RectTransform, as everything made by CreateRect does; the
    // result is dereferenced without a check.
    return *RectTransform::Of(o);
}

// An invisible graphic that still takes the pointer, for widgets whose visible parts are
// smaller than the area that should react.
void AddHitArea(GameObject& o) {
    o.AddComponent<UiImage>().color = Color::Clear();
}

// Widgets tell layout groups their natural size, so a column of them needs no setup.
void Prefer(GameObject& o, Vec2 size) {
    auto& e = o.AddComponent<LayoutElement>();
    e.preferredWidth = size.x;
    e.preferredHeight = size.y;
}

GameObject& Sized(GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& o = CreateRect(parent, name);
    // Replaces the 160 x 40 that CreateRect sets.
    RectOf(o).SetSizeDelta(size);
    return o;
}

}  // namespace

Canvas& CreateCanvas(World& world, const std::string& name, Vec2 reference, float match,
                     int sortingOrder) {
    // A canvas is created without a parent, so it cannot go through CreateRect and gets its
    // RectTransform here.
    GameObject& o = world.CreateObject(name);
    o.AddComponent<RectTransform>();
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = o.AddComponent<CanvasScaler>();
    scaler.scaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = reference;
    scaler.matchWidthOrHeight = match;
    return canvas;
}

GameObject& CreateRect(GameObject& parent, const std::string& name) {
    GameObject& o = parent.world().CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta({160, 40});
    return o;
}

UiImage& CreatePanel(GameObject& parent, const std::string& name, const UiStyle& style,
                     Color color) {
    GameObject& o = CreateRect(parent, name);
    auto& img = o.AddComponent<UiImage>();
    img.sprite = style.panelSprite;
    // Slicing needs a sprite to cut up, so a style without one gets a simple image.
    img.type = style.panelSprite ? UiImage::Type::Sliced : UiImage::Type::Simple;
    img.color = color;
    return img;
}

void PlaceByAnchors(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    RectTransform& rt = RectOf(o);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetOffsetMin(offsetMin);
    rt.SetOffsetMax(offsetMax);
}

Text& CreateText(GameObject& parent, const std::string& name, const std::string& text,
                 const UiStyle& style, TextAnchor alignment) {
    GameObject& o = CreateRect(parent, name);
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.style.fontSize = style.fontSize;
    t.style.alignment = alignment;
    // Off by default in TextStyle but on for every text made here, so a long label is drawn
    // smaller, down to half the style's font size, before it runs past its box.
    t.style.shrinkToFit = true;
    t.color = style.text;
    return t;
}

Button& CreateButton(GameObject& parent, const std::string& name, const std::string& label,
                     const UiStyle& style) {
    UiImage& bg = CreatePanel(parent, name, style, style.control);
    // The background and the Button component share one object, so the panel is the widget's root
    // and not a child of it.
    GameObject& o = bg.gameObject();
    RectOf(o).SetSizeDelta({220, style.rowHeight});
    Prefer(o, {220, style.rowHeight});
    auto& b = o.AddComponent<Button>();
    b.colors = style.colors;
    Text& t = CreateText(o, "Label", label, style);
    // The insets are left and bottom, then right and top: in a button 220 wide the label gets 200.
    // They follow the button when a layout group resizes it.
    RectOf(t.gameObject()).Stretch({10, 4}, {10, 4});
    return b;
}

Toggle& CreateToggle(GameObject& parent, const std::string& name, const std::string& label,
                     const UiStyle& style) {
    GameObject& o = Sized(parent, name, {260, style.rowHeight});
    Prefer(o, {260, style.rowHeight});
    // Makes the whole row react, label included, since the Text itself lets the pointer through.
    AddHitArea(o);
    auto& tg = o.AddComponent<Toggle>();
    tg.colors = style.colors;
    UiImage& box = CreatePanel(o, "Background", style, style.control);
    auto& brt = RectOf(box.gameObject());
    // Anchor and pivot both lie at the middle of the left edge, so the box stays vertically
    // centred, 4 from the left, with 6 free above and below. It is sized from the style's row
    // height and does not grow with the toggle.
    brt.SetAnchors({0, 0.5f}, {0, 0.5f});
    brt.SetPivot({0, 0.5f});
    brt.SetSizeDelta({style.rowHeight - 12, style.rowHeight - 12});
    brt.SetAnchoredPosition({4, 0});
    UiImage& check = CreatePanel(box.gameObject(), "Checkmark", style, style.accent);
    RectOf(check.gameObject()).Stretch({7, 7}, {7, 7});
    check.raycastTarget = false;
    tg.targetGraphic = box.gameObject().ref();
    // This is the graphic Toggle::ShowGraphic enables and disables; the box around it stays
    // visible in both states.
    tg.graphic = check.gameObject().ref();
    Text& t = CreateText(o, "Label", label, style, TextAnchor::MiddleLeft);
    // The box ends at 4 + rowHeight - 12, so starting the label at rowHeight + 4 leaves a gap of
    // 12. Change these numbers together.
    RectOf(t.gameObject()).Stretch({style.rowHeight + 4, 0}, {0, 0});
    return tg;
}

Slider& CreateSlider(GameObject& parent, const std::string& name, const UiStyle& style) {
    GameObject& o = Sized(parent, name, {260, 36});
    Prefer(o, {260, 36});
    AddHitArea(o);
    auto& s = o.AddComponent<Slider>();
    s.colors = style.colors;
    UiImage& track = CreatePanel(o, "Background", style, style.track);
    // Insets of 11 above and below leave a bar 14 high in the 36 high slider. The fill area uses
    // the same insets so that the fill covers the track exactly.
    RectOf(track.gameObject()).Stretch({0, 11}, {0, 11});
    GameObject& fillArea = CreateRect(o, "Fill Area");
    RectOf(fillArea).Stretch({0, 11}, {0, 11});
    UiImage& fill = CreatePanel(fillArea, "Fill", style, style.accent);
    RectOf(fill.gameObject()).Stretch();
    GameObject& handleArea = CreateRect(o, "Handle Slide Area");
    // The inset of 14 is half the handle's width of 28, so a handle centred on either end of this
    // area stays inside the slider. At a width of 260 it travels 232.
    RectOf(handleArea).Stretch({14, 0}, {14, 0});
    UiImage& handle = CreatePanel(handleArea, "Handle", style, style.control);
    RectOf(handle.gameObject()).SetSizeDelta({28, 0});
    s.fillRect = fill.gameObject().ref();
    s.handleRect = handle.gameObject().ref();
    s.targetGraphic = handle.gameObject().ref();
    // Comes after the rect references are assigned, and calls no listeners.
    s.SetValueWithoutNotify(0);
    return s;
}

Scrollbar& CreateScrollbar(GameObject& parent, const std::string& name, bool vertical,
                           const UiStyle& style) {
    UiImage& track = CreatePanel(parent, name, style, style.track);
    GameObject& o = track.gameObject();
    RectOf(o).SetSizeDelta(vertical ? Vec2{20, 200} : Vec2{200, 20});
    auto& bar = o.AddComponent<Scrollbar>();
    bar.colors = style.colors;
    bar.direction =
        vertical ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight;
    GameObject& area = CreateRect(o, "Sliding Area");
    // Leaves a margin of 2 around the handle, so it is 16 thick in a bar of 20.
    RectOf(area).Stretch({2, 2}, {2, 2});
    UiImage& handle = CreatePanel(area, "Handle", style, style.control);
    RectOf(handle.gameObject()).SetSizeDelta({0, 0});
    bar.handleRect = handle.gameObject().ref();
    bar.targetGraphic = handle.gameObject().ref();
    // The value 1 is the far end of the direction: the top of a vertical bar, where a scroll view
    // begins, and the right end of a horizontal one.
    bar.SetValueWithoutNotify(1);
    return bar;
}

ScrollRect& CreateScrollView(GameObject& parent, const std::string& name, const UiStyle& style) {
    UiImage& bg = CreatePanel(parent, name, style, style.panel);
    GameObject& o = bg.gameObject();
    RectOf(o).SetSizeDelta({420, 320});
    auto& scroll = o.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    GameObject& viewport = CreateRect(o, "Viewport");
    // The right inset of 28 makes room for the scrollbar: 4 to the edge, 20 for the bar and 4
    // between bar and viewport. Of the initial width of 420 the viewport keeps 388.
    RectOf(viewport).Stretch({4, 4}, {28, 4});
    viewport.AddComponent<RectMask2D>();
    GameObject& content = CreateRect(viewport, "Content");
    auto& crt = RectOf(content);
    // Anchored along the viewport's top edge with the pivot there too, so the content is as wide
    // as the viewport and grows downwards as rows are added.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 0});
    crt.SetAnchoredPosition({0, 0});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.childControlWidth = true;
    column.childControlHeight = true;
    // Rows keep their preferred height, which the widgets here report through Prefer, instead of
    // being stretched to fill spare space.
    column.childForceExpandHeight = false;
    column.spacing = 6;
    column.padding = {6, 6, 6, 6};
    // Sets the content's height from its column, overriding the zero given above. Three rows of 40
    // need 3 * 40 + 2 * 6 spacing + 2 * 6 padding = 144.
    content.AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Scrollbar& bar = CreateScrollbar(o, "Scrollbar Vertical", true, style);
    auto& brt = RectOf(bar.gameObject());
    brt.SetAnchors({1, 0}, {1, 1});
    brt.SetPivot({1, 0.5f});
    // The height is relative to the stretched anchors: -8 leaves 4 free at the top and the bottom,
    // so the bar is 312 high in a view of 320.
    brt.SetSizeDelta({20, -8});
    brt.SetAnchoredPosition({-4, 0});
    scroll.viewport = viewport.ref();
    scroll.content = content.ref();
    scroll.SetVerticalScrollbar(&bar);
    return scroll;
}

GameObject& ContentOf(ScrollRect& scroll) {
    // Needs a scroll view whose content is set and still exists, as CreateScrollView leaves it.
    return *scroll.content.get();
}

Dropdown& CreateDropdown(GameObject& parent, const std::string& name,
                         const std::vector<std::string>& options, const UiStyle& style) {
    UiImage& bg = CreatePanel(parent, name, style, style.control);
    GameObject& o = bg.gameObject();
    RectOf(o).SetSizeDelta({260, style.rowHeight});
    Prefer(o, {260, style.rowHeight});
    auto& dd = o.AddComponent<Dropdown>();
    dd.colors = style.colors;
    dd.style = style;
    Text& caption = CreateText(o, "Label", "", style, TextAnchor::MiddleLeft);
    // The right inset of 40 keeps the caption clear of the arrow, which takes a strip 36 wide at
    // the right edge, with 4 between them.
    RectOf(caption.gameObject()).Stretch({14, 2}, {40, 2});
    Text& arrow = CreateText(o, "Arrow", "v", style, TextAnchor::MiddleCenter);
    auto& art = RectOf(arrow.gameObject());
    art.SetAnchors({1, 0}, {1, 1});
    art.SetPivot({1, 0.5f});
    art.SetSizeDelta({36, 0});
    art.SetAnchoredPosition({0, 0});
    dd.captionText = caption.gameObject().ref();
    dd.options = options;
    // Must follow the caption and the options: the caption is created empty and takes its text
    // from them here.
    dd.RefreshShownValue();
    return dd;
}

InputField& CreateInputField(GameObject& parent, const std::string& name,
                             const std::string& placeholder, const UiStyle& style) {
    UiImage& bg = CreatePanel(parent, name, style, style.track);
    GameObject& o = bg.gameObject();
    RectOf(o).SetSizeDelta({320, style.rowHeight});
    Prefer(o, {320, style.rowHeight});
    auto& field = o.AddComponent<InputField>();
    field.colors = style.colors;
    GameObject& area = CreateRect(o, "Text Area");
    RectOf(area).Stretch({14, 4}, {14, 4});
    // Cuts off text that reaches past the padded area, so it does not run over the field's border.
    area.AddComponent<RectMask2D>();
    Text& hint = CreateText(area, "Placeholder", placeholder, style, TextAnchor::MiddleLeft);
    hint.color = style.placeholderText;
    RectOf(hint.gameObject()).Stretch();
    Text& text = CreateText(area, "Text", "", style, TextAnchor::MiddleLeft);
    // The typed text fills the same rect as the placeholder, with the same alignment and font
    // size, so both begin at the same spot.
    RectOf(text.gameObject()).Stretch();
    field.textComponent = text.gameObject().ref();
    field.placeholder = hint.gameObject().ref();
    // Starts the field empty once both text references are in place, without notifying listeners.
    field.SetTextWithoutNotify("");
    return field;
}

}  // namespace eng::ui
