#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace Engine {
class GameObject;
}

namespace Platform::Java {
class JavaBridge;
class JavaProxy;
}  // namespace Platform::Java

namespace Platform::Android {

// The publisher's web-view plug-in, headless: a shown page is the HTML file
// with the contents applied; its title, app entries (data-platform-id,
// data-links) and reward seconds (body data-reward-seconds, default 5) are
// read from it. Events go to the listener of the page's class on the bridge's
// "Java" thread. A page that is up is also a canvas above the game ("WebView
// Banner", "WebView Interstitial", "WebView Rewarded", "WebView MoreGames")
// whose buttons press it. The More Games page lists the app entries that its
// contents' "$whitelist_0$" (installed apps, ", "-separated) leaves out.
// `world.GetSystem<WebViewStandIn>()`; any thread, the canvases on the main thread.
class WebViewStandIn final : public Engine::WorldSystem {
public:
    enum class Kind { Banner, Interstitial, Rewarded, MoreGames };
    static constexpr const char* BannerClass = "com.vantor.crosspromotion.WebViewBanner";
    static constexpr const char* InterstitialClass = "com.vantor.crosspromotion.WebViewInterstitial";
    static constexpr const char* RewardedClass = "com.vantor.crosspromotion.WebViewRewarded";
    static constexpr const char* MoreGamesClass = "com.vantor.crosspromotion.WebViewMoreGames";
    static constexpr const char* WhitelistKey = "$whitelist_0$";
    static constexpr const char* ListenerInterface = "com.vantor.crosspromotion.WebViewAdEventListener";
    static constexpr const char* ListenerMethod = "OnAdEventReceived";
    static constexpr float DefaultRewardSeconds = 5.0f;

    struct AppEntry {
        std::string platformId;
        std::vector<std::string> links;
    };
    struct Page {
        std::string adId;
        std::string html;  // with the contents applied
        std::string title;
        std::vector<AppEntry> apps;
        float rewardSeconds = DefaultRewardSeconds;
        double shownAt = 0.0;
    };

    explicit WebViewStandIn(Engine::World& world) : WorldSystem(world) {}

    // The four Java classes, their statics calling into this system.
    static void Register(Java::JavaBridge& bridge);
    static const char* ClassName(Kind kind);

    void SetListener(Kind kind, std::shared_ptr<Java::JavaProxy> listener);
    void Show(Kind kind, const std::string& adId, const std::string& htmlPath, const std::string& contentsJson);
    void HideBanner();
    void UnloadBanner();

    // The page up for the kind, if any.
    std::optional<Page> Shown(Kind kind) const;
    // The player's presses: "Install" ("click", no data), an app's button (its
    // event data), "Close" (full screen: "hidden"; rewarded "true" once the
    // reward time passed). False when no page of the kind is up.
    bool PressInstall(Kind kind);
    bool PressApp(Kind kind, const std::string& platformId);
    bool PressClose(Kind kind);

    // Tests: the next show fails; events held until released; any event as
    // the plug-in would send it; closing without a "hidden" event.
    void FailNextShow() { std::lock_guard lock(mutex_); failNextShow_ = true; }
    void SetHoldEvents(bool hold);
    void SendRawEvent(Kind kind, const std::string& adId, const std::string& eventId, const std::string& data);
    void SetNeverSendsHidden(bool never) { std::lock_guard lock(mutex_); neverSendsHidden_ = never; }

    // "{"links":[...],"platformId":"..."}" and "{"data":[...]}"; the More Games
    // page's "{"type":"click","platformId":...}" and "{"type":"impression","platformIds":[...]}".
    static std::string EventDataJson(const AppEntry& app);
    static std::string ImpressionJson(const std::vector<AppEntry>& apps);
    static std::string MoreGamesClickJson(const AppEntry& app);
    static std::string MoreGamesImpressionJson(const std::vector<AppEntry>& apps);
    // The page model of an HTML text.
    static Page ReadPage(const std::string& html);

private:
    struct PendingEvent {
        Kind kind;
        std::string adId, eventId, data;
    };
    void Send(Kind kind, const std::string& adId, const std::string& eventId, const std::string& data);
    void Deliver(const PendingEvent& event);
    // The kind's canvas made to match its page (none when no page is up).
    void RefreshCanvas(Kind kind);
    std::string RewardText() const;
    // Why the show fails, nothing when it can go up.
    std::optional<std::string> Prepare(const std::string& htmlPath, const std::string& contentsJson, Page& page) const;

    mutable std::mutex mutex_;
    std::map<Kind, std::shared_ptr<Java::JavaProxy>> listeners_;
    std::map<Kind, Page> shown_;
    // Full-screen shows that failed, told to the listener their show registers next.
    std::map<Kind, std::string> failedWaiting_;
    bool bannerHidden_ = false;
    bool failNextShow_ = false;
    bool holdEvents_ = false;
    bool neverSendsHidden_ = false;
    std::vector<PendingEvent> held_;
    std::map<Kind, Engine::Ref<Engine::GameObject>> canvases_;  // main thread
};

}  // namespace Platform::Android
