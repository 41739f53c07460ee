/*
 * Implements the SDK interface with a call log and a few switches that the test controls. Commands
 * only append to the log, while queries answer from the switches and leave no entry. Nothing links
 * the two: InitializeSdk does not initialise and a load does not make an ad ready, so the test has
 * to set the state or raise the event itself.
 */
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/IMaxSdk.h"

namespace Platform {

// The mediation SDK for tests: records every call with its arguments and
// answers nothing by itself. A test sets what is initialised and ready and
// raises any event through the event tables.
class ScriptedMaxSdk final : public IMaxSdk {
public:
    // Arguments are kept as text in parameter order, so calls with different signatures fit in one
    // list.
    struct Call {
        std::string method;
        std::vector<std::string> arguments;
        // Compares name and arguments together, so a test can check a whole call, such as
        // {"ShowBanner", {"unit"}}.
        bool operator==(const Call&) const = default;
    };
    // Banners have no entry because the interface has no readiness query for them.
    enum class Format { Interstitial, Rewarded, AppOpen };

    void SetSdkKey(const std::string& sdkKey) override { Record("SetSdkKey", {sdkKey}); }
    void SetVerboseLogging(bool enabled) override { Record("SetVerboseLogging", {Text(enabled)}); }
    void SetHasUserConsent(bool value) override { Record("SetHasUserConsent", {Text(value)}); }
    void SetDoNotSell(bool value) override { Record("SetDoNotSell", {Text(value)}); }
    void SetUserId(const std::string& userId) override { Record("SetUserId", {userId}); }
    // Leaves `initialized` alone, so a test can examine the time between the request and its
    // completion.
    void InitializeSdk() override { Record("InitializeSdk", {}); }
    bool IsInitialized() const override { return initialized; }
    void ShowMediationDebugger() override { Record("ShowMediationDebugger", {}); }
    Engine::Event<>& OnSdkInitializedEvent() override { return sdkInitialized; }

    // The position is not read; the text is fixed because the enum has one value.
    void CreateBanner(const std::string& adUnitId, BannerPosition) override {
        Record("CreateBanner", {adUnitId, "BottomCenter"});
    }
    void ShowBanner(const std::string& adUnitId) override { Record("ShowBanner", {adUnitId}); }
    void HideBanner(const std::string& adUnitId) override { Record("HideBanner", {adUnitId}); }
    void DestroyBanner(const std::string& adUnitId) override { Record("DestroyBanner", {adUnitId}); }
    MaxBannerEvents& Banner() override { return banner; }

    void LoadInterstitial(const std::string& adUnitId) override { Record("LoadInterstitial", {adUnitId}); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return Ready(Format::Interstitial, adUnitId); }
    // Readiness is neither checked nor used up: the unit stays ready until SetReady turns it off.
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string& customData) override {
        Record("ShowInterstitial", {adUnitId, placement, customData});
    }
    MaxFullscreenEvents& Interstitial() override { return interstitial; }

    void LoadRewardedAd(const std::string& adUnitId) override { Record("LoadRewardedAd", {adUnitId}); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return Ready(Format::Rewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string& customData) override {
        Record("ShowRewardedAd", {adUnitId, placement, customData});
    }
    MaxRewardedEvents& Rewarded() override { return rewarded; }

    void LoadAppOpenAd(const std::string& adUnitId) override { Record("LoadAppOpenAd", {adUnitId}); }
    bool IsAppOpenAdReady(const std::string& adUnitId) const override { return Ready(Format::AppOpen, adUnitId); }
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement, const std::string& customData) override {
        Record("ShowAppOpenAd", {adUnitId, placement, customData});
    }
    MaxFullscreenEvents& AppOpen() override { return appOpen; }

    // --- the script --------------------------------------------------------
    void SetInitialized(bool value) { initialized = value; }
    // Repeating a value is harmless, as the set ignores a duplicate insert and the erase of an
    // absent pair.
    void SetReady(Format format, const std::string& adUnitId, bool value) {
        if (value) ready.insert({format, adUnitId});
        else ready.erase({format, adUnitId});
    }
    // The SDK reporting its initialisation: initialised, then the event.
    void RaiseInitialized() {
        // Set before the event so that a handler asking IsInitialized already gets true.
        initialized = true;
        sdkInitialized.Invoke();
    }

    // Refers to the live list, so later calls appear in it and ClearCalls empties it; copy it to
    // keep a snapshot.
    const std::vector<Call>& Calls() const { return calls; }
    // The names of the calls, in order.
    std::vector<std::string> Methods() const;
    std::size_t CountOf(const std::string& method) const;
    // Forgets the calls only; readiness, initialisation and event subscriptions stay.
    void ClearCalls() { calls.clear(); }

private:
    // Fixes the spelling a test has to expect: SetDoNotSell(true) is recorded with the argument
    // "true".
    static std::string Text(bool value) { return value ? "true" : "false"; }
    void Record(std::string method, std::vector<std::string> arguments) {
        calls.push_back({std::move(method), std::move(arguments)});
    }
    bool Ready(Format format, const std::string& adUnitId) const { return ready.count({format, adUnitId}) != 0; }

    bool initialized = false;
    // Keyed by format and id together, so one id can be ready as an interstitial and not as a
    // rewarded ad.
    std::set<std::pair<Format, std::string>> ready;
    std::vector<Call> calls;
    Engine::Event<> sdkInitialized;
    MaxBannerEvents banner;
    // A separate object from appOpen despite the shared type, so raising an event here does not
    // reach app-open handlers.
    MaxFullscreenEvents interstitial;
    MaxRewardedEvents rewarded;
    MaxFullscreenEvents appOpen;
};

}  // namespace Platform
