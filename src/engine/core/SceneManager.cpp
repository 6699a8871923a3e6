/*
 * Keeps builders by name and carries out requested scene switches at one point, ProcessPending, so
 * a load call itself changes no object. A plain request waits in a single slot, where a later one
 * replaces it, and goes before the background ones, which queue up. One call performs at most one
 * switch.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (auto& [n, b] : builders_) names.push_back(n);
    return names;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    pending_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        // An unknown name comes back as already done, so a caller polling the operation does not
        // wait forever.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    async_.push_back({op, clock_ ? clock_->frameCount() : currentFrame_});
    return op;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
    int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(int id) {
    listeners_.erase(id);
}

void SceneManager::ProcessPending(World& world, uint64_t frame) {
    currentFrame_ = frame;
    if (!pending_.empty()) {
        // Emptied before the switch, so a builder that calls LoadScene leaves its request for the
        // next call.
        std::string name = std::exchange(pending_, {});
        Switch(world, name);
        return;
    }
    for (size_t i = 0; i < async_.size(); ++i) {
        auto& a = async_[i];
        if (frame <= a.requestedFrame) continue;  // never within the requesting frame
        a.op->progress = 0.9f;
        if (!a.op->allowSceneActivation) continue;
        // Keeps the operation alive past the erase, which comes before Switch because a builder
        // may add to the queue.
        auto op = a.op;
        async_.erase(async_.begin() + static_cast<std::ptrdiff_t>(i));
        Switch(world, op->sceneName);
        op->progress = 1;
        op->isDone = true;
        return;
    }
}

void SceneManager::Switch(World& world, const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return;
    world.DestroyAll(/*keepSurvivors=*/true);
    previous_ = active_;
    active_ = name;
    Log::Info("Scene loaded: " + name);
    Builder builder = it->second;  // the builder may register scenes
    World::SafeCall("scene builder", [&] { builder(world); });
    // Listeners may add or remove listeners while being called, so the loop walks a copy.
    auto listeners = listeners_;
    // The binding is named in the capture: clang 14 (the fuzz build) cannot capture it.
    for (auto& [id, l] : listeners)
        World::SafeCall("scene listener", [&, &listener = l] { listener(name); });
}

}  // namespace eng
