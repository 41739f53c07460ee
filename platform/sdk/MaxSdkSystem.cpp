/*
 * Creates the desktop SDK on first use unless another was put in before, and drives it each frame.
 */
#include "platform/sdk/MaxSdkSystem.h"

#include <stdexcept>

#include "platform/sdk/DesktopMaxSdk.h"

namespace Platform {

MaxSdkSystem::MaxSdkSystem(Engine::World& world) : WorldSystem(world) {}

MaxSdkSystem::~MaxSdkSystem() = default;

void MaxSdkSystem::OnFramePhase(Engine::FramePhase) {
    if (desktop_ != nullptr) desktop_->OnFrame();
}

IMaxSdk& MaxSdkSystem::Sdk() {
    if (!sdk_) {
        auto desktop = std::make_shared<DesktopMaxSdk>(world());
        // The raw pointer is taken before the move empties `desktop`.
        desktop_ = desktop.get();
        sdk_ = std::move(desktop);
    }
    return *sdk_;
}

void MaxSdkSystem::Use(std::shared_ptr<IMaxSdk> sdk) {
    if (!sdk) throw std::invalid_argument("MaxSdkSystem::Use: an SDK is needed");
    // Null for any other implementation, which also stops the frame calls.
    desktop_ = dynamic_cast<DesktopMaxSdk*>(sdk.get());
    sdk_ = std::move(sdk);
}

}  // namespace Platform
