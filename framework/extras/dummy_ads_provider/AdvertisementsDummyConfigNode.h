#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"
#include "framework/extras/dummy_ads_provider/AdUnitConfigCollection.h"
#include "framework/modules/advertisements_interface/IBannerAdResult.h"
#include "framework/modules/advertisements_interface/IInterstitialAdResult.h"
#include "framework/modules/advertisements_interface/IRewardedAdResult.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Engine {
class UiTemplate;
}

namespace Lumora::Advertisements::DummyProvider {

class IAdDisplayHandler;

// Node "AdvertisementsDummyConfigNode": how the simulated providers behave
// per format and which canvas templates their full-screen displays use.
class AdvertisementsDummyConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "AdvertisementsDummyConfigNode";

    std::string mediationCanvasTemplate = "CanvasDummyAd";
    std::string crossPromoCanvasTemplate = "CanvasDummyCrossPromoAd";
    bool rewardsGranted = true;
    AdUnitConfigCollection rewardedConfiguration{"Mediation Rewarded", {0.5f, 0.2f, 0.7f, 1.0f},
                                                 "CrossPromotion Rewarded", {0.9f, 0.0f, 0.0f, 1.0f}};
    AdUnitConfigCollection interstitialConfiguration{"Mediation Interstitial", {0.3f, 0.4f, 0.5f, 1.0f},
                                                     "CrossPromotion Interstitial", {0.9f, 0.3f, 0.0f, 1.0f}};
    AdUnitConfigCollection bannerConfiguration{"Mediation Banner", {0.0f, 0.3f, 0.5f, 1.0f}, "CrossPromotion Banner",
                                               {0.5f, 0.1f, 0.0f, 1.0f}};
    bool runFullscreenAdsHalfScale = false;

    std::string_view Key() const override { return ConfigKey; }

    // The format's collection; another format gets a new empty one.
    template <class T>
    AdUnitConfigCollection* GetAdUnitCollection() {
        if constexpr (std::is_same_v<T, IInterstitialAdResult>) return &interstitialConfiguration;
        else if constexpr (std::is_same_v<T, IRewardedAdResult>) return &rewardedConfiguration;
        else if constexpr (std::is_same_v<T, IBannerAdResult>) return &bannerConfiguration;
        else return nullptr;
    }
    // The record a provider of format T uses (shared with this node, as the
    // provider's knobs change it); none for another format.
    template <class T>
    static std::shared_ptr<DummyAdConfiguration> GetAdConfig(const std::shared_ptr<AdvertisementsDummyConfigNode>& node,
                                                             bool crossPromo) {
        AdUnitConfigCollection* collection = node ? node->template GetAdUnitCollection<T>() : nullptr;
        if (collection == nullptr) return nullptr;
        return std::shared_ptr<DummyAdConfiguration>(node, crossPromo ? &collection->crossPromo : &collection->mediation);
    }

    // A new inactive full-screen display named "Canvas Dummy Ad " + the
    // format's interface name, from the cross-promotion template
    // (`useAlternative`) or the mediation one; none (logged) without it.
    std::shared_ptr<IAdDisplayHandler> CreateAdShowerInstance(const std::string& interfaceName, bool useAlternative);

    // The packaged canvas templates, loaded on first use and kept.
    std::shared_ptr<const Engine::UiTemplate> MediationTemplate();
    std::shared_ptr<const Engine::UiTemplate> CrossPromoTemplate();

    // The node of the running set-up (or a default one without configuration).
    static std::shared_ptr<AdvertisementsDummyConfigNode> Current();

    ENGINE_FIELDS(AdvertisementsDummyConfigNode, mediationCanvasTemplate, crossPromoCanvasTemplate, rewardsGranted,
                  rewardedConfiguration, interstitialConfiguration, bannerConfiguration, runFullscreenAdsHalfScale)
    LUMORA_FIELDS_BASE(AdvertisementsDummyConfigNode, ConfigNode)

private:
    static std::shared_ptr<const Engine::UiTemplate> LoadTemplate(const std::string& name, bool crossPromo);

    std::shared_ptr<const Engine::UiTemplate> mediationTemplate;
    std::shared_ptr<const Engine::UiTemplate> crossPromoTemplate;
    bool mediationTemplateLoaded = false;
    bool crossPromoTemplateLoaded = false;
};

}  // namespace Lumora::Advertisements::DummyProvider
