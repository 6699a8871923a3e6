/*
 * Keeps game objects in reusable slots and their components in one list in creation order, and
 * carries both through each frame. Attaching a component queues its Start and, on an active
 * object, wakes it at once; removal is only queued by Destroy and DestroyComponent, and
 * ProcessDestroys does the freeing. Callbacks into components and systems go through SafeCall, so
 * one that throws does not stop the others. lookupVersion_ ties the parts together: changes that
 * affect what is active or alive raise it, and both the cached lookups and RunStarts compare
 * against it to skip needless work.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

// Both streams come from the one seed, so a run can be repeated, and the XOR gives them different
// starting values. Cosmetic draws leave the gameplay stream where it was.
World::World(uint64_t seed) : random_(seed), cosmetic_(seed ^ 0xc05e71c5ull) {
    scenes_.SetClock(&clock_);
}

World::~World() {
    shuttingDown_ = true;
    // Objects go first, while systems and services still exist, because their OnDisable and
    // OnDestroy may call into them.
    DestroyAll(/*keepSurvivors=*/false);
    systems_.clear();
    // Services go in the reverse order they came, so later layers may use earlier ones.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

// Loops over callbacks rely on this: a throwing callback loses the rest of its own work, and the
// loop goes on with the next entry.
void World::SafeCall(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(std::string("in ") + what + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string("in ") + what + ": unknown exception");
    }
}

void World::ThrowMissingService(const char* name) {
    throw std::logic_error(std::string("service not provided: ") + name);
}

// --- objects ----------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    uint32_t index;
    // A freed slot is reused before the vector grows. Its generation was raised when it was freed,
    // so if slot 3 went from generation 1 to 2, an old id {3, 1} no longer resolves.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object =
        std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    // The object lives on the heap, so this reference holds even when slots_ grows and moves its
    // entries.
    GameObject& obj = *slot.object;
    if (parent) obj.SetParent(parent, /*worldPositionStays=*/false);
    return obj;
}

GameObject* World::Resolve(ObjectId id) const {
    // Generation 0 never resolves: slots start at 1, and ProcessDestroys skips 0 when the counter
    // wraps.
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

void World::MarkDestroy(GameObject& object) {
    // Stops at a subtree that is already marked. Children attached later are still caught, because
    // ProcessDestroys walks the tree again before freeing.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    InvalidateLookups();
    for (Transform* child : object.transform().children()) MarkDestroy(child->gameObject());
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyPending_) return;
    if (delaySeconds > 0) {
        // Until the delay ends the object is unmarked and can still be found. Called at time 10
        // with a delay of 2, it is destroyed in the first frame whose time reaches 12. Holding a
        // ref lets Step drop the entry if the object is gone by then.
        delayed_.push_back({object->ref(), clock_.time() + delaySeconds});
        return;
    }
    MarkDestroy(*object);
    // Only the top object is queued, though its whole subtree has been marked and is hidden from
    // the Find methods from now on.
    pendingDestroy_.push_back(object->ref());
}

void World::DestroyComponent(Component* component) {
    if (!component || component->destroyed_) return;
    pendingComponentDestroy_.push_back(component);
    // No further callbacks: it counts as gone for lookups from now on.
    if (component->enableCalled_) {
        // Cleared before the call, so a deactivation set off from inside OnDisable does not call
        // it a second time.
        component->enableCalled_ = false;
        SafeCall("OnDisable", [component] { component->OnDisable(); });
    }
    // Activate, RunStarts and the lookups pass over the component from here on. OnDestroy and the
    // freeing wait for ProcessDestroys.
    component->destroyed_ = true;
    if (component->owner_) component->owner_->ForgetKeptComponents();
    InvalidateLookups();
}

void World::DontDestroyOnLoad(GameObject& object) {
    // DestroyAll tests the flag on objects without a parent, so it has to sit on the root, and it
    // then saves the whole tree.
    object.transform().root().gameObject().dontDestroyOnLoad_ = true;
}

// "First" means lowest slot, not oldest: an object made in a reused slot is found before older
// objects in higher slots.
GameObject* World::Find(std::string_view name) const {
    for (auto& s : slots_)
        if (s.object && !s.object->destroyPending_ && s.object->name() == name &&
            s.object->activeInHierarchy())
            return s.object.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& s : slots_)
        if (s.object && !s.object->destroyPending_ && s.object->tag() == tag &&
            s.object->activeInHierarchy())
            return s.object.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& s : slots_)
        if (s.object && !s.object->destroyPending_ && s.object->tag() == tag &&
            s.object->activeInHierarchy())
            out.push_back(s.object.get());
    return out;
}

