#pragma once
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/NameTable.h"
#include "engine/core/RunnableBits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldSystem.h"
#include "engine/device/Device.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace Engine {

class DelayedCalls;
class MainThreadDispatcher;
class Prefs;
class RoutineScheduler;
class TaskScheduler;

// Everything one running game has: clock, time, scenes, objects, world
// systems, routines and the main-thread queues. Nothing global survives a
// world; tests build a fresh one each (see Engine::Testing::TestWorld).
//
// Step(dt) runs one frame:
//  1. time advances (scaled delta = dt x time scale), frame count + 1;
//     systems: AfterTime (physics triggers)
//  2. systems: Input (this frame's injected input becomes current)
//  3. Start for components not yet started
//  4. Update of every active and enabled component, in creation order;
//     systems: AfterUpdate
//  5. main-thread queue drained, then task timers and continuations
//  6. routines resume, then delayed calls
//  7. systems: Tweens, then Animators
//  8. LateUpdate
//  9. end-of-frame waits; systems: EndOfFrame; deferred destruction
//     (OnDisable, OnDestroy, memory freed); a pending scene switch.
// An idle frame (nothing to start, update, resume or destroy) allocates nothing.
class World {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // Takes the clock (the system's local clock when null). The world makes
    // itself the current task scheduler of the creating (main) thread.
    explicit World(std::unique_ptr<Clock> clock = nullptr);
    // Destroys every object (OnDisable, OnDestroy), then the systems.
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- frame -----------------------------------------------------------
    void Step(float dt);
    // Steps until `seconds` have passed, in frames of at most dt.
    void Advance(float seconds, float dt = 1.0f / 60.0f);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Clock& clock() const { return *clock_; }
    bool isStepping() const { return stepping_; }

    // --- platform facts and storage ----------------------------------------
    // The preference store starts in memory; the runner opens the file store
    // in the persistent data folder. It is saved on pause and on quit.
    Prefs& prefs() const { return *prefs_; }
    void SetPrefs(std::unique_ptr<Prefs> prefs);
    ApplicationPaths& paths() { return paths_; }
    const ApplicationPaths& paths() const { return paths_; }
    Device& device() { return device_; }
    const Device& device() const { return device_; }
    // The engine's seedable generator (Random.Range of game code).
    Random& random() { return random_; }
    // Texts kept once for the world's life: object names, played clips.
    NameTable& names() { return names_; }

    // --- objects ---------------------------------------------------------
    // A new active root object in the active scene (or under parent).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Copies the original and its subtree: names (the root's gets "(Clone)"
    // appended), tags, layers, active flags, local poses and every copyable
    // component (others are left out with an error). Refs inside the copied
    // tree that point into the original point into the copy. Under a parent
    // the local pose is kept.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    template <class T>
        requires std::is_base_of_v<Component, T>
    T& Instantiate(const T& original, Transform* parent = nullptr);
    // Deferred to the end of the frame (children go too).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys after a delay in scaled seconds.
    void Destroy(GameObject& object, float delaySeconds);
    // A delayed call owned by any object (it dies with it); components have
    // Invoke / InvokeRealtime shortcuts. Cancel through the returned handle.
    InvokeHandle Invoke(const Object& owner, float seconds, Callback fn, bool realTime = false);
    // Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The same into `out` (cleared first), for a caller that asks every frame.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    // First active object with this name.
    GameObject* Find(std::string_view name) const;
    std::size_t objectCount() const { return objects_.size(); }
    // The count of transform changes so far: a world value read now stays
    // valid while no transform on its chain has changed since.
    std::uint64_t transformClock() const { return transformClock_; }

    // Creates objects inside fn with Awake and OnEnable held back until fn
    // returns, then wakes them all in creation order (as a scene builder does).
    void Build(const std::function<void()>& fn);

