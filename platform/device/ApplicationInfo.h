#pragma once
#include <string>

#include "engine/core/WorldSystem.h"

namespace Platform {

// What the device tells an application about itself: its identifier, its version
// text, how the network is reached, the platform and the kind of build. Settable for tests and the
// runner: `world.GetSystem<ApplicationInfo>()`.
class ApplicationInfo final : public Engine::WorldSystem {
public:
    enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
    // The platform the application runs on: Android in this build; the others for tests.
    enum class RuntimePlatform { Android, IPhone, AppleTv, Other };

    static constexpr const char* DefaultProductName = "Restaurant";

    explicit ApplicationInfo(Engine::World& world) : WorldSystem(world) {}

    const std::string& identifier() const { return identifier_; }
    void SetIdentifier(std::string value) { identifier_ = std::move(value); }
    const std::string& version() const { return version_; }
    void SetVersion(std::string value) { version_ = std::move(value); }
    // The product's display name and its maker's name.
    const std::string& productName() const { return productName_; }
    void SetProductName(std::string value) { productName_ = std::move(value); }
    const std::string& companyName() const { return companyName_; }
    void SetCompanyName(std::string value) { companyName_ = std::move(value); }
    NetworkReachability internetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability value) { reachability_ = value; }
    RuntimePlatform runtimePlatform() const { return runtimePlatform_; }
    void SetRuntimePlatform(RuntimePlatform value) { runtimePlatform_ = value; }
    // "Android", "IPhonePlayer", "tvOS", "Other".
    static const char* RuntimePlatformName(RuntimePlatform value);
    bool isDevelopmentBuild() const { return developmentBuild_; }
    void SetDevelopmentBuild(bool value) { developmentBuild_ = value; }
    // Running inside the development editor rather than on a device: never
    // here, but tests set it.
    bool isEditor() const { return isEditor_; }
    void SetIsEditor(bool value) { isEditor_ = value; }

private:
    std::string identifier_ = "com.restaurant.idle";
    std::string version_ = "1.0.0";
    std::string productName_ = DefaultProductName;
    std::string companyName_ = "Restaurant Games";
    NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
    RuntimePlatform runtimePlatform_ = RuntimePlatform::Android;
    bool developmentBuild_ = false;
    bool isEditor_ = false;
};

}  // namespace Platform
