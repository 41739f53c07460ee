#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"

namespace Lumora::CrossPromo::InteractiveIcons {

class InteractiveIcon;
class InteractiveIconsController;

// How an icon reaches its controller; cut when the controller goes, so an icon
// kept longer than the service never calls into it.
struct IconsControllerLink {
    InteractiveIconsController* controller = nullptr;
};

// Hands out icons for distinct apps: while an icon lives, no second icon of
// its app is made. The queue moves on as each icon is made.
class InteractiveIconsController : public AdUnitControllerBase {
public:
    explicit InteractiveIconsController(ICrossPromoQueueHost& host);
    ~InteractiveIconsController() override;
    InteractiveIconsController(const InteractiveIconsController&) = delete;
    InteractiveIconsController& operator=(const InteractiveIconsController&) = delete;

    AdUnit SupportedAdUnit() const override { return AdUnit::InteractiveIcon; }
    void Initialize() override { ReportLifecycle(true); }
    void Deinitialize() override { ReportLifecycle(false); }
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
    void OnAdUnloaded(const std::string& iconId);

    // Icons made and neither destroyed nor dropped by their holders.
    std::size_t LiveIconCount() const;

private:
    bool IsAppShown(const std::string& appId);

    // Weak: an icon its holders dropped without Destroy frees its app too.
    std::map<std::string, std::weak_ptr<InteractiveIcon>> icons_;
    std::shared_ptr<IconsControllerLink> link_;
};

}  // namespace Lumora::CrossPromo::InteractiveIcons
