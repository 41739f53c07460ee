#pragma once
// A camera rig: a lens size and an optional follow target kept at a fixed
// world offset. The live rig (see CameraSystem) places the main camera at the
// rig's pose and gives it the lens size at the end of every frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {

class VirtualCamera final : public Component {
public:
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& other)
        : Component(other), lensOrthographicSize_(other.lensOrthographicSize_), follow_(other.follow_),
          followOffset_(other.followOffset_), priority_(other.priority_) {}

    float lensOrthographicSize() const { return lensOrthographicSize_; }
    void SetLensOrthographicSize(float value) { lensOrthographicSize_ = value; }
    Transform* follow() const { return follow_.Get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    Vector3 followOffset() const { return followOffset_; }
    void SetFollowOffset(Vector3 value) { followOffset_ = value; }
    int priority() const { return priority_; }
    void SetPriority(int value) { priority_ = value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraSystem;
    float lensOrthographicSize_ = 10.0f;
    Ref<Transform> follow_;
    Vector3 followOffset_;
    int priority_ = 10;
    std::uint64_t enabledOrder_ = 0;
};

}  // namespace Engine