    // --- scenes ----------------------------------------------------------
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const;
    // Replaces the active scene: at once outside a frame, else at its end.
    // Unknown indices throw std::invalid_argument.
    void LoadScene(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    Scene& activeScene() const { return *activeScene_; }
    Scene& persistentScene() const { return *persistentScene_; }

    // --- application -----------------------------------------------------
    // Each sends the matching hook to active components when the state
    // changes; no resume or focus is sent at launch.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    bool applicationPaused() const { return paused_; }
    bool applicationFocused() const { return focused_; }
    // Sends OnApplicationQuit once; the runner then stops stepping.
    void Quit();
    bool isQuitting() const { return quitting_; }

    // --- world systems ---------------------------------------------------
    // The one instance of T (constructed T(World&) on first use).
    template <class T>
        requires std::is_base_of_v<WorldSystem, T>
    T& GetSystem();
    // The instance of T when one was created, else null.
    template <class T>
        requires std::is_base_of_v<WorldSystem, T>
    T* FindSystem() const;

    // --- schedulers ------------------------------------------------------
    RoutineScheduler& routines() const { return *routines_; }
    DelayedCalls& delayedCalls() const { return *delayedCalls_; }
    // Any thread may post; drained in phase 5.
    MainThreadDispatcher& mainThread() const { return *mainThread_; }
    TaskScheduler& tasks() const { return *tasks_; }

    // Number of components currently on the Update / LateUpdate lists.
    std::size_t updateListSize() const { return updaters_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Scene;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<SceneLoadOperation> operation;
    };

    GameObject& NewObject(std::string name, Scene* scene, Transform* parent);
    void OnComponentAttached(Component& component);
    void RegisterComponent(Component& component);
    void RefreshActivation(GameObject& root);
    void RefreshComponent(Component& component);
    void UnlinkComponent(Component& component);
    void FreeMarked();
    void CallHook(Component& component, void (Component::*hook)(), const char* hookName);
    void RunStarts();
    void RunUpdates(std::vector<Component*>& list, RunnableBits& runnable, std::size_t Component::*slot,
                    void (Component::*hook)(), const char* hookName);
    // Keeps the component's runnable marks on the update lists current.
    void MarkRunnable(const Component& component);
    void RunSystems(FramePhase phase);
    void DestroyPending();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void StopRoutinesOf(GameObject& object);
    void CompactFrameLists();
    void SwitchScene(int buildIndex, const std::shared_ptr<SceneLoadOperation>& operation);
    void AdvanceSceneLoad();
    void EndBuild(std::size_t firstObject);
    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    template <class Fn>
    void ForEachActiveComponent(Fn&& fn);

    // First, so the names outlive every object that holds one.
    NameTable names_;
    std::unique_ptr<Clock> clock_;
    Time time_;
    std::unique_ptr<Prefs> prefs_;
    ApplicationPaths paths_;
    Device device_;
    Random random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<DelayedCalls> delayedCalls_;
    std::shared_ptr<MainThreadDispatcher> mainThread_;
    std::shared_ptr<TaskScheduler> tasks_;
    TaskScheduler* previousTaskScheduler_ = nullptr;

    std::map<int, SceneEntry> sceneRegistry_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    Scene* buildingScene_ = nullptr;
    PendingLoad pendingLoad_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // The objects of each name in creation order: Find is asked by name
    // every frame, and reading every object's name was a scan of thousands.
    // Keyed by the name table's kept texts; an entry and its list are in
    // recycled memory and go with the name's last object, so names that come
    // and go all game (each customer's) take no new memory once warm.
    using NamedObjects = RecycledVector<GameObject*>;
    using NameIndex =
        std::unordered_map<std::string_view, NamedObjects, std::hash<std::string_view>, std::equal_to<>,
                           Detail::RecyclingAllocator<std::pair<const std::string_view, NamedObjects>>>;
    NameIndex byName_;
    void IndexName(GameObject& object);
    void UnindexName(const GameObject& object);
    void RenameObject(GameObject& object, std::string_view name);
    // Raised by every change of a transform's local pose or parent; a
    // transform keeps the value of its last change (Transform::Touch).
    std::uint64_t transformClock_ = 0;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    // Beside each list, whether its entry is enabled and started: the frame
    // skips the many idle entries without reaching into each component.
    RunnableBits updatersRunnable_;
    RunnableBits lateUpdatersRunnable_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startBatch_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Object>> destroyBatch_;   // kept between frames, so destroying allocates no list
    std::vector<GameObject*> destroyTree_;
    std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> activationScratch_;
    // Lists of the last Instantiate, kept for the next one (a nested one makes its own).
    struct CloneLists {
        std::vector<std::pair<GameObject*, std::size_t>> sources;  // depth first, with the parent's index
        std::vector<GameObject*> clones;
        Detail::CloneMap lifelines;
    };
    CloneLists cloneLists_;
    // The components of one type, in object order: the lookups by type ask
    // every frame, and the casts over every component were most of an
    // autoplayed frame. Kept up to date as objects come and go (objects made
    // since the last look are cast once, freed ones dropped, a component
    // that joins an object a list has looked at is put in its place).
    struct FoundEntry {
        const GameObject* object;
        const Component* component;
        const void* found;
    };
    struct FoundOfType {
        std::uint64_t version = ~std::uint64_t{0};
        std::uint64_t scannedSerial = 0;  // the objects made before this one are looked at
        std::vector<FoundEntry> found;
        const void* (*cast)(Component*) = nullptr;  // the component as the list's type, or null
    };
    template <class T>
    const FoundOfType& FoundListOf() const;
    // Drops the entries of objects being freed, or of one component.
    void ForgetFreeingFound();
    void ForgetFoundComponent(const Component& c);
    // Puts a component that joins an object the lists have looked at in
    // the lists of its types, after its object's earlier components.
    void AddFoundComponent(Component& c);
    // By the type's slot (Detail::TypeSlot); held apart so a list stays
    // where it is while another type's is added.
    mutable std::vector<std::unique_ptr<FoundOfType>> foundOfType_;
    mutable std::uint64_t scannedSerial_ = 0;  // the newest serial any list has looked at
    std::uint64_t nextObjectSerial_ = 0;
    std::uint64_t structureVersion_ = 0;  // raised when every list must be built again
    std::size_t activationDepth_ = 0;
    bool frameListsDirty_ = false;
    int buildDepth_ = 0;
    bool stepping_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool quitting_ = false;
    bool tearingDown_ = false;

    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    // The systems found so far, by the type's slot (Detail::TypeSlot);
    // emptied before the systems go.
    mutable std::vector<WorldSystem*> systemBySlot_;
    void KeepSystem(std::size_t slot, WorldSystem* system) const;
    std::vector<WorldSystem*> phaseSystems_[static_cast<std::size_t>(FramePhase::Count)];
};

// --- templates ------------------------------------------------------------

namespace Detail {
enum class SlotFamily { Found, System };
std::size_t NextTypeSlot(SlotFamily family);
// A small number per type, counted apart for each family of the world's
// lists by type (found objects, systems).
template <SlotFamily Family, class T>
std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot(Family);
    return slot;
}
}  // namespace Detail

