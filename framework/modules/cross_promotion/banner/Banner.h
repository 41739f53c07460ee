#pragma once
#include <memory>
#include <string>

#include "framework/modules/cross_promotion/web/WebViewAd.h"
#include "framework/modules/cross_promotion/web/WebViewAdTable.h"

namespace Lumora::CrossPromo {

// The web-view banner: one HTML creative the plug-in shows as a strip. Main thread.
class Banner final : public WebViewAd {
public:
    using Table = WebViewAdTable<Banner>;

    Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
           CrossPromo::DisplayedAdInfo displayedAdInfo, std::weak_ptr<Table> table);

    void Show() override;
    void Click() override;
    void Hide() override;
    void Destroy() override;

    // Destroyed without telling the plug-in (it replaced this banner itself).
    void DestroyInternal() { MarkDestroyed(); }
    // The plug-in's "shown".
    void OnBannerExecuted(bool success);

protected:
    AdUnit Unit() const override { return AdUnit::Banner; }
    void LogClickFailure(bool split, const std::string& what) const override;

private:
    std::weak_ptr<Table> table_;
};

}  // namespace Lumora::CrossPromo
