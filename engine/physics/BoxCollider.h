#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"

namespace Engine {

// A box given in the object's local space by centre and size. Its world
// volume is axis-aligned: the centre goes through the full Transform, the size
// is multiplied by the world scale, and the object's rotation does not turn
// the box (the restaurant's boxes stand square to the world axes).
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(Vector3 center, Vector3 size) : center_(center), size_(size) {}

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value) {
        center_ = value;
        memo_ = {};
    }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 value) {
        size_ = value;
        memo_ = {};
    }

    Shape shape() const override { return Shape::Box; }
    Bounds bounds() const override;
    bool ContainsPoint(Vector3 point) const override { return bounds().Contains(point); }
    Vector3 ClosestPoint(Vector3 point) const override { return bounds().ClosestPoint(point); }
    std::optional<float> IntersectRay(const Ray& ray) const override { return bounds().IntersectRay(ray); }
    Vector3 NormalAt(Vector3 surfacePoint) const override;
    // The world box read once for both tests.
    std::optional<float> RayEntry(const Ray& ray) const override { return bounds().RayEntry(ray); }

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
    // The world box as last computed, kept while no transform on the chain
    // has changed: the trigger check reads every collider's box each frame
    // and most stand still. A copy starts without one.
    struct Memo {
        bool valid = false;
        std::uint64_t clock = 0;
        Bounds box;
        Memo() = default;
        Memo(const Memo&) {}
        Memo& operator=(const Memo&) {
            valid = false;
            return *this;
        }
    };
    mutable Memo memo_;
};

}  // namespace Engine
