#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion/web/WebViewAdTable.h"
#include "framework/modules/cross_promotion_interface/ad/IAd.h"

namespace Lumora::CrossPromo {

// The web-view banner: one HTML creative the plug-in shows as a strip; the
// plug-in echoes the identifier in every event. Main thread.
class Banner final : public IAd, public std::enable_shared_from_this<Banner> {
public:
    static constexpr const char* DisposedText =
        "This ad is disposed and should no longer be used. Request new ad through the service.";
    using Table = WebViewAdTable<Banner>;

    Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
           CrossPromo::DisplayedAdInfo displayedAdInfo, std::weak_ptr<Table> table);

    Engine::SyncEvent<>& Shown() override { return shown_; }
    Engine::SyncEvent<>& Hidden() override { return hidden_; }
    Engine::SyncEvent<>& ShowFailed() override { return showFailed_; }
    Engine::SyncEvent<>& Clicked() override { return clicked_; }
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override { return currentlyDisplayedAdInfo_.AsAdInfo(); }
    void Show() override;
    void Click() override;
    void Hide() override;
    void Destroy() override;
    void Impress() override;
    void AddTrackingParam(const std::string& key, std::optional<std::string> value) override;

    // False (after the invalid-operation error) once destroyed.
    bool CanBeUsed();
    // Destroyed without telling the plug-in (it replaced this banner itself).
    void DestroyInternal() { isDestroyed_ = true; }
    // The plug-in's "shown".
    void OnBannerExecuted(bool success);

    const std::string& Identifier() const { return identifier_; }
    bool IsDestroyed() const { return isDestroyed_; }
    bool ImpressionTracked() const { return impressionTracked_; }
    const CrossPromo::DisplayedAdInfo& CurrentlyDisplayedAdInfo() const { return currentlyDisplayedAdInfo_; }

private:
    static Engine::Task<void> RunClick(std::shared_ptr<Banner> self);

    bool isDestroyed_ = false;
    std::string identifier_;
    std::string localHostAssetUrl_;
    std::string localContentAssetUrl_;
    bool impressionTracked_ = false;
    CrossPromo::DisplayedAdInfo currentlyDisplayedAdInfo_;
    std::weak_ptr<Table> table_;
    Engine::SyncEvent<> shown_, hidden_, showFailed_, clicked_;
};

}  // namespace Lumora::CrossPromo
