#pragma once
#include <string>

#include "engine/core/WorldSystem.h"

namespace Platform {

// What the device tells an application about itself: its identifier, its
// version text and how the network is reached. Settable for tests and the
// runner: `world.GetSystem<ApplicationInfo>()`.
class ApplicationInfo final : public Engine::WorldSystem {
public:
    enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

    explicit ApplicationInfo(Engine::World& world) : WorldSystem(world) {}

    const std::string& identifier() const { return identifier_; }
    void SetIdentifier(std::string value) { identifier_ = std::move(value); }
    const std::string& version() const { return version_; }
    void SetVersion(std::string value) { version_ = std::move(value); }
    NetworkReachability internetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability value) { reachability_ = value; }
    // Running inside the development editor rather than on a device: never
    // here, but tests set it.
    bool isEditor() const { return isEditor_; }
    void SetIsEditor(bool value) { isEditor_ = value; }

private:
    std::string identifier_ = "com.restaurant.idle";
    std::string version_ = "1.0.0";
    NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
    bool isEditor_ = false;
};

}  // namespace Platform
