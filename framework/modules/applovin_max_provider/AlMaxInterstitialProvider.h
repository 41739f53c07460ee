/*
 * Declares the interstitial format on top of the common provider: the overrides supply the SDK
 * calls and the ad-unit id, and the private handlers turn the SDK's events into states.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/modules/advertisements_interface/IInterstitialAdResult.h"
#include "framework/modules/applovin_max_provider/AlMaxProviderBase.h"

namespace Lumora::Advertisements::AppLovinMAX {

// Interstitials through the mediation SDK.
class AlMaxInterstitialProvider : public AlMaxProviderBase<IInterstitialAdResult> {
public:
    // True when the SDK is started and holds a loaded ad for this id.
    bool IsReady() const override;

protected:
    // The base class calls this for each show, so marks from an earlier show do not carry over.
    std::shared_ptr<IInterstitialAdResult> CreateResult(const std::string& placement) override;
    void PrepareInternal() override;
    // Not ready: the show fails at once, so the controller finishes instead
    // of waiting in WillShow with the banner hidden.
    void ShowInternal() override;
    std::string preamble() const override { return "[AlMAX Interstitial]"; }
    void BindEvents() override;
    void UnbindEvents() override { bindings.clear(); }
    // Refers to the shared id, which is empty until Initialize has filled it.
    const std::string& FormatUnitId() const override { return interstitialId(); }

private:
    // The handlers accept a null info or error pointer.
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const Platform::MaxErrorInfo* errorInfo);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const Platform::MaxErrorInfo* errorInfo);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);
    void OnInterstitialDisplayEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);
};

}  // namespace Lumora::Advertisements::AppLovinMAX
