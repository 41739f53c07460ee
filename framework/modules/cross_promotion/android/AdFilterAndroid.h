#pragma once
#include <optional>
#include <string>
#include <unordered_set>

#include "framework/modules/cross_promotion_interface/AdFilterArgs.h"
#include "framework/modules/cross_promotion_interface/IAdFilter.h"

namespace Lumora::CrossPromo::Android {

// Tells installed apps through the Android package manager: an app with a
// launch intent is installed. Asked afresh on every test, so an app installed
// while the game runs drops out at the next one. A failing bridge counts the
// app as not installed (logged once per filter).
class AdFilterAndroid : public IAdFilter {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    // Unused by the service, which asks IsTargetAppNotInstalled.
    bool CanShowAd(const IAdFilterArgs&) override { return false; }
    std::optional<std::string> GetIosSchema(const IAdFilterArgs&) override { return std::nullopt; }
    bool IsTargetAppNotInstalled(const IAdFilterArgs& args) override;
    void AddToFilter(const IAdFilterArgs& args) override;

    // Apps that count as installed besides those on the device.
    std::unordered_set<AdFilterArgs, AdFilterArgsHash> AdditionalFilter;

private:
    bool HasLaunchIntent(const std::string& package);

    bool bridgeFailureLogged_ = false;
};

}  // namespace Lumora::CrossPromo::Android