template <class T>
    requires std::is_base_of_v<WorldSystem, T>
T& World::GetSystem() {
    if (T* existing = FindSystem<T>()) return *existing;
    auto system = std::make_unique<T>(*this);
    T& result = *system;
    AddSystem(std::type_index(typeid(T)), std::move(system));
    return result;
}

template <class T>
    requires std::is_base_of_v<WorldSystem, T>
T* World::FindSystem() const {
    // Asked many times a frame (each camera conversion asks for the cameras):
    // a system once found is kept by a small number per type.
    const std::size_t slot = Detail::TypeSlot<Detail::SlotFamily::System, T>();
    if (slot < systemBySlot_.size() && systemBySlot_[slot] != nullptr) return static_cast<T*>(systemBySlot_[slot]);
    const std::type_index wanted(typeid(T));
    for (const auto& [type, system] : systems_)
        if (type == wanted) {
            KeepSystem(slot, system.get());
            return static_cast<T*>(system.get());
        }
    return nullptr;
}

template <class T>
    requires std::is_base_of_v<Component, T>
T& World::Instantiate(const T& original, Transform* parent) {
    GameObject& source = original.gameObject();
    std::size_t index = 0;
    for (; index < source.componentCount(); ++index)
        if (&source.GetComponentAt(index) == &original) break;
    GameObject& copy = Instantiate(source, parent);
    // Components that could not be copied are skipped; find the same type.
    if (index < copy.componentCount()) {
        if (auto* same = dynamic_cast<T*>(&copy.GetComponentAt(index))) return *same;
    }
    if (T* any = copy.GetComponent<T>()) return *any;
    throw std::invalid_argument("Instantiate: component type cannot be copied");
}

template <class T>
const World::FoundOfType& World::FoundListOf() const {
    const std::size_t slot = Detail::TypeSlot<Detail::SlotFamily::Found, T>();
    if (slot >= foundOfType_.size()) foundOfType_.resize(slot + 1);
    std::unique_ptr<FoundOfType>& held = foundOfType_[slot];
    if (!held) {
        held = std::make_unique<FoundOfType>();
        held->cast = [](Component* c) -> const void* { return ComponentCast<const T>(c); };
    }
    FoundOfType& list = *held;
    if (list.version != structureVersion_) {
        list.found.clear();
        list.scannedSerial = 0;
        list.version = structureVersion_;
    }
    if (list.scannedSerial == nextObjectSerial_) return list;
    // The object list is in serial order: the ones made since are at its end.
    const std::uint64_t from = list.scannedSerial;
    auto it = objects_.end();
    while (it != objects_.begin() && (*std::prev(it))->serial_ >= from) --it;
    for (; it != objects_.end(); ++it)
        for (std::size_t i = 0; i < (*it)->componentCount(); ++i) {
            const Component& c = (*it)->GetComponentAt(i);
            if (const auto* found = ComponentCast<const T>(const_cast<Component*>(&c)))
                list.found.push_back({it->get(), &c, static_cast<const void*>(found)});
        }
    list.scannedSerial = nextObjectSerial_;
    scannedSerial_ = nextObjectSerial_;
    return list;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    // The first object's first component of the type, as GetComponent answers.
    for (const FoundEntry& entry : FoundListOf<std::remove_cv_t<T>>().found)
        if (includeInactive || entry.object->activeInHierarchy())
            return const_cast<T*>(static_cast<const std::remove_cv_t<T>*>(entry.found));
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    FindObjectsOfType(result, includeInactive);
    return result;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const FoundEntry& entry : FoundListOf<std::remove_cv_t<T>>().found)
        if (includeInactive || entry.object->activeInHierarchy())
            out.push_back(const_cast<T*>(static_cast<const std::remove_cv_t<T>*>(entry.found)));
}

}  // namespace Engine
