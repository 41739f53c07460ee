#pragma once
// The world's cameras: which one is the main camera, the screen they project
// onto, and the virtual-camera rigs that drive them. Rigs are applied at the
// end of each frame, after every LateUpdate, so the camera shows where the
// frame left the targets it follows.
#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Engine {

class Camera;
class Device;
class VirtualCamera;

class CameraSystem final : public WorldSystem {
public:
    explicit CameraSystem(World& world);

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::EndOfFrame); }
    void OnFramePhase(FramePhase phase) override;

    // The first enabled camera tagged "MainCamera", or null.
    Camera* Main() const;

    // Screen size in pixels (portrait phone by default). Zero is allowed and
    // never divides: projections then treat the screen as a 1 x 1 square.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // Takes the screen size of the device facts.
    void ApplyDevice(const Device& device);

    // The enabled rig of highest priority (the latest enabled among equals).
    VirtualCamera* LiveVirtualCamera() const;
    // Moves each rig to its follow target and puts the main camera where the
    // live rig is, with its lens size. Runs at the end of every frame.
    void ApplyVirtualCameras();

private:
    friend class Camera;
    friend class VirtualCamera;

    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> rigs_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    std::uint64_t enableCounter_ = 0;
};

}  // namespace Engine