// Unlike the Find methods, this includes inactive objects and those already marked for
// destruction.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& s : slots_)
        if (s.object && !s.object->parent()) out.push_back(s.object.get());
    return out;
}

// Marked objects count until they are freed, which is what the shutdown loop in DestroyAll needs
// to know.
size_t World::objectCount() const {
    size_t n = 0;
    for (auto& s : slots_)
        if (s.object) ++n;
    return n;
}

// --- components -------------------------------------------------------------------------

void World::OnComponentAttached(Component& c) {
    // Component ids are not reused, so stopping the routines of one component cannot hit those of
    // a later one at the same address.
    c.id_ = nextComponentId_++;
    components_.push_back(&c);
    InvalidateLookups();
    // Queued even when the object is inactive; RunStarts keeps it waiting until it can start.
    pendingStart_.push_back(&c);
    // Awake and OnEnable run here, inside the attach. On an inactive object they wait for a later
    // activation.
    if (c.owner_->activeInHierarchy() && !c.owner_->destroyPending_) Activate(c);
}

void World::Activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.awakened_) {
        // Awake runs once in a component's life, even if the component is disabled. The flag is
        // set first, so a nested activation does not repeat it.
        c.awakened_ = true;
        SafeCall("Awake", [&c] { c.Awake(); });
    }
    // Everything is tested after Awake, which may have disabled or destroyed the component or
    // switched its object off.
    if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.owner_->activeInHierarchy()) {
        c.enableCalled_ = true;
        SafeCall("OnEnable", [&c] { c.OnEnable(); });
    }
}

void World::Deactivate(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        SafeCall("OnDisable", [&c] { c.OnDisable(); });
    }
    // Routines stop even if OnEnable never ran, as with a disabled component on an object being
    // switched off.
    routines_.StopAllOf(c.id_);
}

void World::PropagateActivation(GameObject& root, bool nowActive) {
    // Snapshot: callbacks may add components or children.
    std::vector<ObjectRef> objects;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The root is exempt because its own flag is the one that changed. A descendant that is
        // switched off itself was inactive before and stays so.
        if (o != &root && !o->activeSelf()) continue;  // its subtree did not change
        objects.push_back(o->ref());
        // Last in, first out: parents come before their children, but siblings are visited from
        // last to first.
        for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
    }
    for (auto& ref : objects) {
        GameObject* o = ref.get();
        if (!o) continue;
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            // An earlier callback may have switched the object off again, so activation checks the
            // current state for each component.
            if (nowActive && o->activeInHierarchy()) {
                Activate(*c);
            } else if (!nowActive) {
                Deactivate(*c);
            }
        }
    }
}

void World::RunStarts() {
    // Components of inactive objects wait in the list; while nothing that decides who is
    // active changed since a pass that left them all waiting, none can start now.
    if (pendingStart_.empty() || startsCheckedAt_ == lookupVersion_) return;
    const uint64_t version = lookupVersion_;
    std::vector<Component*>& batch = startBatch_;  // kept, so a frame allocates nothing
    batch.clear();
    // Components attached by a Start land in the emptied list and get their own Start in the next
    // frame's pass.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStart_.push_back(c);  // starts once it becomes active
            continue;
        }
        c->started_ = true;
        SafeCall("Start", [c] { c->Start(); });
    }
    batch.clear();
    // An unchanged version means that whoever still waits is inactive, so later passes return
    // early until it moves. Otherwise 0 is stored, which forces a new pass because lookupVersion_
    // begins at 1.
    startsCheckedAt_ = lookupVersion_ == version ? version : 0;
}

void World::CompactComponents() {
    // Gaps are closed once there are 64 of them or they fill a quarter of the list. With 10 gaps,
    // a list of 100 is left alone (40 < 100) and a list of 40 is compacted.
    if (nullComponents_ < 64 && nullComponents_ * 4 < components_.size()) return;
    std::erase(components_, nullptr);
    nullComponents_ = 0;
}

// --- templates --------------------------------------------------------------------------

