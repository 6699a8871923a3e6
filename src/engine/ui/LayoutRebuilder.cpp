#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng::LayoutRebuilder {
namespace {

bool HasLayout(const GameObject& o) {
    auto* g = o.GetComponent<LayoutGroup>();
    auto* f = o.GetComponent<ContentSizeFitter>();
    return (g && g->enabled()) || (f && f->enabled());
}

void Pass(GameObject& o, int axis) {
    if (!o.activeInHierarchy()) return;
    if (auto* f = o.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout(axis);
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout(axis);
    for (Transform* c : o.transform().children()) Pass(c->gameObject(), axis);
}

void Rebuild(GameObject& root) {
    Pass(root, 0);
    Pass(root, 1);
}

}  // namespace

void RebuildAll(World& world) {
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isRootCanvas()) Rebuild(c->gameObject());
}

void ForceRebuildLayoutImmediate(RectTransform& rt) {
    // Start from the outermost ancestor still in the same chain of layout components,
    // since a new size of `rt` changes how its parent lays it out.
    GameObject* root = &rt.gameObject();
    while (GameObject* p = root->parent()) {
        if (!HasLayout(*p)) break;
        root = p;
    }
    Rebuild(*root);
}

}  // namespace eng::LayoutRebuilder
