#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion/more_games/MoreGames.h"
#include "framework/modules/cross_promotion_interface/controller/IAdUnitController.h"
#include "framework/modules/cross_promotion_interface/controller/IFullscreenAdController.h"
#include "framework/modules/cross_promotion_interface/controller/IMoreGamesController.h"
#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {

class CrossPromoService;

// The More Games unit: downloads the page its source names, hands out one
// page object at a time, opens it in the web-view plug-in with the installed
// apps left out, and turns the page's clicks and impressions into tracking
// (each app's impression once per set of app records). Main thread; the
// plug-in's events reach it through the main-thread listener.
class MoreGamesController final : public IAdUnitController, public IMoreGamesController, public IFullscreenAdController {
public:
    static constexpr const char* WhitelistKey = "$whitelist_0$";
    static constexpr const char* LogPreamble = "[MoreGamesController] ";
    static constexpr const char* PluginClass = "com.vantor.crosspromotion.WebViewMoreGames";

    using LifecycleHook = std::function<void(AdUnit, bool)>;

    MoreGamesController() = default;
    MoreGamesController(const MoreGamesController&) = delete;
    MoreGamesController& operator=(const MoreGamesController&) = delete;
    ~MoreGamesController() override;

    bool IsAvailable() const override { return !hostHtmlLocalPath_.empty(); }
    void Initialize() override;
    void Deinitialize() override;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
    void SetWaterfallsData(const std::vector<WaterfallEntry>&) override {}
    bool IsAdAvailableForPlacement(const std::string&) override { return IsAvailable(); }
    void AdvanceQueue(const std::string&) override {}

    void SetMoreGamesData(const std::string& contentUrl, const AdInfoMap& adInfos) override;
    void SetClickTarget(std::shared_ptr<IClickTarget> clickTarget) override { clickTarget_ = std::move(clickTarget); }

    bool IsCurrentlyDisplayingFullscreenAd() const override { return isCurrentlyDisplayingFullscreenAd_; }

    void ShowMoreGames();
    // The plug-in's events; dropped without a log while no controller receives them.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
    // The controller that receives the events (the set-up's initialised one), or null.
    static MoreGamesController* Receiver();

    // Told of Initialize and Deinitialize (the service's start-up order).
    void SetLifecycleHook(LifecycleHook hook) { hook_ = std::move(hook); }
    const std::string& HostHtmlLocalPath() const { return hostHtmlLocalPath_; }
    const AdInfoMap& AdInfos() const { return adInfos_; }
    const std::shared_ptr<IClickTarget>& ClickTarget() const { return clickTarget_; }
    bool IsDisplaying() const { return isDisplaying_; }
    // The installed apps of the page, ", "-separated, in the records' order.
    std::string FilteredApps() const;

private:
    void OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
    void OnShown(const std::string& data);
    void OnHidden();
    void OnClick(const std::string& data);
    void OnImpression(const std::string& data);
    Engine::Task<void> HandleClick(std::string productId);
    std::shared_ptr<CrossPromoService> Service() const { return service_.lock(); }

    bool isCurrentlyDisplayingFullscreenAd_ = false;
    std::string hostHtmlLocalPath_;
    AdInfoMap adInfos_;
    std::shared_ptr<IClickTarget> clickTarget_;
    std::shared_ptr<MoreGames> currentAd_;
    bool isDisplaying_ = false;
    std::weak_ptr<CrossPromoService> service_;
    LifecycleHook hook_;
    // Expires with the controller: a download or click still running ends there.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};

}  // namespace Lumora::CrossPromo