void World::RegisterTemplate(std::string name, Template factory) {
    // Registering a name again replaces its factory.
    templates_[std::move(name)] = std::move(factory);
}

bool World::HasTemplate(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

GameObject* World::Instantiate(std::string_view name, GameObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("Unknown template: " + std::string(name));
        return nullptr;
    }
    // The factory builds the object first and the parent is set afterwards, so its Awake callbacks
    // may run before it has that parent.
    GameObject& obj = it->second(*this);
    if (parent) obj.SetParent(parent, false);
    return &obj;
}

// --- systems ----------------------------------------------------------------------------

int World::AddSystem(Phase phase, System system, int order) {
    int id = nextSystemId_++;
    // The function is shared so that a running pass can keep it alive after RemoveSystem has
    // dropped the entry's pointer.
    SystemEntry e{id, phase, order, std::make_shared<const System>(std::move(system))};
    auto pos = std::upper_bound(
        systems_.begin(), systems_.end(), e, [](const SystemEntry& a, const SystemEntry& b) {
            return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
        });
    // upper_bound places the entry after its equals, so systems with the same phase and order run
    // in the order they were added. A new order 0 among -1000, 0 and 5 goes between 0 and 5.
    systems_.insert(pos, std::move(e));
    return id;
}

int World::AddQuitListener(std::function<void()> fn) {
    int id = nextQuitListener_++;
    quitListeners_.emplace_back(id, std::move(fn));
    return id;
}

void World::RemoveQuitListener(int id) {
    std::erase_if(quitListeners_, [id](const auto& l) { return l.first == id; });
}

void World::NotifyQuit() {
    // Iterates over a copy, so a listener may add or remove listeners, itself included.
    auto listeners = quitListeners_;
    for (auto& [id, fn] : listeners) SafeCall("quit listener", fn);
}

void World::RemoveSystem(int id) {
    // A system removed during a pass that has already picked it up still runs once in that pass.
    for (auto& s : systems_)
        if (s.id == id) s.fn = nullptr;  // removed after the current pass
}

void World::RunSystems(Phase phase) {
    // A snapshot, so systems may add and remove systems; it shares the functions and reuses
    // the room of the pass before, so a frame copies and allocates nothing.
    std::vector<std::shared_ptr<const System>> batch;
    // Taking the buffer by swap leaves systemBatch_ empty, so a nested pass works with a vector of
    // its own; afterwards the larger buffer is kept.
    batch.swap(systemBatch_);
    for (auto& s : systems_)
        if (s.phase == phase && s.fn) batch.push_back(s.fn);
    for (auto& fn : batch) SafeCall("system", [&] { (*fn)(*this); });
    batch.clear();
    if (batch.capacity() > systemBatch_.capacity()) systemBatch_.swap(batch);
    std::erase_if(systems_, [](const SystemEntry& s) { return !s.fn; });
}

// --- frame ------------------------------------------------------------------------------

void World::Step(double realSeconds) {
    clock_.Tick(realSeconds);
    RunSystems(Phase::PreUpdate);
    RunStarts();

    // The count is fixed before the loop, so components attached by an Update are not visited.
    // Indexing is needed because attaching may reallocate the list.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) SafeCall("Update", [c] { c->Update(); });
    }
    routines_.ResumeFrame();
    RunSystems(Phase::Update);

    // Counted anew, but components added during Update are still skipped: started_ stays false
    // until the next RunStarts.
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled())
            SafeCall("LateUpdate", [c] { c->LateUpdate(); });
    }
    RunSystems(Phase::LateUpdate);
    RunSystems(Phase::Render);
    routines_.ResumeEndOfFrame();
    RunSystems(Phase::EndOfFrame);

    if (!delayed_.empty()) {
        std::vector<Delayed> due;
        std::erase_if(delayed_, [&](const Delayed& d) {
            if (!d.object) return true;
            // The small tolerance keeps rounding in the summed time from pushing a destruction to
            // the next frame.
            if (clock_.time() + 1e-6 < d.at) return false;
            due.push_back(d);
            return true;
        });
        for (auto& d : due) Destroy(d.object.get());
    }
    ProcessDestroys();
    scenes_.ProcessPending(*this, clock_.frameCount());
}

