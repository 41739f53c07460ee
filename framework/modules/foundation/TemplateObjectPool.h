/*
 * Two object pools that plug their own create and destroy steps into BaseObjectPool. One copies a
 * template into a world, the other adds components to a single host object. Sources and elements
 * are held as Ref handles and tested for null before use, because the objects behind them can be
 * destroyed outside the pool.
 */
#pragma once
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/modules/foundation/BaseObjectPool.h"
#include "framework/modules/foundation/Exceptions.h"

namespace Lumora {

// Pools copies of a template object (TemplateObjectPool<>) or of a component
// on it (TemplateObjectPool<T>). A copy destroyed elsewhere is noticed when taken.
template <class T = Engine::GameObject>
class TemplateObjectPool : public BaseObjectPool<Engine::Ref<T>> {
public:
    using Element = Engine::Ref<T>;
    using Callback = std::function<void(T&)>;

    TemplateObjectPool(Engine::World& world, T* templateObject, Engine::Transform* parent = nullptr,
                       bool applyScale = false, Callback created = {}, Callback willDestroy = {}, Callback taken = {},
                       Callback returned = {})
        : objectCreated(std::move(created)), willDestroyObject(std::move(willDestroy)), objectTaken(std::move(taken)),
          objectReturned(std::move(returned)), world_(world), template_(templateObject), parent_(parent),
          applyScale_(applyScale) {
        if (templateObject == nullptr)
            Exceptions::Throw(std::invalid_argument("TemplateObjectPool requires a template that is not a null reference."));
    }

    // Public and looked up at each use, so a callback can be replaced or cleared after
    // construction. An empty one is skipped.
    Callback objectCreated;
    Callback willDestroyObject;
    Callback objectTaken;
    Callback objectReturned;

protected:
    Element CreateElement() override {
        T* source = template_.Get();
        // Tested at each creation as well as in the constructor, since the template may be
        // destroyed in between.
        if (source == nullptr) throw std::invalid_argument("TemplateObjectPool requires a template that is not a null reference.");
        T& copy = Copy(*source);
        // The scale is set before objectCreated runs, so the callback can still change it.
        if (applyScale_) Object(copy).transform().SetLocalScale(Object(*source).transform().localScale());
        if (objectCreated) objectCreated(copy);
        return Element(copy);
    }
    void DestroyElement(Element& element) override {
        T* object = element.Get();
        // An object that is already gone is skipped, and willDestroyObject does not run for it.
        if (object == nullptr) return;
        if (willDestroyObject) willDestroyObject(*object);
        // When T is a component, the whole game object made for the copy goes, not just the
        // component.
        world_.Destroy(Object(*object));
    }
    void OnObjectTaken(Element& element) override {
        if (objectTaken && element) objectTaken(*element.Get());
    }
    void OnObjectReturned(Element& element) override {
        if (objectReturned && element) objectReturned(*element.Get());
    }

private:
    // Gives the game object behind an element, so that scaling and destroying are written once for
    // both kinds of T.
    static Engine::GameObject& Object(T& item) {
        if constexpr (std::is_same_v<T, Engine::GameObject>) return item;
        else return item.gameObject();
    }
    T& Copy(T& source) {
        Engine::Transform* parent = parent_.Get();
        if constexpr (std::is_same_v<T, Engine::GameObject>) return world_.Instantiate(source, parent);
        else return world_.Instantiate(source, parent);
    }

    // Held by reference: the world must outlive the pool.
    Engine::World& world_;
    Engine::Ref<T> template_;
    Engine::Ref<Engine::Transform> parent_;
    bool applyScale_;
};

// Pools components of type T added to one host object.
template <class T>
class ComponentObjectPool : public BaseObjectPool<Engine::Ref<T>> {
public:
    explicit ComponentObjectPool(Engine::GameObject& hostObject) : hostObject_(&hostObject) {}
    Engine::GameObject* HostObject() const { return hostObject_.Get(); }

protected:
    Engine::Ref<T> CreateElement() override {
        Engine::GameObject* host = hostObject_.Get();
        if (host == nullptr) throw std::logic_error("ComponentObjectPool: the host object was destroyed");
        return Engine::Ref<T>(host->template AddComponent<T>());
    }
    void DestroyElement(Engine::Ref<T>& element) override {
        // Destroys the component alone. The host object is shared by the pool's elements and has
        // to stay.
        if (T* component = element.Get()) component->world().Destroy(*component);
    }

private:
    Engine::Ref<Engine::GameObject> hostObject_;
};

}  // namespace Lumora
