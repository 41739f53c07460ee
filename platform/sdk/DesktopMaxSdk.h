#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "platform/sdk/IMaxSdk.h"

namespace Engine {
class GameObject;
class Text;
class UiTemplate;
class World;
}  // namespace Engine

namespace Platform {

class MaxSdkAdView;

// The mediation SDK on the desktop, the default of every world (see
// MaxSdkSystem). Initialisation is reported the next frame; a load answers
// loaded after a delay of real time (a load asked before initialisation
// waits for it); a shown full-screen ad is a canvas above the game with its
// title, placement, a countdown and a "Close" button once its duration has
// passed; a tap elsewhere on it is a click. Banners are a strip at the
// bottom centre. Events are raised in the frame after their cause.
class DesktopMaxSdk final : public IMaxSdk {
public:
    enum class Format { Banner, Interstitial, Rewarded, AppOpen };
    static constexpr const char* NetworkName = "Desktop";
    static constexpr const char* FullscreenTemplate = "Platform/MaxSdkFullscreenAd";
    static constexpr const char* BannerTemplate = "Platform/MaxSdkBanner";
    static constexpr const char* RewardLabel = "reward";

    explicit DesktopMaxSdk(Engine::World& world);
    ~DesktopMaxSdk() override;

    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void SetVerboseLogging(bool enabled) override { verbose_ = enabled; }
    void SetHasUserConsent(bool value) override { hasUserConsent_ = value; }
    void SetDoNotSell(bool value) override { doNotSell_ = value; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void ShowMediationDebugger() override;
    Engine::Event<>& OnSdkInitializedEvent() override { return sdkInitialized_; }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    MaxBannerEvents& Banner() override { return banner_; }

    void LoadInterstitial(const std::string& adUnitId) override { Load(Format::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsLoaded(Format::Interstitial, adUnitId); }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string&) override {
        ShowFullscreen(Format::Interstitial, adUnitId, placement);
    }
    MaxFullscreenEvents& Interstitial() override { return interstitial_; }

    void LoadRewardedAd(const std::string& adUnitId) override { Load(Format::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsLoaded(Format::Rewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string&) override {
        ShowFullscreen(Format::Rewarded, adUnitId, placement);
    }
    MaxRewardedEvents& Rewarded() override { return rewarded_; }

    void LoadAppOpenAd(const std::string& adUnitId) override { Load(Format::AppOpen, adUnitId); }
    bool IsAppOpenAdReady(const std::string& adUnitId) const override { return IsLoaded(Format::AppOpen, adUnitId); }
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement, const std::string&) override {
        ShowFullscreen(Format::AppOpen, adUnitId, placement);
    }
    MaxFullscreenEvents& AppOpen() override { return appOpen_; }

    // --- settings (tests, the runner) ---------------------------------------
    // Real seconds from a load (or the initialisation it waited for) to loaded.
    void SetLoadDelay(float seconds) { loadDelay_ = seconds; }
    // Real seconds before a shown ad offers its close button.
    void SetDuration(Format format, float seconds) { duration_[Index(format)] = seconds; }
    void SetRevenue(Format format, double revenue) { revenue_[Index(format)] = revenue; }
    // Loads of this format answer load-failed instead of loaded.
    void SetFailLoads(Format format, bool fail) { failLoads_[Index(format)] = fail; }

    // --- what it was told (tests, the tester panels) -----------------------
    const std::string& SdkKey() const { return sdkKey_; }
    bool VerboseLogging() const { return verbose_; }
    bool HasUserConsent() const { return hasUserConsent_; }
    bool DoNotSell() const { return doNotSell_; }
    const std::string& UserId() const { return userId_; }
    // The full-screen ad on screen, or null.
    Engine::GameObject* FullscreenCanvas() const;
    Engine::GameObject* BannerCanvas(const std::string& adUnitId) const;

    // Once a frame (MaxSdkSystem): due answers, countdowns, queued events.
    void OnFrame();
    // The view's close button and taps.
    void OnClosePressed();
    void OnAdTapped();

private:
    enum class UnitState { None, Waiting, Loading, Loaded };
    struct Unit {
        UnitState state = UnitState::None;
        double due = 0.0;
    };
    struct Showing {
        Format format = Format::Interstitial;
        std::string adUnitId;
        std::string placement;
        double start = 0.0;
        float duration = 0.0f;
        Engine::Ref<Engine::GameObject> canvas;
        Engine::Ref<MaxSdkAdView> view;
    };

    static std::size_t Index(Format format) { return static_cast<std::size_t>(format); }
    double Now() const;
    void Load(Format format, const std::string& adUnitId);
    bool IsLoaded(Format format, const std::string& adUnitId) const;
    void ShowFullscreen(Format format, const std::string& adUnitId, const std::string& placement);
    void AnswerLoad(Format format, const std::string& adUnitId);
    MaxAdInfo InfoFor(Format format, const std::string& adUnitId, const std::string& placement) const;
    MaxFullscreenEvents& EventsOf(Format format);
    std::shared_ptr<const Engine::UiTemplate> Template(const char* name, std::shared_ptr<const Engine::UiTemplate>& cache,
                                                       bool& tried);
    void Post(std::function<void()> event) { events_.push_back(std::move(event)); }
    void UpdateCountdown();
    void EndShow();

    Engine::World& world_;
    std::string sdkKey_;
    bool verbose_ = false;
    bool hasUserConsent_ = false;
    bool doNotSell_ = false;
    std::string userId_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::int64_t initFrame_ = 0;
    float loadDelay_ = 1.0f;
    std::array<float, 4> duration_{0.0f, 3.0f, 5.0f, 0.0f};
    std::array<double, 4> revenue_{0.0003, 0.006, 0.012, 0.004};
    std::array<bool, 4> failLoads_{false, false, false, false};
    std::map<std::pair<Format, std::string>, Unit> units_;
    std::map<std::string, Engine::Ref<Engine::GameObject>> banners_;
    std::unique_ptr<Showing> showing_;
    std::vector<std::function<void()>> events_;
    std::vector<std::function<void()>> running_;
    std::shared_ptr<const Engine::UiTemplate> fullscreenTemplate_;
    std::shared_ptr<const Engine::UiTemplate> bannerTemplate_;
    bool fullscreenTried_ = false;
    bool bannerTried_ = false;
    Engine::Event<> sdkInitialized_;
    MaxBannerEvents banner_;
    MaxFullscreenEvents interstitial_;
    MaxRewardedEvents rewarded_;
    MaxFullscreenEvents appOpen_;
};

}  // namespace Platform
