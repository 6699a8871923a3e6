/*
 * Fills, places and toggles a single box. Showing a text first picks the width, offset and
 * horizontal margin by its length, then places the box with them; after that Update repeats only
 * the placing while the box is active. Without a box, showing and hiding do nothing.
 */
#include "shell/menus/ToolTipManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace grusk {

namespace {

// Counts UTF-8 characters rather than bytes by skipping continuation bytes (binary 10xxxxxx), so a
// two-byte "é" counts once and accented texts do not reach the big layout early.
size_t CharacterCount(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

bool ToolTipManager::isShowing() const {
    eng::GameObject* box = ToolTip.get();
    return box && box->activeSelf();
}

void ToolTipManager::ShowToolTip(const std::string& text) {
    eng::GameObject* box = ToolTip.get();
    if (!box) return;
    const bool big = CharacterCount(text) > static_cast<size_t>(sizeThreshold);
    if (eng::RectTransform* rt = eng::RectTransform::Of(*box))
        rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                      big ? BigSize : SmallSize);
    Offset = big ? BigOffset : SmallOffset;
    DiffX = big ? BigDiffX : SmallDiffX;
    if (eng::Text* t = ToolTipText.get()) t->text = text;
    // Needs Offset and DiffX from above, and runs before activation so the box does not appear at
    // its previous place.
    UpdatePosition();
    box->SetActive(true);
}

void ToolTipManager::HideToolTip() {
    if (eng::GameObject* box = ToolTip.get()) box->SetActive(false);
}

eng::Vec2 ToolTipManager::Pointer() const {
    if (pointerPosition) return pointerPosition();
    if (auto* input = world().TryGet<eng::Input>()) return input->mousePosition();
    return {};
}

void ToolTipManager::UpdatePosition() {
    eng::GameObject* box = ToolTip.get();
    eng::Canvas* c = canvas.get();
    if (!box || !c) return;
    const float s = c->scaleFactor();
    // The canvas's pixel rectangle.
    const eng::Vec2 size = c->rectTransform().size() * s;
    const float W = size.x, H = size.y;
    eng::Vec2 p = c->transform().InverseTransformPoint(c->ScreenToWorld(Pointer())) * s;
    float x = p.x + Offset.x * s;
    float y = p.y + Offset.y * s;
    // The limits are measured from the canvas centre in pixels. With W = 1920, s = 1 and DiffX =
    // 260 they are -700 and 700, so a pointer at 600 plus the offset 300 gives 900, held at 700.
    const float minX = DiffX * s - W / 2, maxX = W / 2 - DiffX * s;
    const float minY = DiffY * s - H / 2, maxY = H / 2 - DiffY * s;
    if (x < minX)
        x = minX;
    else if (x > maxX)
        x = maxX;
    if (y < minY)
        y = minY;
    else if (y > maxY)
        y = maxY;
    const float z = transform().localPosition().z;
    // Dividing by the scale turns pixels back into canvas units; the depth comes from the
    // manager's own object.
    box->transform().SetLocalPosition({x / s, y / s, z});
}

void ToolTipManager::Update() {
    if (isShowing()) UpdatePosition();
}

}  // namespace grusk
