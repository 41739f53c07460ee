#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routine.h"

namespace Engine {

class Component;
class GameObject;
class Transform;
class World;

namespace Detail {

// What the engine knows of a component class: how to copy one (for
// Instantiate; null when the class is not copyable) and its name for logs.
struct ComponentType {
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    std::string name;
    // What a cast from this type to another gave, by CastSlot: the other's
    // offset in it, or CastNone; filled in as casts are asked for.
    mutable std::vector<std::ptrdiff_t> casts;
};

inline constexpr std::ptrdiff_t CastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t CastNone = PTRDIFF_MIN + 1;
std::size_t NextCastSlot();
// A small number per type cast to.
template <class T>
std::size_t CastSlot() {
    static const std::size_t slot = NextCastSlot();
    return slot;
}

std::string DemangleTypeName(const char* mangled);

template <class T>
const ComponentType& ComponentTypeOf();

}  // namespace Detail

// Base of all behaviour attached to a GameObject. Create with
// GameObject::AddComponent<T>(args...); the object owns it.
//
// Lifecycle (all hooks run on the main thread; an exception from a hook is
// caught, logged with the object's name, and the frame goes on):
// - Awake: once, when the object is first active (for a scene being built:
//   for every object of the scene before any Start);
// - OnEnable / OnDisable: each time the component becomes active and enabled
//   (object active in hierarchy and `enabled`) or stops being so;
// - Start: once, in the next frame's start phase, before the first Update;
// - Update / LateUpdate: every frame while active and enabled, in creation
//   order. A class that does not override them costs nothing per frame (the
//   default body takes the component off the frame lists at its first call,
//   so an override must not call Component::Update);
// - OnDestroy: at the end of the frame the component or its object was
//   destroyed in (after OnDisable), if it ever woke;
// - OnApplicationPause / OnApplicationFocus / OnApplicationQuit: on changes
//   the world is told of; nothing is sent at launch.
//
// Properties read through camelCase accessors (gameObject(), enabled()) and
// change through SetXxx.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return active_; }

    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

    // Runs the routine's first step at once. Refused (logged, empty handle)
    // while the object is inactive. Routines stop when the object is
    // deactivated or the component destroyed; disabling the component alone
    // does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls in scaled or real seconds; they die with the component.
    InvokeHandle Invoke(float seconds, Callback fn);
    InvokeHandle InvokeRealtime(float seconds, Callback fn);
    InvokeHandle InvokeRepeating(float delaySeconds, float repeatSeconds, Callback fn);
    void CancelInvoke();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    // Copies what a clone keeps (the enabled flag); the engine binds the copy
    // to its new object.
    Component(const Component& other) : Object(other), type_(other.type_), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Transform;  // stamps its changes only once it has an object
    friend class World;
    friend class RoutineScheduler;

    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

    GameObject* owner_ = nullptr;
    const Detail::ComponentType* type_ = nullptr;

public:
    // The record of the type this component was made as.
    const Detail::ComponentType* componentType() const noexcept { return type_; }

private:
    std::size_t updateSlot_ = NoSlot;
    std::size_t lateUpdateSlot_ = NoSlot;
    int routineCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool active_ = false;  // OnEnable sent and not yet matched by OnDisable
    bool pendingStart_ = false;
    bool destroying_ = false;
    bool defaultHookHit_ = false;
};

namespace Detail {

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        if constexpr (std::is_copy_constructible_v<T>) {
            t.clone = [](const Component& source) -> std::unique_ptr<Component> {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(source)));
            };
        }
        t.name = DemangleTypeName(typeid(T).name());
        return t;
    }();
    return type;
}

}  // namespace Detail

// dynamic_cast<T*> of a component, remembered per made type: the frame and
// the screen's readers ask it by the thousand, and a failed dynamic_cast
// compares type names all along the hierarchy. Main thread, as components are.
template <class T>
T* ComponentCast(Component* c) {
    if (c == nullptr) return nullptr;
    const Detail::ComponentType* type = c->componentType();
    if (type == nullptr) return dynamic_cast<T*>(c);
    const std::size_t slot = Detail::CastSlot<std::remove_cv_t<T>>();
    std::vector<std::ptrdiff_t>& casts = type->casts;
    if (slot >= casts.size()) casts.resize(slot + 1, Detail::CastUnknown);
    const std::ptrdiff_t known = casts[slot];
    if (known == Detail::CastNone) return nullptr;
    if (known != Detail::CastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + known);
    T* cast = dynamic_cast<T*>(c);
    casts[slot] = cast == nullptr ? Detail::CastNone
                                  : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(c);
    return cast;
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace Engine

#include "engine/core/GameObject.h"
