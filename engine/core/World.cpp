/*
 * Owns the game objects, components, scenes and systems of one running game and drives them frame
 * by frame. Step fixes the order: time, input, starts, updates, tasks, routines, late updates,
 * then destruction, list compaction and a pending scene switch. Objects and components destroyed
 * by game code are only marked and queued, and are freed near the end of the frame, so loops in
 * progress keep valid pointers. Objects are appended with rising serial numbers, and the name
 * index and the per-type lists rely on that order for binary searches. User hooks may create,
 * switch or destroy objects at almost any point, so loops around them use indices, weak references
 * or flags set before the call.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tasks/MainThreadDispatcher.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Clock.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/RoutineScheduler.h"

namespace Engine {

// Each family counts from 0 on its own, so the first call for a family returns 0 and the next 1.
// Relaxed ordering is enough because only the uniqueness of the number matters, not its order
// against other memory.
std::size_t Detail::NextTypeSlot(SlotFamily family) {
    static std::atomic<std::size_t> next[2]{};
    return next[static_cast<std::size_t>(family)].fetch_add(1, std::memory_order_relaxed);
}

namespace {

// Runs one engine callback; an exception is logged with the object's name and
// the frame goes on.
template <class Fn>
void Guarded(const Component& c, const char* hookName, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(hookName) + " of " + c.typeName() + " on '" + c.name() + "' threw: " + e.what(),
                   c.name());
    } catch (...) {
        Log::Error(std::string(hookName) + " of " + c.typeName() + " on '" + c.name() + "' threw an unknown exception",
                   c.name());
    }
}

// Parents come before their children. The raw pointers hold only while nothing is freed, which
// DestroyNow ensures by leaving the freeing to FreeMarked.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectTree(child->gameObject(), out);
}

// Depth first; each entry with the index of its parent's entry.
void CollectCloneSources(GameObject& root, std::size_t parentIndex, std::vector<std::pair<GameObject*, std::size_t>>& out) {
    // The index is taken before the push, so it is this object's own. A root with children A and
    // C, where A has a child B, gives root/0, A/0, B/1, C/0; the root's own parent index is a
    // placeholder that Instantiate does not use.
    const std::size_t index = out.size();
    out.emplace_back(&root, parentIndex);
    for (Transform* child : root.transform().children()) CollectCloneSources(child->gameObject(), index, out);
}

// Same order as CollectTree, but with weak references, for callers that run hooks while walking
// the list and must notice objects that have gone.
void CollectTreeRefs(GameObject& root, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(root);
    for (Transform* child : root.transform().children()) CollectTreeRefs(child->gameObject(), out);
}

bool IsTransform(const Component& c) { return dynamic_cast<const Transform*>(&c) != nullptr; }

}  // namespace

// Without a clock the system clock is used, and preferences stay in memory until SetPrefs supplies
// a store. Both initial scenes have build index -1, which RegisterScene refuses, so they cannot be
// mistaken for a registered scene.
World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()),
      prefs_(Prefs::InMemory()),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      delayedCalls_(std::make_unique<DelayedCalls>(time_)),
      mainThread_(std::make_shared<MainThreadDispatcher>()),
      tasks_(std::make_shared<TaskScheduler>(time_)),
      activeScene_(std::make_unique<Scene>(*this, -1, "Untitled")),
      persistentScene_(std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad")) {
    tasks_->BindSelf(tasks_);
    // The scheduler that was current before is remembered so that the destructor can put it back.
    previousTaskScheduler_ = TaskScheduler::SetCurrent(tasks_.get());
}

World::~World() {
    tearingDown_ = true;
    stepping_ = true;  // scene loads asked for from OnDestroy are not run
    // OnDestroy may create new objects, so the sweep repeats, at most 8 times so that objects
    // which keep spawning others cannot hold up the teardown. Whatever is left after that is
    // released without its OnDestroy hook.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        std::vector<GameObject*> roots;
        // Roots are listed first because DestroyNow runs hooks that can append to objects_ and
        // invalidate this iteration.
        for (const auto& o : objects_)
            if (o->transform().parent() == nullptr) roots.push_back(o.get());
        for (GameObject* root : roots) DestroyNow(*root);
        FreeMarked();
    }
    objects_.clear();
    byName_.clear();
    ++structureVersion_;
    routines_.reset();
    tasks_->DestroySuspended();
    for (auto& list : phaseSystems_) list.clear();
    // The owning list is emptied from the back, so systems added later go before those added
    // earlier.
    systemBySlot_.clear();  // a system's destructor finds only those still there
    while (!systems_.empty()) systems_.pop_back();
    // Restored only if this world's scheduler is still the current one; a world created later may
    // have installed its own.
    if (TaskScheduler::Current() == tasks_.get()) TaskScheduler::SetCurrent(previousTaskScheduler_);
}

// --- frame --------------------------------------------------------------

void World::Step(float dt) {
    // Written as a negated comparison so that NaN is refused too. Zero is allowed and runs a full
    // frame in which no time passes.
    if (!(dt >= 0.0f) || std::isinf(dt)) throw std::invalid_argument("World::Step: dt must be finite and >= 0");
    if (stepping_) {
        Log::Error("World::Step called from inside a frame; ignored");
        return;
    }
    stepping_ = true;
    time_.BeginFrame(dt);
    clock_->OnFrame(dt);
    RunSystems(FramePhase::AfterTime);
    RunSystems(FramePhase::Input);
    // Runs before the updates, so a component has its Start before its first Update, both in the
    // same frame. One enabled later in the frame waits for the next frame's pass.
    RunStarts();
    RunUpdates(updaters_, updatersRunnable_, &Component::updateSlot_, &Component::Update, "Update");
    RunSystems(FramePhase::AfterUpdate);
    mainThread_->Drain();
    tasks_->RunFrame();
    routines_->ResumeWaiting();
    delayedCalls_->Run();
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animators);
    RunUpdates(lateUpdaters_, lateUpdatersRunnable_, &Component::lateUpdateSlot_, &Component::LateUpdate, "LateUpdate");
    routines_->ResumeEndOfFrame();
    RunSystems(FramePhase::EndOfFrame);
    // From here on memory is really released, so this comes after every phase that might still
    // hold pointers to marked objects. Compaction follows because destruction leaves holes in the
    // update lists. The scene switch runs while stepping_ is still set, so a LoadScene call from
    // the new scene's builder is queued instead of nesting.
    DestroyPending();
    CompactFrameLists();
    AdvanceSceneLoad();
    stepping_ = false;
}

void World::Advance(float seconds, float dt) {
    if (!(dt > 0.0f) || std::isinf(dt)) throw std::invalid_argument("World::Advance: dt must be finite and > 0");
    // An endless span would never return; a negative one is a caller's mistake.
    if (!(seconds >= 0.0f) || std::isinf(seconds))
        throw std::invalid_argument("World::Advance: seconds must be finite and >= 0");
    // Kept in double so that the subtraction loses little over many steps. Advance(1.0, 0.3) runs
    // steps of 0.3, 0.3, 0.3 and about 0.1.
    double remaining = seconds;
    // A remainder of a microsecond or less is dropped; otherwise rounding could add one more,
    // almost empty frame.
    while (remaining > 1e-6) {
        float step = static_cast<float>(std::min<double>(dt, remaining));
        Step(step);
        remaining -= step;
    }
}

void World::RunStarts() {
    if (pendingStarts_.empty()) return;
    // The batch is swapped out so that components enabled from a Start hook land in the now empty
    // pendingStarts_ and wait for the next frame, without disturbing this loop.
    startBatch_.swap(pendingStarts_);
    for (Component* c : startBatch_) {
        if (c == nullptr) continue;
        // Cleared even if the component is skipped below: one disabled before its Start is queued
        // again by RefreshComponent when it is next enabled.
        c->pendingStart_ = false;
        if (!c->active_ || c->started_) continue;
        // Set before the hook, so a Start that throws is not repeated and the component still gets
        // its updates.
        c->started_ = true;
        MarkRunnable(*c);
        Guarded(*c, "Start", [c] { c->Start(); });
    }
    startBatch_.clear();
}

void World::RunUpdates(std::vector<Component*>& list, RunnableBits& runnable, std::size_t Component::*slot,
                       void (Component::*hook)(), const char* hookName) {
    // The length is fixed up front, so components added by a hook are first considered in the next
    // frame. The list may reallocate meanwhile, which is why it is indexed anew each time.
    const std::size_t n = list.size();
    // The bits are read again after each call, so a component that an earlier hook has just
    // disabled is skipped in this same pass.
    for (std::size_t i = runnable.NextSet(0, n); i < n; i = runnable.NextSet(i + 1, n)) {
        Component* c = list[i];
        // Cleared before the call, so that finding it set afterwards means this very call reached
        // the default hook.
        c->defaultHookHit_ = false;
        Guarded(*c, hookName, [c, hook] { (c->*hook)(); });
        if (c->defaultHookHit_) {
            // The class does not override this hook: never call it again.
            list[i] = nullptr;
            // The entry becomes a hole instead of being erased, which would shift the slots of
            // others during the loop. With NoSlot set, MarkRunnable and UnlinkComponent leave this
            // list alone for the component; CompactFrameLists closes the hole.
            runnable.Set(i, false);
            c->*slot = Component::NoSlot;
            frameListsDirty_ = true;
        }
    }
}

// Keeps the rule that a runnable bit is set exactly when its component is active and started. Call
// it after each change to active_ or started_, or RunUpdates will skip the component or call it
// when it should not.
void World::MarkRunnable(const Component& c) {
    const bool runs = c.active_ && c.started_;
    if (c.updateSlot_ != Component::NoSlot) updatersRunnable_.Set(c.updateSlot_, runs);
    if (c.lateUpdateSlot_ != Component::NoSlot) lateUpdatersRunnable_.Set(c.lateUpdateSlot_, runs);
}

void World::RunSystems(FramePhase phase) {
    auto& list = phaseSystems_[static_cast<std::size_t>(phase)];
    // The size is read on each turn, so a system added to this phase while it runs is still called
    // in the same pass. A system that throws does not stop the ones after it.
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            list[i]->OnFramePhase(phase);
        } catch (const std::exception& e) {
            Log::Error(std::string("World system threw: ") + e.what());
        } catch (...) {
            Log::Error("World system threw an unknown exception");
        }
    }
}

void World::CompactFrameLists() {
    if (!frameListsDirty_) return;
    frameListsDirty_ = false;
    // Closes the holes while keeping the order, and gives moved components their new slots. For A,
    // null, B, null, C writing starts at 1, B moves to 1, C to 2, and the size becomes 3.
    auto compact = [](std::vector<Component*>& list, RunnableBits& runnable, std::size_t Component::*slot) {
        // Entries before the first hole keep their places.
        std::size_t out = static_cast<std::size_t>(std::find(list.begin(), list.end(), nullptr) - list.begin());
        for (std::size_t i = out; i < list.size(); ++i) {
            Component* c = list[i];
            if (c == nullptr) continue;
            c->*slot = out;
            // The write position never passes the read position, so the bit at i has not been
            // overwritten yet.
            runnable.Set(out, runnable.Get(i));
            list[out++] = c;
        }
        list.resize(out);
        runnable.Resize(out);
    };
    compact(updaters_, updatersRunnable_, &Component::updateSlot_);
    compact(lateUpdaters_, lateUpdatersRunnable_, &Component::lateUpdateSlot_);
    std::erase(pendingStarts_, nullptr);
}

// --- objects ------------------------------------------------------------

GameObject& World::NewObject(std::string name, Scene* scene, Transform* parent) {
    // Checked before anything is built, so a refused call leaves the world unchanged.
    if (parent != nullptr && &parent->gameObject().world() != this)
        throw std::invalid_argument("CreateGameObject: the parent belongs to another world");
    // DestroyNow has already listed the tree by the time freeing_ is set, so a child attached now
    // would be missed and left behind under a freed parent.
    if (parent != nullptr && parent->gameObject().freeing_) {
        Log::Error("CreateGameObject: the parent '" + parent->gameObject().name() + "' is being freed; created as a root",
                   parent->gameObject().name());
        parent = nullptr;
    }
    std::unique_ptr<GameObject> object(new GameObject(*this, name));
    GameObject& go = *object;
    // Inside Build or a scene builder the hooks are held back until EndBuild clears this flag.
    go.deferWake_ = buildDepth_ > 0;
    go.scene_ = scene;
    // The Transform is built by hand and placed first. Instantiate relies on it being component 0,
    // and it takes no part in the update lists or the Awake hook.
    auto transform = std::make_unique<Transform>();
    transform->owner_ = &go;
    transform->type_ = &Detail::ComponentTypeOf<Transform>();
    transform->awoken_ = true;
    go.transform_ = transform.get();
    go.components_.push_back(std::move(transform));
    // Assigned directly before the push, so objects_ stays sorted by serial; IndexName also needs
    // the number to find the object's place.
    go.serial_ = nextObjectSerial_++;
    objects_.push_back(std::move(object));
    IndexName(go);
    go.transform_->AttachTo(parent, -1);
    // Worked out only after attaching: an object is active when it and its whole chain of parents
    // are, and the parent's flag already sums up the chain above it.
    go.activeInHierarchy_ = go.activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy());
    return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    Scene* scene = buildingScene_ != nullptr ? buildingScene_ : activeScene_.get();
    return NewObject(std::move(name), scene, parent);
}

void World::RegisterComponent(Component& c) {
    // Per-type lists that have already scanned past this object would never see the new component,
    // so it is added to them here. Newer objects are found when the scan reaches them.
    if (c.gameObject().serial_ < scannedSerial_) AddFoundComponent(c);
    if (IsTransform(c)) return;
    // The slot is the index in both the list and its bit set, so the two must always grow
    // together.
    c.updateSlot_ = updaters_.size();
    updaters_.push_back(&c);
    updatersRunnable_.PushBack(false);
    c.lateUpdateSlot_ = lateUpdaters_.size();
    lateUpdaters_.push_back(&c);
    lateUpdatersRunnable_.PushBack(false);
    MarkRunnable(c);
}

void World::OnComponentAttached(Component& c) {
    // Registered first, because RefreshComponent may make the component active and needs its slots
    // to exist by then.
    RegisterComponent(c);
    RefreshComponent(c);
}

// Brings one component in line with its enabled flag and its object's state, running Awake,
// OnEnable or OnDisable as needed. Calling it again without a change does nothing, so callers may
// use it freely after any switch.
void World::RefreshComponent(Component& c) {
    GameObject& owner = c.gameObject();
    if (IsTransform(c) || c.destroying_ || owner.freeing_) return;
    if (owner.activeInHierarchy_ && !c.awoken_ && !owner.deferWake_) {
        // Set before the hook, so an Awake that switches its own object and comes back here is not
        // run twice.
        c.awoken_ = true;
        Guarded(c, "Awake", [&c] { c.Awake(); });
    }
    // Evaluated after Awake, which may have disabled the component or its object.
    bool want = owner.activeInHierarchy_ && c.enabled_ && c.awoken_ && !c.destroying_;
    if (want == c.active_) return;
    // Recorded before the hook for the same reason as awoken_: a nested call made from the hook
    // then sees the new state.
    c.active_ = want;
    MarkRunnable(c);
    if (want) {
        // Start is queued once in a lifetime. A component switched off and on again before its
        // Start is still queued and must not be added a second time.
        if (!c.started_ && !c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStarts_.push_back(&c);
        }
        Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    } else {
        Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void World::RefreshActivation(GameObject& root) {
    // One reused list per nesting level (hooks may switch objects again), so
    // showing and hiding pooled objects allocates nothing once warm.
    if (activationDepth_ == activationScratch_.size())
        activationScratch_.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
    // The lists are held by pointer, so a nested call that grows activationScratch_ does not move
    // the one in use here.
    std::vector<Ref<GameObject>>& refs = *activationScratch_[activationDepth_];
    struct Level {
        std::size_t& depth;
        std::vector<Ref<GameObject>>& refs;
        // Runs however the function is left, so the nesting depth cannot get out of step after an
        // exception.
        ~Level() {
            refs.clear();
            --depth;
        }
    } level{++activationDepth_, refs};
    refs.clear();
    CollectTreeRefs(root, refs);
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (o == nullptr || o->freeing_) continue;
        const GameObject* parent = o->ParentObject();
        // Parents come earlier in the list, so their flag is already up to date. An object with
        // activeSelf_ set under an inactive parent ends up inactive.
        bool active = o->activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
        if (active != o->activeInHierarchy_) {
            o->activeInHierarchy_ = active;
            // Routines end when the object goes inactive, before the components get OnDisable.
            // Disabling a single component does not stop them.
            if (!active) StopRoutinesOf(*o);
        }
        // Index loop: hooks may add components to this object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) RefreshComponent(*o->components_[i]);
    }
}

void World::StopRoutinesOf(GameObject& object) {
    for (const auto& c : object.components_)
        if (c->routineCount_ > 0) routines_->StopAll(*c);
}

// Runs fn with waking held back, so Awake of the first object can already find the last one. If fn
// throws a standard exception, it is logged and the objects made so far are still woken.
void World::Build(const std::function<void()>& fn) {
    // New objects are appended, so those built by fn start at this index.
    std::size_t first = objects_.size();
    ++buildDepth_;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Building objects threw: ") + e.what());
    }
    --buildDepth_;
    EndBuild(first);
}

void World::EndBuild(std::size_t firstObject) {
    // A nested build leaves the waking to the outermost one, whose starting index is lower and so
    // covers these objects too.
    if (buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    for (std::size_t i = firstObject; i < objects_.size(); ++i) {
        if (!objects_[i]->deferWake_) continue;
        // Every flag is cleared before the first hook runs. The hooks may then grow objects_, as
        // the second loop uses only the weak references.
        objects_[i]->deferWake_ = false;
        built.emplace_back(objects_[i].get());
    }
    for (auto& ref : built) {
        GameObject* o = ref.Get();
        if (o == nullptr) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) RefreshComponent(*o->components_[i]);
    }
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    if (&original.world_ != this) throw std::invalid_argument("Instantiate: the original belongs to another world");
    if (parent != nullptr && &parent->gameObject().world() != this)
        throw std::invalid_argument("Instantiate: the parent belongs to another world");
    // The reusable lists are taken out of the member, so a nested Instantiate during copying gets
    // lists of its own. They are handed back before RefreshActivation runs the hooks.
    CloneLists lists = std::move(cloneLists_);
    auto& sources = lists.sources;
    auto& clones = lists.clones;
    auto& map = lists.lifelines;
    sources.clear();
    clones.clear();
    map.Clear();
    CollectCloneSources(const_cast<GameObject&>(original), 0, sources);

    // All new lifelines exist before the first copy is made, so copying one object can look up the
    // future clone of another that comes later in the tree.
    for (const auto& [o, parentIndex] : sources) {
        map.Add(o->lifeline().get(), Detail::MakeLifeline());
        for (const auto& c : o->components_) map.Add(c->lifeline().get(), Detail::MakeLifeline());
    }
    map.Seal();

    {
        Detail::CloneScope scope(map);
        for (const auto& [source, parentIndex] : sources) {
            // The Object copy constructor takes over the lifeline prepared above.
            std::unique_ptr<GameObject> object(new GameObject(*this, *source, GameObject::CloneTag{}));
            GameObject& go = *object;
            if (source == &original) go.name_ = &names_.Intern(*source->name_, "(Clone)");
            go.layer_ = source->layer_;
            go.activeSelf_ = source->activeSelf_;
            go.deferWake_ = buildDepth_ > 0;
            go.components_.reserve(source->components_.size());
            auto transform = std::unique_ptr<Transform>(new Transform(*source->transform_));
            transform->owner_ = &go;
            transform->type_ = &Detail::ComponentTypeOf<Transform>();
            transform->awoken_ = true;
            go.transform_ = transform.get();
            go.components_.push_back(std::move(transform));
            // Sources list parents before children and each source adds one clone, so the index is
            // the same in both lists and the parent's clone already exists. The root is attached
            // later, to the requested parent.
            if (source != &original) go.transform_->AttachTo(clones[parentIndex]->transform_, -1);
            // Starts at 1 because component 0, the Transform, was copied above.
            for (std::size_t i = 1; i < source->components_.size(); ++i) {
                const Component& sc = *source->components_[i];
                if (sc.destroying_) continue;
                if (sc.type_ == nullptr || sc.type_->clone == nullptr) {
                    Log::Error("Instantiate: component " + sc.typeName() + " on '" + *source->name_ +
                                   "' cannot be copied and was left out",
                               *source->name_);
                    continue;
                }
                std::unique_ptr<Component> copy = sc.type_->clone(sc);
                copy->owner_ = &go;
                copy->type_ = sc.type_;
                go.components_.push_back(std::move(copy));
            }
            clones.push_back(&go);
            go.serial_ = nextObjectSerial_++;
            objects_.push_back(std::move(object));
            IndexName(go);
        }
    }
    // Lifelines no clone took (components being destroyed) go now.
    map.Clear();

    GameObject& root = *clones.front();
    root.scene_ = buildingScene_ != nullptr ? buildingScene_ : activeScene_.get();
    root.transform_->AttachTo(parent, -1);
    for (GameObject* o : clones) {
        const GameObject* p = o->ParentObject();
        // The flags are set and the components registered for the whole tree before any hook runs;
        // clones are in parent-first order, so p is already settled.
        o->activeInHierarchy_ = o->activeSelf_ && (p == nullptr || p->activeInHierarchy_);
        for (std::size_t i = 1; i < o->components_.size(); ++i) RegisterComponent(*o->components_[i]);
    }
    cloneLists_ = std::move(lists);
    // The active flags are already right, so this call serves to wake the components, which it
    // refreshes even on objects whose state did not change.
    RefreshActivation(root);
    return root;
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject& copy = Instantiate(original, parent);
    // Outside a build, an active copy has already run Awake and OnEnable by now, so those hooks
    // see the placement copied from the original.
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

// Marks the whole tree but queues only its root, since DestroyNow collects the children again. The
// objects keep working until DestroyPending runs in a Step, and a repeated call has no effect.
void World::Destroy(GameObject& object) {
    if (object.destroying_ || object.freeing_) return;
    // Marked in place rather than listed first: Destroy runs in frames.
    auto mark = [](auto& self, GameObject& o) -> void {
        o.destroying_ = true;
        for (Transform* child : o.transform().children()) self(self, child->gameObject());
    };
    mark(mark, object);
    pendingDestroy_.emplace_back(static_cast<Object*>(&object));
}

void World::Destroy(Component& component) {
    if (IsTransform(component)) {
        Log::Error("The Transform of '" + component.name() + "' cannot be destroyed; destroy the object instead",
                   component.name());
        return;
    }
    if (component.destroying_) return;
    component.destroying_ = true;
    pendingDestroy_.emplace_back(static_cast<Object*>(&component));
}

void World::Destroy(GameObject& object, float delaySeconds) {
    // The object may be gone before the delay is over; the weak reference then turns the call into
    // a no-op.
    Ref<GameObject> ref(object);
    delayedCalls_->Schedule(object, delaySeconds, [this, ref] {
        if (GameObject* o = ref.Get()) Destroy(*o);
    });
}

InvokeHandle World::Invoke(const Object& owner, float seconds, Callback fn, bool realTime) {
    return delayedCalls_->Schedule(owner, seconds, std::move(fn), realTime);
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object.name() + "' has a parent",
                     object.name());
        return;
    }
    // SwitchScene gathers the roots of the old scene, so a root that belongs to the persistent
    // scene is passed over together with its children.
    object.scene_ = persistentScene_.get();
}

GameObject* World::Find(std::string_view name) const {
    const auto named = byName_.find(name);
    if (named == byName_.end()) return nullptr;
    // The list is in serial order, so among active objects of the same name the oldest wins.
    // Inactive objects are not found.
    for (GameObject* o : named->second)
        if (o->activeInHierarchy_ && !o->freeing_) return o;
    return nullptr;
}

void World::IndexName(GameObject& object) {
    auto& list = byName_[std::string_view(*object.name_)];
    // Objects arrive in serial order; a renamed one goes back to its place.
    const std::uint64_t serial = object.serial_;
    // With serials 3 and 8 in the list, an object with serial 5 goes between them, so renaming
    // does not change which object Find prefers.
    const auto at = std::partition_point(list.begin(), list.end(),
                                         [serial](const GameObject* o) { return o->serial_ < serial; });
    list.insert(at, &object);
}

void World::UnindexName(const GameObject& object) {
    const auto named = byName_.find(std::string_view(*object.name_));
    if (named == byName_.end()) return;
    std::erase(named->second, &object);
    if (named->second.empty()) byName_.erase(named);
}

void World::RenameObject(GameObject& object, std::string_view name) {
    if (name == *object.name_) return;
    // Must come before name_ changes, because the old name is the key under which the object is
    // listed.
    UnindexName(object);
    object.name_ = &names().Intern(name);
    IndexName(object);
}

void World::DestroyPending() {
    if (pendingDestroy_.empty()) return;
    // OnDestroy may queue more objects, which the next round handles. After 64 rounds the rest
    // waits for the next frame, so a chain that never ends cannot hang this one.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
        std::vector<Ref<Object>> batch = std::move(destroyBatch_);
        batch.clear();
        batch.swap(pendingDestroy_);
        for (auto& ref : batch) {
            // The target may have been freed in an earlier round after it was queued.
            Object* target = ref.Get();
            if (target == nullptr) continue;
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                if (!go->freeing_) DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(target)) {
                DestroyComponentNow(*c);
            }
        }
        batch.clear();
        destroyBatch_ = std::move(batch);
        FreeMarked();
    }
}

// Runs the closing hooks of a whole tree and unlinks it, but leaves the memory in place; the
// caller has to call FreeMarked afterwards. Every OnDisable in the tree comes before the first
// OnDestroy.
void World::DestroyNow(GameObject& root) {
    std::vector<GameObject*> tree = std::move(destroyTree_);
    tree.clear();
    CollectTree(root, tree);
    // The whole tree is flagged before any hook runs. From then on NewObject refuses these objects
    // as parents, RefreshComponent ignores them and Find no longer returns them.
    for (GameObject* o : tree) {
        o->destroying_ = true;
        o->freeing_ = true;
    }
    for (GameObject* o : tree) {
        o->activeInHierarchy_ = false;
        StopRoutinesOf(*o);
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.active_) continue;
            c.active_ = false;
            MarkRunnable(c);
            Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
        }
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A component that never had its Awake gets no OnDestroy either.
            if (IsTransform(c) || !c.awoken_) continue;
            Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
        }
        StopRoutinesOf(*o);  // routines started from OnDisable / OnDestroy
    }
    // Only the root is cut from its parent; the links inside the tree can stay, as all of it is
    // freed together.
    root.transform_->Detach();
    for (GameObject* o : tree)
        for (const auto& c : o->components_) UnlinkComponent(*c);
    destroyTree_ = std::move(tree);
}

void World::FreeMarked() {
    const auto freeing = [](const std::unique_ptr<GameObject>& o) { return o->freeing_; };
    if (std::none_of(objects_.begin(), objects_.end(), freeing)) return;
    // The per-type lists and the name index both read the objects, so they must be cleaned before
    // the erase below releases them.
    ForgetFreeingFound();
    for (const auto& o : objects_)
        if (o->freeing_) UnindexName(*o);
    std::erase_if(objects_, freeing);
}

void World::ForgetFreeingFound() {
    // The lists are in serial order, and most end before the first object
    // freed (the scene's managers come first): only their tails are read.
    std::uint64_t first = ~std::uint64_t{0};
    for (const auto& o : objects_)
        if (o->freeing_ && o->serial_ < first) first = o->serial_;
    for (const auto& list : foundOfType_) {
        if (!list || list->found.empty() || list->found.back().object->serial_ < first) continue;
        auto& found = list->found;
        // With serials 2, 5, 9, 12 in a list and 9 as the lowest one freed, the search lands on 9
        // and the two entries before it are not examined.
        const auto from = std::partition_point(found.begin(), found.end(),
                                               [first](const FoundEntry& e) { return e.object->serial_ < first; });
        found.erase(std::remove_if(from, found.end(), [](const FoundEntry& e) { return e.object->freeing_; }), found.end());
    }
}

void World::ForgetFoundComponent(const Component& c) {
    const std::uint64_t serial = c.gameObject().serial_;
    for (const auto& list : foundOfType_) {
        // A list whose last serial is lower than the owner's cannot contain the component.
        if (!list || list->found.empty() || list->found.back().object->serial_ < serial) continue;
        std::erase_if(list->found, [&c](const FoundEntry& e) { return e.component == &c; });
    }
}

void World::AddFoundComponent(Component& c) {
    const std::uint64_t serial = c.gameObject().serial_;
    for (const auto& list : foundOfType_) {
        // A list that has not looked at the object yet finds it when it does;
        // an outdated one is built again anyway.
        if (!list || list->version != structureVersion_ || list->scannedSerial <= serial) continue;
        // Null means the component is not of the type this list collects; otherwise the result is
        // the pointer stored in the entry.
        const void* found = list->cast(&c);
        if (found == nullptr) continue;
        auto& entries = list->found;
        // Less-or-equal places the entry after those of the same object, which keeps components in
        // the order they were added. For serials 2, 5, 5, 9 a new one on object 5 goes to index 3.
        const auto at = std::partition_point(entries.begin(), entries.end(),
                                             [serial](const FoundEntry& e) { return e.object->serial_ <= serial; });
        entries.insert(at, {&c.gameObject(), &c, found});
    }
}

void World::DestroyComponentNow(Component& c) {
    GameObject& owner = c.gameObject();
    if (c.active_) {
        c.active_ = false;
        MarkRunnable(c);
        Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.routineCount_ > 0) routines_->StopAll(c);
    if (c.awoken_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    // Stops again because OnDisable or OnDestroy may have started new routines, which would
    // outlive the component.
    if (c.routineCount_ > 0) routines_->StopAll(c);
    UnlinkComponent(c);
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Comes before the erase, which destroys the component; c must not be touched after that.
        ForgetFoundComponent(c);
        list.erase(it);
    }
}

// Replaces the component by null in the frame lists, so that the slots of the others stay valid.
// During a frame the holes remain until Step compacts; outside one they are closed at once.
void World::UnlinkComponent(Component& c) {
    if (c.updateSlot_ != Component::NoSlot) {
        updaters_[c.updateSlot_] = nullptr;
        updatersRunnable_.Set(c.updateSlot_, false);
        c.updateSlot_ = Component::NoSlot;
        frameListsDirty_ = true;
    }
    if (c.lateUpdateSlot_ != Component::NoSlot) {
        lateUpdaters_[c.lateUpdateSlot_] = nullptr;
        lateUpdatersRunnable_.Set(c.lateUpdateSlot_, false);
        c.lateUpdateSlot_ = Component::NoSlot;
        frameListsDirty_ = true;
    }
    if (c.pendingStart_) {
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
        c.pendingStart_ = false;
    }
    if (!stepping_) CompactFrameLists();
}

// --- scenes -------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (!builder) throw std::invalid_argument("RegisterScene: builder is empty");
    if (buildIndex < 0) throw std::invalid_argument("RegisterScene: build index must be >= 0");
    // Registering the same index again replaces the earlier entry.
    sceneRegistry_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

bool World::HasScene(int buildIndex) const { return sceneRegistry_.count(buildIndex) != 0; }

void World::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex))
        throw std::invalid_argument("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    // The running frame still uses the old scene's objects, so the switch waits for
    // AdvanceSceneLoad at its end. Without an operation it happens in that same frame, and it
    // replaces a load already pending.
    if (stepping_) {
        pendingLoad_ = PendingLoad{buildIndex, nullptr};
        return;
    }
    SwitchScene(buildIndex, nullptr);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(int buildIndex) {
    if (!HasScene(buildIndex))
        throw std::invalid_argument("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    // A negative index means that nothing is pending; registered scenes start at 0.
    if (pendingLoad_.buildIndex >= 0) Log::Warning("A scene load was already pending; the new one replaces it");
    auto operation = std::make_shared<SceneLoadOperation>(buildIndex);
    pendingLoad_ = PendingLoad{buildIndex, operation};
    return operation;
}

// An async load takes at least two passes: the first only raises progress to 0.9, and a later one
// switches scenes once activation is allowed. Until then it stays pending at 0.9.
void World::AdvanceSceneLoad() {
    if (pendingLoad_.buildIndex < 0) return;
    auto& op = pendingLoad_.operation;
    if (op) {
        if (op->progress_ < 0.9f) {
            op->progress_ = 0.9f;
            return;
        }
        if (!op->allowActivation_) return;
    }
    // The pending load is emptied before the switch, so a load requested by the builder or a hook
    // is kept for the next frame and not wiped.
    PendingLoad load = std::move(pendingLoad_);
    pendingLoad_ = PendingLoad{};
    SwitchScene(load.buildIndex, load.operation);
}

void World::SwitchScene(int buildIndex, const std::shared_ptr<SceneLoadOperation>& operation) {
    const SceneEntry& entry = sceneRegistry_.at(buildIndex);
    Scene* old = activeScene_.get();
    // Listed before destroying, as the hooks can add to objects_. Objects moved to the persistent
    // scene fail the scene test and survive.
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->transform().parent() == nullptr && o->scene_ == old && !o->freeing_) roots.push_back(o.get());
    for (GameObject* root : roots)
        if (!root->freeing_) DestroyNow(*root);
    FreeMarked();
    CompactFrameLists();
    activeScene_->loaded_ = false;
    // Objects OnDestroy created meanwhile in the old scene move to the new one.
    auto next = std::make_unique<Scene>(*this, buildIndex, entry.name);
    for (const auto& o : objects_)
        if (o->scene_ == old) o->scene_ = next.get();
    activeScene_ = std::move(next);

    std::size_t first = objects_.size();
    buildingScene_ = activeScene_.get();
    // Holds back Awake while the builder runs; EndBuild then wakes everything made since first,
    // even if the builder threw halfway.
    ++buildDepth_;
    try {
        entry.builder(*activeScene_);
    } catch (const std::exception& e) {
        Log::Error("The builder of scene '" + entry.name + "' threw: " + e.what());
    } catch (...) {
        Log::Error("The builder of scene '" + entry.name + "' threw an unknown exception");
    }
    --buildDepth_;
    buildingScene_ = nullptr;
    EndBuild(first);
    if (operation) {
        operation->progress_ = 1.0f;
        // Set before the handlers run, so they already see the operation as finished, with the new
        // scene built and woken.
        operation->done_ = true;
        try {
            operation->completed.Invoke();
        } catch (const std::exception& e) {
            Log::Error(std::string("A scene load completion handler threw: ") + e.what());
        }
    }
}

// --- application --------------------------------------------------------

template <class Fn>
void World::ForEachActiveComponent(Fn&& fn) {
    // Targets are gathered first because the hooks may create or destroy objects. A component that
    // an earlier hook disables is still called; one that has been freed is skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy_ || o->freeing_) continue;
        for (const auto& c : o->components_)
            if (c->active_) targets.emplace_back(c.get());
    }
    for (auto& ref : targets)
        if (Component* c = ref.Get()) fn(*c);
}

void World::SetPrefs(std::unique_ptr<Prefs> prefs) {
    if (!prefs) throw std::invalid_argument("World::SetPrefs: null store");
    // The old store is saved before it is replaced, so values set so far are not dropped with it.
    prefs_->Save();
    prefs_ = std::move(prefs);
}

void World::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    ForEachActiveComponent([paused](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
    // A paused app may be killed without another word: wait until what the
    // components just stored is committed.
    if (paused) prefs_->Flush();
}

void World::SetApplicationFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    ForEachActiveComponent([focused](Component& c) { Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void World::Quit() {
    // Guards against a second call, including one made from an OnApplicationQuit hook.
    if (quitting_) return;
    quitting_ = true;
    ForEachActiveComponent([](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    // Comes after the hooks so that what they store on quitting is included.
    prefs_->Flush();
}

// --- systems ------------------------------------------------------------

void World::KeepSystem(std::size_t slot, WorldSystem* system) const {
    // During teardown the slots have been cleared and the systems are going away, so no pointer to
    // one may be stored again.
    if (tearingDown_) return;
    // Slots can arrive in any order; gaps are filled with null.
    if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = system;
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    // The raw pointer stays valid when systems_ grows, because only the owning pointers move.
    // Within a phase, systems run in the order they were added.
    WorldSystem* raw = system.get();
    systems_.emplace_back(type, std::move(system));
    FramePhaseMask phases = raw->Phases();
    for (std::size_t p = 0; p < static_cast<std::size_t>(FramePhase::Count); ++p)
        if (phases & PhaseBit(static_cast<FramePhase>(p))) phaseSystems_[p].push_back(raw);
}

}  // namespace Engine
