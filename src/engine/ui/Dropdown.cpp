/*
 * Keeps an index into the option texts and shows them on demand in a temporary layer under the
 * root canvas. Show builds that layer anew each time and Hide destroys it; list_ links the two and
 * also tells whether the list is open. A chosen row calls SetValue and then Hide. Value changes go
 * through Set, which updates the caption before it notifies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"

namespace eng {

uint32_t Dropdown::handledEvents() const {
    return Selectable::handledEvents() | ui_event::PointerClick | ui_event::Submit |
           ui_event::Cancel;
}

// Out-of-range indices are clamped: with 4 options, 9 becomes 3 and -1 becomes 0. Without options
// the value falls back to 0 and nobody is notified.
void Dropdown::Set(int v, bool notify) {
    if (options.empty()) {
        value_ = 0;
        RefreshShownValue();
        return;
    }
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    // Comes last so that listeners find the value and caption already updated; setting the current
    // value again stays silent.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    GameObject* o = captionText.get();
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    if (!t) return;
    // `options` is public and may have been shortened since the value was set, in which case the
    // caption is emptied.
    bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
    t->text = valid ? options[static_cast<size_t>(value_)] : std::string();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) Show();
}
void Dropdown::OnSubmit() {
    Show();
}
void Dropdown::OnCancel() {
    Hide();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // Closes the list first, since the layer hangs under the root canvas and would not go away
    // with the dropdown.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable() || options.empty()) return;
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!canvas) return;
    Canvas& root = canvas->rootCanvas();
    // The layer's callbacks hold this handle because the dropdown can be destroyed while its list
    // exists.
    Ref<Dropdown> self = RefAs<Dropdown>();

    // The list: a full-screen modal layer above everything on the canvas; a click on its
    // transparent backdrop closes it. Built inactive so it opens complete.
    GameObject& layer = ui::CreateRect(root.gameObject(), "Dropdown List");
    layer.SetActive(false);
    RectTransform::Of(layer)->Stretch();
    auto& sub = layer.AddComponent<Canvas>();
    sub.overrideSorting = true;
    // The event system draws higher orders later and hits them first, so the offset puts the list
    // in front of the root canvas's own graphics.
    sub.sortingOrder = root.sortingOrder + 30000;
    auto& screen = layer.AddComponent<UiScreen>();
    screen.onCancel = [self] {
        if (Dropdown* d = self.get()) d->Hide();
    };
    layer.AddComponent<UiImage>().color = Color::Clear();
    layer.AddComponent<Button>().onClick.AddListener([self] {
        if (Dropdown* d = self.get()) d->Hide();
    });

    // Place the panel under the dropdown (above it when there is no room below).
    int rows = std::min(static_cast<int>(options.size()), std::max(1, maxVisibleRows));
    float rowH = style.rowHeight, spacing = 6;
    Vec2 mySize = rectTransform().size();
    // Rows with their spacing, the column's padding (6 + 6) and the viewport's inset (4 + 4).
    float panelH = rows * (rowH + spacing) - spacing + 20;
    auto corners = rectTransform().GetWorldCorners();
    // The dropdown and the layer have different parents, so the corners go through world space
    // into the layer's space, where its rect is measured too.
    Vec2 below = layer.transform().InverseTransformPoint(corners[0]);
    Vec2 above = layer.transform().InverseTransformPoint(corners[1]);
    Rect layerRect = RectTransform::Of(layer)->rect();
    // With 6 rows of height 40 the panel is 6 * 46 - 6 + 20 = 290 high, so it opens downwards only
    // if the dropdown's lower edge is at least 290 above the layer's bottom.
    bool fitsBelow = below.y - panelH >= layerRect.yMin();

    ScrollRect& scroll = ui::CreateScrollView(layer, "Panel", style);
    auto& prt = *RectTransform::Of(scroll.gameObject());
    // The pivot is the panel's top left when it opens down and its bottom left when it opens up,
    // so the panel grows away from the dropdown.
    prt.SetPivot({0, fitsBelow ? 1.0f : 0.0f});
    prt.SetSizeDelta({mySize.x, panelH});
    prt.SetAnchoredPosition(fitsBelow ? below : above);
    scroll.movementType = ScrollRect::MovementType::Clamped;
    GameObject& content = ui::ContentOf(scroll);
    if (static_cast<int>(options.size()) <= rows)
        if (auto* bar = scroll.gameObject().GetComponentInChildren<Scrollbar>(true))
            bar->gameObject().SetActive(false);

    GameObject* current = nullptr;
    for (size_t i = 0; i < options.size(); ++i) {
        Button& row = ui::CreateButton(content, "Item " + std::to_string(i), options[i], style);
        row.gameObject().GetComponent<LayoutElement>()->preferredHeight = rowH;
        if (auto* label = row.gameObject().GetComponentInChildren<Text>(true))
            label->style.alignment = TextAnchor::MiddleLeft;
        int index = static_cast<int>(i);
        if (index == value_) {
            row.gameObject().GetComponent<UiImage>()->color = style.accent;
            current = &row.gameObject();
        }
        // The value is set before the list closes, so listeners run while it is still open.
        row.onClick.AddListener([self, index] {
            if (Dropdown* d = self.get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
    }
    screen.firstSelected = current ? current->ref() : ObjectRef();
    // Stored before activation, so a Hide called while the layer opens can already find it.
    list_ = layer.ref();
    layer.SetActive(true);
}

void Dropdown::Hide() {
    GameObject* layer = list_.get();
    // Cleared before the layer is switched off, so a nested Hide finds nothing left to close.
    list_ = {};
    if (!layer) return;
    layer->SetActive(false);  // closes its screen now; the selection returns here
    world().Destroy(layer);
}

}  // namespace eng
