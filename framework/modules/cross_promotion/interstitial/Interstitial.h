/*
 * Fills in what WebViewFullscreenAd leaves open for interstitials: the unit, the plug-in's class
 * and show method, the log texts and the way a hide ends.
 */
#pragma once
#include <string>

#include "framework/modules/cross_promotion/web/WebViewFullscreenAd.h"

namespace Lumora::CrossPromo {

// The web-view interstitial: hidden one frame after its hide.
class Interstitial final : public WebViewFullscreenAd {
public:
    using WebViewFullscreenAd::WebViewFullscreenAd;

    void Hide() override;
    // A hide reported by the plug-in takes the same path as one the game asks for, so both end in
    // the deferred Hidden event.
    void OnPluginHidden(const std::string&) override { Hide(); }

protected:
    AdUnit Unit() const override { return AdUnit::Interstitial; }
    const char* PluginClass() const override;
    const char* ShowMethod() const override { return "ShowInterstitial"; }
    const char* ShowLogFormat() const override { return "[CP] Show interstitial with id {0}. Host asset {1}. Contents:{2}."; }
    EventReceiver Receiver() const override;
    void LogClickFailure(bool split, const std::string& what) const override;
};

}  // namespace Lumora::CrossPromo
