/*
 * Builds a tester panel from three sources: the configuration node, the mediation SDK and the list
 * of packaged adapters. The value rows are fixed when the panel is filled, while the button
 * actions run later, so they either look up what they need on the press or carry their own copy.
 * The adapter part comes last because an empty adapter list ends the filling early.
 */
#include "framework/modules/applovin_max_provider/ApplovinMaxFoldout.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "framework/modules/applovin_max_provider/AlMaxAdapterVersionInfo.h"
#include "framework/modules/applovin_max_provider/AlmaxConfigNode.h"
#include "framework/modules/applovin_max_provider/MaxSdk.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/device/Clipboard.h"
#include "platform/sdk/IMaxSdk.h"

namespace Lumora::Advertisements::AppLovinMAX {

void ApplovinMaxFoldout::FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) {
    if (!factory) return;
    auto config = Core::Config();
    // With no configuration a default node stands in, so the id rows still appear and show the
    // node's default values.
    auto node = config ? config->GetConfigNode<AlmaxConfigNode>(AlmaxConfigNode::ConfigKey) : std::make_shared<AlmaxConfigNode>();
    factory->AddCopiableValue("Applovin ID", node->appLovinId);
    factory->AddCopiableValue("Banner ID", node->bannerId);
    factory->AddCopiableValue("Video ID", node->videoId);
    factory->AddCopiableValue("Interstitial ID", node->interstitialId);
    factory->AddCopiableValue("App Open ID", node->appOpenAdId);
    factory->AddCopiableValue("AdMob ID", node->adMobAppId);
    factory->AddButton("MAX Debugger", [] {
        if (Platform::IMaxSdk* sdk = MaxSdk::Current()) sdk->ShowMediationDebugger();
        else Log::Warning("[ApplovinMaxFoldout] No mediation SDK: no debugger to show");
    });
    const std::vector<AlMaxAdapterVersionInfo> adapters = AlMaxAdapterVersionInfo::AdapterList();
    if (adapters.empty()) {
        factory->AddLabel("Adapter info not available.\nThis is normal when running in editor.");
        return;
    }
    // The list is captured by value: the local vector is gone by the time the button is pressed.
    factory->AddButton("Copy adapter versions:", [adapters] {
        std::string text = "Android adapters:\n";
        // One line per adapter: a name "A" with version "1.0" adds "A: 1.0" under the heading.
        for (const auto& adapter : adapters) text += adapter.name + ": " + adapter.version + "\n";
        if (Engine::World* world = Core::World()) world->GetSystem<Platform::Clipboard>().SetText(text);
        Engine::Log::Info("Copied adapter info");
    });
    for (const auto& adapter : adapters) factory->AddCopiableValue("", adapter.name + " " + adapter.version);
}

}  // namespace Lumora::Advertisements::AppLovinMAX
