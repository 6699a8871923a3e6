// The world: owner of every GameObject and of the clock, the random streams, the routine
// scheduler, the scene manager, the services of the engine's layers and the per-frame
// systems. One World per running game (and a fresh one per test); nothing in it is global.
//
// Frame order of Step(): clock -> PreUpdate systems (input, UI events) -> Start of new
// components -> Update -> routines (frame, time, condition) -> Update systems (tweens,
// particles, physics, audio) -> LateUpdate -> LateUpdate systems -> Render systems ->
// routines waiting for the end of the frame -> EndOfFrame systems -> deferred destruction
// -> a pending scene switch.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace eng {

enum class Phase { PreUpdate, Update, LateUpdate, Render, EndOfFrame };

class World final {
  public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    /// The gameplay stream: every draw that can change a run.
    Random& random() { return random_; }
    /// Particles, shakes and other looks; never changes a run.
    Random& cosmeticRandom() { return cosmetic_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // --- objects ------------------------------------------------------------------------
    GameObject& CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    /// Deferred: the object and its subtree are removed at the end of the frame, or of the
    /// frame in which `delaySeconds` of scaled time have passed.
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(const ObjectRef& object, float delaySeconds = 0) {
        Destroy(object.get(), delaySeconds);
    }
    /// Removes one component at the end of the frame; it gets no further callbacks.
    void DestroyComponent(Component* component);
    /// Marks the root of `object` to survive scene changes.
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Resolve(ObjectId id) const;
    /// First active object with this name / tag.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    /// Every component of type T in creation order. The active ones are kept per type while
    /// no component is added, removed, enabled, disabled or moved in or out of an active
    /// object, so a lookup made every frame (cameras, renderers, canvases) searches the
    /// world only in a frame that changed what it would find.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive) {
            for (Component* c : components_)
                if (c && !c->destroyed_)
                    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return out;
        }
        TypeLookup& kept = lookups_[std::type_index(typeid(T))];
        if (kept.version != lookupVersion_) {
            ++lookupSearches_;
            kept.found.clear();
            for (Component* c : components_)
                if (c && !c->destroyed_ && c->isActiveAndEnabled())
                    if (auto* t = dynamic_cast<T*>(c)) kept.found.push_back(t);
            kept.version = lookupVersion_;
        }
        out.reserve(kept.found.size());
        for (void* t : kept.found) out.push_back(static_cast<T*>(t));
        return out;
    }
    /// Changes whenever FindObjectsOfType's answers may change or an object moves among its
    /// siblings: what a walk of the tree found stands while this stays the same.
    uint64_t structureVersion() const { return lookupVersion_ + siblingMoves_; }
    /// How many times FindObjectsOfType searched the components (for tests).
    uint64_t lookupSearches() const { return lookupSearches_; }

    // --- templates: named factory functions ---------------------------------------------
    using Template = std::function<GameObject&(World&)>;
    void RegisterTemplate(std::string name, Template factory);
    bool HasTemplate(std::string_view name) const;
    /// Makes an object from a template; null (and a log line) for an unknown name.
    GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);

    // --- services ----------------------------------------------------------------------
    /// Registers an owned service; replaces a previous one of the same type.
    template <class T>
    T& Provide(std::shared_ptr<T> service) {
        T& ref = *service;
        auto key = std::type_index(typeid(T));
        if (!services_.count(key)) serviceOrder_.push_back(key);
        services_[key] = std::move(service);
        return ref;
    }
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        return Provide<T>(std::make_shared<T>(std::forward<Args>(args)...));
    }
    /// Registers a service owned elsewhere; it must outlive the world or be withdrawn.
    template <class T>
    void ProvideRef(T& service) {
        Provide<T>(std::shared_ptr<T>(&service, [](T*) {}));
    }
    template <class T>
    void Withdraw() {
        services_.erase(std::type_index(typeid(T)));
    }
    template <class T>
    T* TryGet() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// The service; throws std::logic_error if none was provided.
    template <class T>
    T& Get() const {
        if (T* s = TryGet<T>()) return *s;
        ThrowMissingService(typeid(T).name());
    }

    // --- systems ------------------------------------------------------------------------
    using System = std::function<void(World&)>;
    /// Runs `system` every frame in `phase`, lower `order` first. Returns an id.
    int AddSystem(Phase phase, System system, int order = 0);
    void RemoveSystem(int id);

    // --- frame --------------------------------------------------------------------------
    /// Runs one frame of `realSeconds` wall time (ignored under a fixed step).
    void Step(double realSeconds);
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    /// Runs `fn` when the application ends (window closed, frame limit reached), before any
    /// object is destroyed: the moment to save what must outlive the process. Returns an id.
    int AddQuitListener(std::function<void()> fn);
    void RemoveQuitListener(int id);
    /// Called once by the application's main loop when it ends.
    void NotifyQuit();

    /// Destroys every object now, with their OnDisable/OnDestroy. Used at shutdown and by
    /// scene switches (keeping those that survive scene changes).
    void DestroyAll(bool keepSurvivors);

    /// Calls fn, logging an exception that escapes it instead of propagating.
    static void SafeCall(const char* what, const std::function<void()>& fn);

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    [[noreturn]] static void ThrowMissingService(const char* name);
    void OnComponentAttached(Component& c);
    void PropagateActivation(GameObject& root, bool nowActive);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void RunSystems(Phase phase);
    void RunStarts();
    void ProcessDestroys();
    void MarkDestroy(GameObject& object);
    void CompactComponents();
    /// Whatever FindObjectsOfType kept is searched again at its next call.
    void InvalidateLookups() { ++lookupVersion_; }

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    struct SystemEntry {
        int id;
        Phase phase;
        int order;
        std::shared_ptr<const System> fn;
    };
    struct Delayed {
        ObjectRef object;
        double at;
    };

    Clock clock_;
    Random random_;
    Random cosmetic_;
    RoutineScheduler routines_{clock_};
    SceneManager scenes_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Component*> components_;  // creation order; null where removed
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    uint64_t startsCheckedAt_ = 0;  // lookupVersion_ of a pass that started nothing ready
    std::vector<ObjectRef> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Delayed> delayed_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<SystemEntry> systems_;
    std::vector<std::shared_ptr<const System>> systemBatch_;
    int nextSystemId_ = 1;
    uint64_t nextComponentId_ = 1;
    struct TypeLookup {
        uint64_t version = 0;
        std::vector<void*> found;  // each a T* of its type
    };
    mutable std::unordered_map<std::type_index, TypeLookup> lookups_;
    uint64_t lookupVersion_ = 1;
    uint64_t siblingMoves_ = 0;
    // Changes when an object is activated, deactivated or gets another parent.
    uint64_t activationVersion_ = 1;
    mutable uint64_t lookupSearches_ = 0;
    std::map<std::string, Template, std::less<>> templates_;
    bool quit_ = false;
    std::vector<std::pair<int, std::function<void()>>> quitListeners_;
    int nextQuitListener_ = 1;
    bool shuttingDown_ = false;
    size_t nullComponents_ = 0;
};

}  // namespace eng
