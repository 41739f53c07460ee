#pragma once
#include <memory>

#include "engine/core/WorldSystem.h"
#include "platform/sdk/IMaxSdk.h"

namespace Platform {

class DesktopMaxSdk;

// Holds the mediation SDK a world uses: the desktop one unless a test puts
// another in (`world.GetSystem<MaxSdkSystem>().Use(...)`). Runs the desktop
// SDK once a frame, after the components' updates.
class MaxSdkSystem final : public Engine::WorldSystem {
public:
    explicit MaxSdkSystem(Engine::World& world);
    ~MaxSdkSystem() override;

    Engine::FramePhaseMask Phases() const override { return Engine::PhaseBit(Engine::FramePhase::AfterUpdate); }
    void OnFramePhase(Engine::FramePhase phase) override;

    IMaxSdk& Sdk();
    void Use(std::shared_ptr<IMaxSdk> sdk);
    // The desktop SDK when it is the one in use, else null.
    DesktopMaxSdk* Desktop() const { return desktop_; }

private:
    std::shared_ptr<IMaxSdk> sdk_;
    DesktopMaxSdk* desktop_ = nullptr;
};

}  // namespace Platform
