/*
 * Enters the ad module's types into the reflection registry, which the service later searches to
 * find and create them. The generic definitions go in first, then Close registers the classes
 * closed over each built-in format, and then come the concrete controllers that name those closed
 * classes as their base. The result interfaces must already be registered when this runs. A
 * controller or selector that is absent here cannot be found by its registered name or base.
 */
#include "framework/modules/advertisements/AdvertisementsTypes.h"

#include "framework/modules/advertisements/AdvertisementsAdUnitConfiguration.h"
#include "framework/modules/advertisements/AdvertisementsConfigNode.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements/StateEventBase.h"
#include "framework/modules/advertisements/controllers/BannerController.h"
#include "framework/modules/advertisements/controllers/InterstitialController.h"
#include "framework/modules/advertisements/controllers/RewardedController.h"
#include "framework/modules/advertisements/tester_gui_foldouts/UserJourneyFoldout.h"
#include "framework/modules/advertisements_interface/IBannerAdResult.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeInfo.h"

namespace Lumora {

// Throws std::invalid_argument, by way of Close, when one of the three result interfaces is not in
// the registry yet. The types entered before that point stay registered.
void RegisterAdvertisementsTypes(Utility::ReflectionUtility& types) {
    using namespace Advertisements;
    using Utility::RegisterType;
    using Utility::TypeKind;
    constexpr const char* module = "Lumora.Advertisements";
    // Marked abstract, as it serves only as a base of providers and is not meant to be created
    // through the registry.
    RegisterType<StateEventBase>(types, "Lumora.Advertisements.StateEventBase", module).Abstract().Base<IAdState>();
    RegisterType<AdvertisementsAdUnitConfiguration>(types, "Lumora.Advertisements.AdvertisementsAdUnitConfiguration",
                                                    module);
    // The attribute carries the same key that the service, StateEventBase and
    // AdvertisementsExtensions pass to GetConfigNode.
    RegisterType<AdvertisementsConfigNode>(types, "Lumora.Advertisements.AdvertisementsConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(AdvertisementsConfigNode::ConfigKey));
    // Found by discovery; started after these when they exist.
    RegisterType<AdvertisementsService>(types, "Lumora.Advertisements.AdvertisementsService", module)
        .Base<CoreService>()
        .Base<IAdvertisementsService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name),
                   ServiceAttributes::List({"Lumora.Host.IEngineHostService", "Lumora.Attribution.IAttributionService",
                                            "Lumora.Privacy.IConsentService",
                                            "Lumora.Advertisements.UserJourney.IUserJourneyService"}));

    // Close asks for these definitions by name, so they have to be entered before the first Close
    // call below.
    types.RegisterGenericDefinition(AdvertisementsService::AdUnitControllerDefinition, module, TypeKind::Abstract);
    types.RegisterGenericDefinition(AdFormatTypes::FirstReadySelectorDefinition, module, TypeKind::Class);
    types.RegisterGenericDefinition(AdFormatTypes::CrossPromoFirstSelectorDefinition, module, TypeKind::Class);
    types.RegisterGenericDefinition(AdFormatTypes::CrossPromoLastSelectorDefinition, module, TypeKind::Class);
    RegisterType<::Lumora::TesterGUI::Advertisements::IVisualElement>(types, ::Lumora::TesterGUI::Advertisements::IVisualElement::TypeName,
                                                                      module)
        .Interface();
    types.RegisterGenericDefinition(Advertisements::TesterGUI::AdvertisementsFoldout::TesterDefinition, module, TypeKind::Class);
    // Each call closes the controller base, the three selectors and the tester panel over one
    // format. A format without this step has no closed selector to create, and GetSelector falls
    // back to the first-ready one.
    AdFormatTypes::Close<IBannerAdResult>(types);
    AdFormatTypes::Close<IInterstitialAdResult>(types);
    AdFormatTypes::Close<IRewardedAdResult>(types);

    // The first base is what CreateController searches for: it closes AdUnitController`1 over
    // IBannerAdResult and takes the class registered under it. Without that base the banner format
    // would get no controller.
    RegisterType<Banners::BannerController>(types, "Lumora.Advertisements.Banners.BannerController", module)
        .Base<AdUnitController<IBannerAdResult>>()
        .Base<IBannerController>();
    // The same link for interstitials: the closed base leads from IInterstitialAdResult to this
    // class.
    RegisterType<InterstitialController>(types, "Lumora.Advertisements.InterstitialController", module)
        .Base<AdUnitController<IInterstitialAdResult>>()
        .Base<IInterstitialController>();
    // And for rewarded ads, from IRewardedAdResult.
    RegisterType<Rewarded::RewardedController>(types, "Lumora.Advertisements.Rewarded.RewardedController", module)
        .Base<AdUnitController<IRewardedAdResult>>()
        .Base<IRewardedController>();

    // Tool panels of the tester GUI.
    RegisterType<Advertisements::TesterGUI::AdvertisementsFoldout>(types, "Lumora.Advertisements.TesterGUI.AdvertisementsFoldout", module)
        .Base<::Lumora::TesterGUI::ITesterGUIFoldout>();
    // Registered under the same foldout interface as the panel above, so a search for that
    // interface finds both.
    RegisterType<Advertisements::UserJourney::UserJourneyFoldout>(types, "Lumora.Advertisements.UserJourney.UserJourneyFoldout", module)
        .Base<::Lumora::TesterGUI::ITesterGUIFoldout>();
}

}  // namespace Lumora
