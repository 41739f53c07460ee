/*
 * Finds the simulated ads' configuration node and builds full-screen displays from its canvas
 * templates. Current resolves the node once per set-up and shares it. CreateAdShowerInstance picks
 * a template, which is loaded on first use, instantiates it in the world and returns the bound
 * display component.
 */
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyConfigNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiTemplate.h"
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyUI.h"
#include "framework/extras/dummy_ads_provider/IAdDisplayHandler.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::DummyProvider {

namespace {
struct DummyConfigNodeShared {
    std::shared_ptr<AdvertisementsDummyConfigNode> node;
};
}  // namespace

// The default node is cached like a configured one, so a configuration that arrives after the
// first call does not replace it.
std::shared_ptr<AdvertisementsDummyConfigNode> AdvertisementsDummyConfigNode::Current() {
    auto& shared = Core::SetUpShared<DummyConfigNodeShared>();
    if (!shared.node) {
        if (auto config = Core::Config()) shared.node = config->GetConfigNode<AdvertisementsDummyConfigNode>(ConfigKey);
        if (!shared.node) shared.node = std::make_shared<AdvertisementsDummyConfigNode>();
    }
    return shared.node;
}

std::shared_ptr<const Engine::UiTemplate> AdvertisementsDummyConfigNode::LoadTemplate(const std::string& name,
                                                                                   bool crossPromo) {
    const Engine::Resources* resources = Core::Resources();
    // Starts with a reason, so the message makes sense even when there are no resources and Load
    // never runs.
    std::string error = "no packaged resources";
    auto loaded = resources != nullptr ? Engine::UiTemplate::Load(*resources, name, &error) : nullptr;
    // Only a cross-promotion failure is logged here; a missing mediation template is reported by
    // CreateAdShowerInstance when a display is asked for.
    if (!loaded && crossPromo) Log::Info("[AdvertisementsDummyConfigNode] Cross-promotion template " + name + ": " + error);
    return loaded;
}

std::shared_ptr<const Engine::UiTemplate> AdvertisementsDummyConfigNode::MediationTemplate() {
    // The flag, not the pointer, marks the load as done: a failed load is not tried again, and
    // changing the template name after the first call has no effect.
    if (!mediationTemplateLoaded) {
        mediationTemplateLoaded = true;
        mediationTemplate = LoadTemplate(mediationCanvasTemplate, false);
    }
    return mediationTemplate;
}

std::shared_ptr<const Engine::UiTemplate> AdvertisementsDummyConfigNode::CrossPromoTemplate() {
    if (!crossPromoTemplateLoaded) {
        crossPromoTemplateLoaded = true;
        crossPromoTemplate = LoadTemplate(crossPromoCanvasTemplate, true);
    }
    return crossPromoTemplate;
}

// The returned pointer is non-null but owns nothing: its use count is 0 and dropping it deletes
// nothing. It dangles once the world destroys the object, and a weak_ptr made from it counts as
// expired at once.
std::shared_ptr<IAdDisplayHandler> AdvertisementsDummyConfigNode::CreateAdShowerInstance(const std::string& interfaceName,
                                                                                         bool useAlternative) {
    auto canvas = useAlternative ? CrossPromoTemplate() : MediationTemplate();
    Engine::World* world = Core::World();
    if (!canvas || world == nullptr) {
        const std::string& name = useAlternative ? crossPromoCanvasTemplate : mediationCanvasTemplate;
        Log::Error("[AdvertisementsDummyConfigNode:CreateAdShowerInstance] No canvas template '" + name + "' for " +
                   interfaceName + " (cross-promotion template '" + crossPromoCanvasTemplate + "').");
        return nullptr;
    }
    Engine::GameObject& root = canvas->Instantiate(*world, "Canvas Dummy Ad " + interfaceName);
    // Keeps the display through scene changes, so it stays until Deinitialize destroys it.
    world->DontDestroyOnLoad(root);
    auto& display = root.AddComponent<AdvertisementsDummyUI>();
    // Must come before the display is handed out, as SetConfig and ShowAd write through these
    // references and skip the ones that are empty.
    display.BindParts();
    // The world owns the display; the provider lets go of it when it de-initialises it.
    return std::shared_ptr<IAdDisplayHandler>(std::shared_ptr<IAdDisplayHandler>(), &display);
}

}  // namespace Lumora::Advertisements::DummyProvider
