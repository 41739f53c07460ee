#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/modules/advertisements/controllers/AdUnitController.h"
#include "framework/modules/advertisements_interface/FullscreenAdHiddenEvent.h"
#include "framework/modules/advertisements_interface/FullscreenAdShownEvent.h"
#include "framework/modules/advertisements_interface/IAdEventHandler.h"
#include "framework/modules/advertisements_interface/IBannerController.h"

namespace Lumora::Advertisements::Banners {

// Runs the banner: every refresh period a provider is picked, shown and the
// others hidden; it steps aside while a fullscreen ad (or, when configured,
// the loss of focus) keeps the screen and comes back afterwards.
class BannerController : public AdUnitController<IBannerAdResult>,
                         public virtual IBannerController,
                         public IAdEventHandler<Events::FullscreenAdShownEvent>,
                         public IAdEventHandler<Events::FullscreenAdHiddenEvent> {
public:
    static constexpr const char* LogPreamble = "[Advertisements:BannerController]";

    BannerController();
    ~BannerController() override;

    void Hide() override;
    void Destroy() override;
    void OnAdEvent(const Events::FullscreenAdShownEvent& adEvent) override;
    void OnAdEvent(const Events::FullscreenAdHiddenEvent& adEvent) override;
    void CancelAndUnsubscribe();

    bool WasBannerShown() const { return wasBannerShown; }

protected:
    void ShowInternal(const std::string& placement) override;

private:
    void BindToHost();
    void OnApplicationFocus(bool isFocused);
    void HideAll();
    Engine::Task<void> SwapTimer(std::string placement, Engine::CancellationToken token);
    Engine::Task<void> ShowBannerAsync(std::string placement, Engine::CancellationToken token);
    void HideExcluding(const ProviderPtr& toExclude);
    // Hides a hideable provider; a failure is logged and passes.
    void HideLogged(const ProviderPtr& provider);
    void CancelLoop();

    std::int32_t refreshTime = 25000;
    bool wasBannerShown = false;
    bool destroyBannersOnFocusLost = false;
    bool isFullscrenAdShown = false;
    std::shared_ptr<Engine::CancellationTokenSource> cts;
    Engine::Subscription coreInitialized;
    Engine::Subscription coreDeinitialized;
    Engine::Subscription hostQuit;
    Engine::Subscription hostFocus;
};

}  // namespace Lumora::Advertisements::Banners
