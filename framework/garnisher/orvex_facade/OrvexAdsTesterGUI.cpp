/*
 * Fills a tester panel with buttons that call the facade's static functions directly, so a press
 * takes the same road as a call from the game. The two readiness buttons write their answer to the
 * engine log, not to the panel.
 */
#include "framework/garnisher/orvex_facade/OrvexAdsTesterGUI.h"

#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "framework/garnisher/orvex_facade/Orvex.h"

namespace Lumora::TesterGUI::Orvex {

void OrvexAdsTesterGUI::FillContent(const std::shared_ptr<IElementFactory>& content) {
    // Without a factory the panel stays empty.
    if (!content) return;
    using Facade = ::Lumora::Orvex;
    // The handlers capture nothing, so they do not depend on this panel object staying alive.
    content->AddButton("Show Rewarded Video", [] { Facade::ShowRewarded(DefaultPlacementIdentifier); });
    content->AddButton("Show Interstitial", [] { Facade::ShowInterstitial(DefaultPlacementIdentifier); });
    content->AddButton("Show Banner", [] { Facade::ShowBanner(); });
    content->AddButton("Hide Banner", [] { Facade::HideBanner(); });
    content->AddLabel("IsReady");
    content->AddButton("Is Rewarded ready", [] {
        Engine::Log::Info(std::string(Engine::TextFormat::BoolText(Facade::IsRewardedReady(DefaultPlacementIdentifier, false))));
    });
    content->AddButton("Is Interstitial ready", [] {
        Engine::Log::Info(std::string(Engine::TextFormat::BoolText(Facade::IsInterstitialReady(DefaultPlacementIdentifier))));
    });
}

}  // namespace Lumora::TesterGUI::Orvex