void World::ProcessDestroys() {
    if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
    InvalidateLookups();
    // Callbacks may queue more destruction, so this repeats until both queues are empty.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Single components first.
        std::vector<Component*> comps;
        // Components are queued as raw pointers and their owner may be queued too, so they are
        // handled before any object of this pass is freed.
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) {
            routines_.StopAllOf(c->id_);
            if (c->awakened_) SafeCall("OnDestroy", [c] { c->OnDestroy(); });
            // Replaced by null rather than erased, which keeps the other positions;
            // CompactComponents closes the gaps together.
            std::replace(components_.begin(), components_.end(), c,
                         static_cast<Component*>(nullptr));
            std::erase(pendingStart_, c);
            ++nullComponents_;
            GameObject* owner = c->owner_;
            owner->ForgetKeptComponents();
            auto& list = owner->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }

        std::vector<ObjectRef> roots;
        roots.swap(pendingDestroy_);
        // Whole subtrees, children before parents, each object once.
        std::vector<GameObject*> ordered;
        for (auto& r : roots)
            if (GameObject* o = r.get()) {
                std::function<void(GameObject*)> walk = [&](GameObject* g) {
                    for (Transform* child : g->transform().children()) walk(&child->gameObject());
                    // An object can be reached twice: after Destroy(child) and then
                    // Destroy(parent), both are queued and the parent's walk meets the child
                    // again.
                    if (std::find(ordered.begin(), ordered.end(), g) == ordered.end())
                        ordered.push_back(g);
                };
                walk(o);
            }

        for (GameObject* o : ordered)
            for (auto& c : o->components_) {
                // Every OnDisable of the batch runs before the first OnDestroy, so those callbacks
                // still find the other objects of the batch not yet torn down.
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    Component* cp = c.get();
                    SafeCall("OnDisable", [cp] { cp->OnDisable(); });
                }
            }
        for (GameObject* o : ordered) {
            std::vector<Component*> cs;
            // Copied because OnDestroy may attach components and so change the object's own list.
            for (auto& c : o->components_) cs.push_back(c.get());
            for (Component* c : cs) {
                routines_.StopAllOf(c->id_);
                if (c->awakened_ && !c->destroyed_) SafeCall("OnDestroy", [c] { c->OnDestroy(); });
                c->destroyed_ = true;
            }
            o->ForgetKeptComponents();
        }
        InvalidateLookups();
        // Free memory only after every callback of the batch ran.
        for (GameObject* o : ordered) {
            for (auto& c : o->components_) {
                std::replace(components_.begin(), components_.end(), c.get(),
                             static_cast<Component*>(nullptr));
                std::erase(pendingStart_, c.get());
                ++nullComponents_;
            }
        }
        for (GameObject* o : ordered) {
            o->transform().Detach();
            // A child attached by a callback after the walk is not in this batch. Clearing its
            // parent pointer makes it a root instead of leaving it pointing at freed memory.
            for (Transform* child : std::vector<Transform*>(o->transform().children()))
                child->parent_ = nullptr;
            ++activationVersion_;
            ObjectId id = o->id();
            Slot& slot = slots_[id.index];
            slot.object.reset();
            ++slot.generation;
            // After the highest uint32_t value the counter wraps to 0, which Resolve treats as no
            // object, so it goes on from 1.
            if (slot.generation == 0) slot.generation = 1;
            freeSlots_.push_back(id.index);
        }
    }
    CompactComponents();
    InvalidateLookups();  // a lookup made by a callback above may hold what was freed
}

void World::DestroyAll(bool keepSurvivors) {
    for (auto& s : slots_) {
        if (!s.object || s.object->parent()) continue;
        if (keepSurvivors && s.object->dontDestroyOnLoad_) continue;
        // Marks and queues directly, since Destroy would ignore objects already marked. Duplicates
        // in the queue are sorted out by ProcessDestroys.
        MarkDestroy(*s.object);
        pendingDestroy_.push_back(s.object->ref());
    }
    ProcessDestroys();
    // The number of rounds is limited, so an OnDestroy that makes a new object each time cannot
    // keep the shutdown going forever.
    if (!keepSurvivors) {
        // Anything made by an OnDestroy at shutdown goes too.
        for (int guard = 0; guard < 8 && objectCount() > 0; ++guard) {
            for (auto& s : slots_)
                if (s.object && !s.object->parent()) {
                    MarkDestroy(*s.object);
                    pendingDestroy_.push_back(s.object->ref());
                }
            ProcessDestroys();
        }
    }
}

}  // namespace eng
