/*
 * Carries out the game object's operations that need the full World, Scene or Transform types.
 * Renaming, activation changes and new components are passed on to the world, while parent,
 * children and scene are found through the Transform. Those lookups dereference transform_, so it
 * must be set before they are used.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string_view name)
    : world_(world), name_(&world.names().Intern(name)), tag_(&world.names().Intern("Untagged")) {}

// Of this class's own fields only the name and tag pointers are taken over; layer, flags and
// components start at their defaults.
GameObject::GameObject(World& world, const GameObject& source, CloneTag)
    : Object(source), world_(world), name_(source.name_), tag_(source.tag_) {}

void GameObject::SetName(std::string_view value) { world_.RenameObject(*this, value); }
void GameObject::SetTag(std::string_view value) { tag_ = &world_.names().Intern(value); }

GameObject::~GameObject() {
    // Components go in reverse order of creation, the Transform last.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int value) {
    // Checked before storing, so a rejected value leaves the old layer in place.
    if (value < 0 || value > 31) throw std::invalid_argument("GameObject layer must be in 0..31");
    layer_ = value;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    world_.RefreshActivation(*this);
}

// Climbs to the root and reads scene_ there alone; a child's own scene_ is not consulted.
Scene& GameObject::scene() const {
    const GameObject* root = this;
    while (root->transform_->parent() != nullptr) root = &root->transform_->parent()->gameObject();
    return *root->scene_;
}

// Owner, type and list entry are all in place before the world is told. The reference c stays
// valid because push_back moves the pointer, not the component.
void GameObject::Attach(std::unique_ptr<Component> component, const Detail::ComponentType& type) {
    Component& c = *component;
    c.owner_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    world_.RegisterComponent(c);
    world_.RefreshComponent(c);
}

const GameObject* GameObject::ParentObject() const {
    Transform* parent = transform_->parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

std::size_t GameObject::ChildCount() const { return transform_->children().size(); }

const GameObject& GameObject::ChildObject(std::size_t index) const {
    return transform_->children()[index]->gameObject();
}

}  // namespace Engine
