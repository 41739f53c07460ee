#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Scene;
class Transform;
class World;

// A named node of the world: tag, layer, active flag, a Transform and the
// components it owns. Created by World::CreateGameObject (or a scene builder)
// and World::Instantiate; freed by World::Destroy at the end of the frame.
// Hold other objects through Ref<GameObject>, never a raw pointer across frames.
class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return *name_; }
    void SetName(std::string_view value);
    const std::string& tag() const { return *tag_; }
    void SetTag(std::string_view value);
    bool CompareTag(std::string_view value) const { return *tag_ == value; }
    // 0..31; other values throw std::invalid_argument.
    int layer() const { return layer_; }
    void SetLayer(int value);

    bool activeSelf() const { return activeSelf_; }
    // It and all its ancestors are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    World& world() const { return world_; }
    // The scene of its root (the persistent scene once marked persistent).
    Scene& scene() const;
    // Destroy was called on it or an ancestor; it goes at the end of the frame.
    bool isDestroying() const { return destroying_; }

    // Constructs T(args...) on this object. Awake and OnEnable run at once when
    // the object is active (deferred while a scene is being built).
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from Engine::Component");
        static_assert(!std::is_same_v<T, Transform>, "AddComponent: every object already has its Transform");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *component;
        Attach(std::move(component), Detail::ComponentTypeOf<T>());
        return result;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) result.push_back(t);
        return result;
    }
    // Depth first from this object; skips inactive objects unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitTree(includeInactive, [&](const GameObject& o) {
            for (const auto& c : o.components_)
                if (auto* t = ComponentCast<T>(c.get())) result.push_back(t);
            return true;
        });
        return result;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->ParentObject())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    std::size_t componentCount() const { return components_.size(); }
    Component& GetComponentAt(std::size_t index) const { return *components_.at(index); }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Scene;

    GameObject(World& world, std::string_view name);
    struct CloneTag {};
    // A copy's shell: the lifeline prepared for the clone only.
    GameObject(World& world, const GameObject& source, CloneTag);
    void Attach(std::unique_ptr<Component> component, const Detail::ComponentType& type);
    const GameObject* ParentObject() const;
    std::size_t ChildCount() const;
    const GameObject& ChildObject(std::size_t index) const;
    // Calls visit(object) depth first; visit returns false to stop.
    template <class Visit>
    bool VisitTree(bool includeInactive, Visit&& visit) const;

    World& world_;
    // Name and tag are kept in the world's name table.
    const std::string* name_;
    const std::string* tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool deferWake_ = false;  // created while a scene is built: wakes when the build ends
    bool freeing_ = false;
    // Order of making in the world: its object list is kept in this order.
    std::uint64_t serial_ = 0;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>, Detail::RecyclingAllocator<std::unique_ptr<Component>>> components_;
};

}  // namespace Engine

#include "engine/core/Transform.h"

namespace Engine {

template <class Visit>
bool GameObject::VisitTree(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (std::size_t i = 0, n = ChildCount(); i < n; ++i)
        if (!ChildObject(i).VisitTree(includeInactive, visit)) return false;
    return true;
}

// Inline: every Update reads them, often several times.
inline Transform& Component::transform() const { return owner_->transform(); }
inline World& Component::world() const { return owner_->world(); }

template <class T, class... A>
T& Component::AddComponent(A&&... args) {
    return owner_->AddComponent<T>(std::forward<A>(args)...);
}
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace Engine
