#include "scene/PoolingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "scene/TileView.h"

namespace grusk {

eng::GameObject* PoolingManager::Instantiate(const Prefab* prefab, eng::Vec3 position,
                                             eng::GameObject* parent, bool* reused) {
    if (!prefab) return nullptr;
    eng::GameObject* go = GetPooledObject(prefab);
    if (reused) *reused = go != nullptr;
    if (go) {
        // Whatever the last animation left running or changed is undone first.
        eng::Tweens::Of(world()).KillTweensOf(go->ref(), false);
        prefab->ApplyLooksTo(*go);
        if (auto* r = go->GetComponent<eng::SpriteRenderer>()) r->SetColor(eng::Color::White());
        go->SetParent(parent, false);
        go->transform().SetPosition(position);
        // A shake cut short may have left it tilted about x or y too.
        go->transform().SetLocalEulerAngles({0, 0, 0});
        go->transform().SetRotation(0);
        if (auto* v = go->GetComponent<TileView>()) {
            v->ResetLooks();
            v->shape.reset();
        }
    } else {
        go = &prefab->Make(world(), position, parent);
    }
    if (CreatedObjectToPrefab.size() > 512) ForgetEnded();
    CreatedObjectToPrefab[Key(go->id())] = prefab;
    return go;
}

void PoolingManager::Destroy(eng::GameObject* object) {
    if (!object || object->isDestroyed()) return;
    auto it = CreatedObjectToPrefab.find(Key(object->id()));
    if (it == CreatedObjectToPrefab.end()) {
        world().Destroy(object);
        return;
    }
    PoolObject(it->second, object);
}

void PoolingManager::Destroy(eng::GameObject* object, float seconds) {
    if (!object) return;
    StartRoutine(DestroyLater(object->ref(), seconds));
}

eng::Routine PoolingManager::DestroyLater(eng::ObjectRef object, float seconds) {
    co_await eng::WaitSeconds{seconds};
    Destroy(object.get());
}

eng::GameObject* PoolingManager::GetPooledObject(const Prefab* prefab) {
    auto it = PooledObjects.find(prefab);
    if (it == PooledObjects.end()) return nullptr;
    // Oldest first; entries that someone destroyed meanwhile are skipped.
    while (!it->second.empty()) {
        eng::GameObject* go = it->second.front().get();
        it->second.pop_front();
        if (go && !go->isDestroyed()) return go;
    }
    return nullptr;
}

void PoolingManager::PoolObject(const Prefab* prefab, eng::GameObject* object) {
    if (!object) return;
    if (!prefab) {
        world().Destroy(object);
        return;
    }
    // An idle tile draws nothing, so it lets its model tile go.
    if (auto* v = object->GetComponent<TileView>()) v->shape.reset();
    object->SetActive(false);
    object->SetParent(&gameObject(), false);
    PooledObjects[prefab].push_back(object->ref());
    CreatedObjectToPrefab.erase(Key(object->id()));
}

size_t PoolingManager::IdleCount(const Prefab* prefab) const {
    auto it = PooledObjects.find(prefab);
    if (it == PooledObjects.end()) return 0;
    size_t n = 0;
    for (const auto& ref : it->second)
        if (eng::GameObject* go = ref.get(); go && !go->isDestroyed()) ++n;
    return n;
}

const Prefab* PoolingManager::TemplateOf(const eng::GameObject* object) const {
    if (!object) return nullptr;
    auto it = CreatedObjectToPrefab.find(Key(object->id()));
    return it == CreatedObjectToPrefab.end() ? nullptr : it->second;
}

void PoolingManager::ForgetEnded() {
    // Records of objects that ended elsewhere (collected, replaced) are dropped here, so the
    // map stays as large as the number of live tiles.
    for (auto it = CreatedObjectToPrefab.begin(); it != CreatedObjectToPrefab.end();) {
        eng::ObjectId id{static_cast<uint32_t>(it->first >> 32), static_cast<uint32_t>(it->first)};
        if (world().Resolve(id))
            ++it;
        else
            it = CreatedObjectToPrefab.erase(it);
    }
}

}  // namespace grusk
