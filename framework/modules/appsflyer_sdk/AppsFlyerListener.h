#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/sdk/AttributionDictionary.h"
#include "platform/sdk/IConversionDataListener.h"

namespace Lumora::Attribution::AppsFlyer {

// The attribution SDK's callback receiver, on the persistent object
// "AppsFlyerListener" (outside the framework's scene, so a framework restart
// keeps it). What must outlive a restart sits here with it: the SDK starts
// once per run and its last conversion data stays known.
class AppsFlyerListener : public Engine::Component, public Platform::IConversionDataListener {
public:
    static constexpr const char* ObjectName = "AppsFlyerListener";

    Engine::Event<const std::string&>& ConversionDataSuccess() { return conversionDataSuccess_; }
    Engine::Event<const std::string&>& ConversionDataFail() { return conversionDataFail_; }
    Engine::Event<const std::string&>& AppOpenAttribution() { return appOpenAttribution_; }
    Engine::Event<const std::string&>& AppOpenAttributionFailure() { return appOpenAttributionFailure_; }

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void OnDestroy() override;

    bool sdkStarted = false;
    std::optional<Platform::AttributionDictionary> conversionData;

private:
    Engine::Event<const std::string&> conversionDataSuccess_;
    Engine::Event<const std::string&> conversionDataFail_;
    Engine::Event<const std::string&> appOpenAttribution_;
    Engine::Event<const std::string&> appOpenAttributionFailure_;
};

}  // namespace Lumora::Attribution::AppsFlyer
