#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"

namespace Lumora::Advertisements {
class IAdvertisementsService;
class IBannerController;
class IInterstitialController;
class IRewardedController;
}  // namespace Lumora::Advertisements

namespace Lumora {

// The facade's road to the ad layer in one world: the ad service and the
// three controllers, each cached once found, and the controller events the
// facade relays while the framework runs.
class OrvexAdControllers {
public:
    std::shared_ptr<Advertisements::IAdvertisementsService> AdService();
    std::shared_ptr<Advertisements::IInterstitialController> InterstitialController();
    std::shared_ptr<Advertisements::IRewardedController> RewardedController();
    std::shared_ptr<Advertisements::IBannerController> BannerController();

    // Interstitial, rewarded, banner: the facade's reactions on the controllers found now.
    void BindAdEvents();
    // Removes what BindAdEvents added and forgets every cached look-up.
    void Unbind();

    bool IsRewardedReady(const std::string& placement);
    bool IsInterstitialReady(const std::string& placement);
    void StartCachingInterstitial();

    // The framework started again: a missing controller may be told once more.
    void ForgetMissingTold() { missingTold_.clear(); }

private:
    // Told once per framework start for each missing piece.
    void TellMissing(const std::string& what);

    std::shared_ptr<Advertisements::IAdvertisementsService> adService_;
    std::shared_ptr<Advertisements::IInterstitialController> interstitial_;
    std::shared_ptr<Advertisements::IRewardedController> rewarded_;
    std::shared_ptr<Advertisements::IBannerController> banner_;
    std::vector<Engine::Subscription> bound_;
    std::vector<std::string> missingTold_;
};

}  // namespace Lumora
