#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/modules/cross_promotion/banner/Banner.h"
#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"

namespace Lumora::CrossPromo {

// The web-view banner unit: banners from the placement queues (host page and
// creative file both required, no MP4 clips), and the receiver of the
// banner plug-in's events. Main thread.
class BannerController final : public AdUnitControllerBase {
public:
    explicit BannerController(ICrossPromoQueueHost& host) : AdUnitControllerBase(host) {}

    AdUnit SupportedAdUnit() const override { return AdUnit::Banner; }
    bool RequiresHostContent() const override { return true; }
    bool RequiresAssetContent() const override { return true; }
    void Initialize() override;
    void Deinitialize() override;
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

    // Width and height; 320 by 50 unless set before.
    static std::pair<float, float> GetSupportedBannerSize();
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);

    std::size_t BannerCount() const { return banners_->Size(); }
    std::shared_ptr<Banner> FindBanner(const std::string& id) const { return banners_->Find(id); }

private:
    void OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);

    std::shared_ptr<Banner::Table> banners_ = std::make_shared<Banner::Table>();
};

}  // namespace Lumora::CrossPromo
