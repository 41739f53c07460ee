/*
 * Computes world poses by walking the parent chain and maintains the tree of transforms. World
 * setters convert their value into the parent's space and write it through Change, which stamps
 * the transform from the world's clock. A kept world position or rotation holds until something on
 * the chain carries a later stamp, so a write to a local value or to parent_ must stamp too.
 * parent_ and the parent's child list have to change together, as Detach and AttachTo do.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// An axis scaled to 0 cannot be inverted; it gives 0, which keeps infinities and NaN out of poses.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

// Copies the local pose only: the copy starts with no parent, no children and no kept world
// values.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Vector3 Transform::position() const {
    if (parent_ == nullptr) return localPosition_;
    // If the value was kept at clock 7 and a parent then moves, that parent is stamped 8 and the
    // position is computed again.
    if (positionKept_ && UnchangedSince(positionAt_)) return position_;
    position_ = parent_->TransformPoint(localPosition_);
    positionAt_ = Now();
    // Without an owner there is no clock and Touch stamps nothing, so a kept value could go stale
    // unnoticed.
    positionKept_ = owner_ != nullptr;
    return position_;
}

void Transform::SetPosition(Vector3 value) {
    Change(localPosition_, parent_ != nullptr ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    if (parent_ == nullptr) return localRotation_;
    if (rotationKept_ && UnchangedSince(rotationAt_)) return rotation_;
    rotation_ = (parent_->rotation() * localRotation_).normalized();
    rotationAt_ = Now();
    rotationKept_ = owner_ != nullptr;
    return rotation_;
}

void Transform::SetRotation(Quaternion value) {
    Quaternion q = value.normalized();
    Change(localRotation_, parent_ != nullptr ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = LocalToParent(local);
    return parent_ != nullptr ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the parents first, then this transform's shift, rotation and scale, the reverse of
    // TransformPoint. For an unrotated root at x 10 with scale 2, world x 16 gives (16 - 10) / 2 =
    // 3.
    Vector3 p = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

// A relative offset is rotated but not scaled, so its length is in world units.
void Transform::Translate(Vector3 offset, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace) SetRotation(delta * rotation());
    else {
        Change(localRotation_, (localRotation_ * delta).normalized());
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent != nullptr) {
        if (&newParent->gameObject().world() != &gameObject().world())
            throw std::invalid_argument("SetParent: the parent belongs to another world");
        // A cycle would make every walk up the parent chain endless.
        if (newParent == this || newParent->IsChildOf(*this))
            throw std::invalid_argument("SetParent: the parent is inside this transform's own subtree");
        if (newParent->gameObject().freeing_) throw std::invalid_argument("SetParent: the parent is being freed");
    }
    // Scene and world pose are read before Detach, which cuts the chain they depend on.
    Scene* oldScene = &gameObject().scene();
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Detach();
    AttachTo(newParent, -1);
    if (newParent == nullptr) gameObject().scene_ = oldScene;
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent scale of 3 becomes a local 2.
        Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::one();
        Change(localScale_, Vector3{SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                                    SafeDivide(worldScale.z, parentScale.z)});
    }
    gameObject().world().RefreshActivation(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform::GetChild: index out of range");
    return *children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index applies to the list without this transform: in A B C, moving A to 1 gives B A C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // One past the last place once this is removed; the clamp corrects it.
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with a matching name is taken with no backtracking, so a later namesake
        // is never searched. An empty path gives null.
        for (Transform* child : current->children_)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

std::uint64_t Transform::Now() const { return owner_ != nullptr ? gameObject().world().transformClock_ : 0; }

void Transform::Touch() {
    // Incrementing first makes the stamp later than every earlier clock reading.
    if (owner_ != nullptr) changedAt_ = ++gameObject().world().transformClock_;
}

void Transform::Detach() {
    if (parent_ == nullptr) return;
    Touch();
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

// Does not leave the old parent's list, so Detach comes first. An index out of range, such as -1,
// appends.
void Transform::AttachTo(Transform* newParent, int index) {
    parent_ = newParent;
    Touch();
    if (newParent == nullptr) return;
    auto& siblings = newParent->children_;
    if (index < 0 || index >= static_cast<int>(siblings.size())) siblings.push_back(this);
    else siblings.insert(siblings.begin() + index, this);
}

}  // namespace Engine
