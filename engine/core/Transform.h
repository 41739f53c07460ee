#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Position, rotation and scale of a GameObject relative to its parent, and
// the ordered list of its children. Every GameObject has exactly one, created
// with it. World values are computed from the parent chain; the world
// position and rotation are kept from their last reading while nothing on
// the chain has changed since.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value) { Change(localPosition_, value); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value) { Change(localRotation_, value.normalized()); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { Change(localRotation_, Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) { Change(localScale_, value); }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // World scale, ignoring any skew a rotated parent would add.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    Vector3 TransformPoint(Vector3 local) const;
    // TransformPoint of each point in place, the parent chain walked once.
    template <std::size_t N>
    void TransformPoints(std::array<Vector3, N>& points) const {
        for (const Transform* t = this; t != nullptr; t = t->parent_)
            for (Vector3& p : points) p = t->LocalToParent(p);
    }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    // Moves by a world-space offset, or a local-space one when relativeToSelf.
    void Translate(Vector3 offset, bool relativeToSelf = false);
    // Rotates by Euler degrees about local axes, or world axes when worldSpace.
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; false keeps the local values.
    // Refuses (std::invalid_argument) a parent from another world or inside
    // this transform's own subtree.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    using ChildList = std::vector<Transform*, Detail::RecyclingAllocator<Transform*>>;
    const ChildList& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by a "a/b/c" path of names below this transform.
    Transform* Find(std::string_view path) const;

    // Whether neither this transform nor any parent has changed its local
    // pose or its parent since the world's transform clock read `clock`
    // (World::transformClock): a world value computed then is still exact.
    bool UnchangedSince(std::uint64_t clock) const {
        for (const Transform* t = this; t != nullptr; t = t->parent_)
            if (t->changedAt_ > clock) return false;
        return true;
    }

private:
    friend class GameObject;
    friend class World;
    void Detach();
    void AttachTo(Transform* newParent, int index);
    // Stamps a change of the local pose or the parent with the world's clock.
    void Touch();
    Vector3 LocalToParent(Vector3 local) const { return localRotation_ * Vector3::Scale(localScale_, local) + localPosition_; }
    // Writes a local value and stamps it only when its bits differ: the
    // canvases and movers write the same pose frame after frame, and each
    // stamp voids every world value kept below this transform.
    template <class T>
    void Change(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        Touch();
    }

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    ChildList children_;
    std::uint64_t changedAt_ = 0;
    // The last world position and rotation read, with the world's transform
    // clock then: many objects stand still, and their pose is read every
    // frame (a seated customer's, a sign's). The same arithmetic as a fresh
    // reading, so a kept value is the one that reading would give.
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable std::uint64_t positionAt_ = 0;
    mutable std::uint64_t rotationAt_ = 0;
    mutable bool positionKept_ = false;
    mutable bool rotationKept_ = false;
    std::uint64_t Now() const;
};

}  // namespace Engine
