/*
 * Builds the tester panel and runs its buttons against the cross-promotion service. Filling the
 * panel fetches the service and the placement choices; the button callbacks then read service_ and
 * placement_ at the moment of the press. Ads get their event reports attached before they are
 * shown, and those reports reach the panel through a weak pointer. The banner has a second path
 * that keeps the ad in banner_, since hiding needs the same object.
 */
#include "framework/modules/cross_promotion_ads_provider/tester_gui_foldouts/CrossPromoTesterGUIFoldout.h"

#include <vector>

#include "engine/log/Log.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/banner/Banner.h"
#include "framework/modules/cross_promotion/config/CrossPromoConfigNode.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::CrossPromoProvider {

using CrossPromo::AdUnit;
using CrossPromoPanelFactory = std::shared_ptr<::Lumora::TesterGUI::IElementFactory>;

const char* CrossPromoTesterGUIFoldout::UnitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::EmbeddedSquare: return "EmbeddedSquare";
        case AdUnit::Banner: return "Banner";
        case AdUnit::Interstitial: return "Interstitial";
        case AdUnit::Rewarded: return "Rewarded";
        case AdUnit::MoreGames: return "MoreGames";
        // Leaves the switch for the final return, which also covers values outside the
        // enumeration.
        case AdUnit::InteractiveIcon: break;
    }
    return "InteractiveIcon";
}

void CrossPromoTesterGUIFoldout::FillContent(const CrossPromoPanelFactory& factory) {
    if (!factory) return;
    service_ = Core::GetService<CrossPromo::CrossPromoService>();
    factory->AddLabel("Placement");
    // The first choice matches the initial placement_. With additional queues x and y the list
    // becomes default, offline, x, y; duplicates are not removed.
    std::vector<std::string> choices{"default", "offline"};
    auto config = Core::Config();
    auto node = config ? config->GetConfigNode<CrossPromo::CrossPromoConfigNode>(CrossPromo::CrossPromoConfigNode::ConfigKey)
                       : nullptr;
    if (node && node->additionalQueues) choices.insert(choices.end(), node->additionalQueues->begin(), node->additionalQueues->end());
    // The callback captures this, so the foldout must outlive the panel's elements.
    factory->AddDropdownField("", [this](const std::string& value) { placement_ = value; }, choices);
    // The panel's elements hold these callbacks: a strong factory would keep itself alive.
    const std::weak_ptr<::Lumora::TesterGUI::IElementFactory> weak = factory;
    factory->AddLabel("Show ads");
    for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner})
        factory->AddButton(std::string("Show ") + UnitName(unit), [this, weak, unit] { ShowUnit(weak, unit); });
    // Shares its caption with the loop's banner button but works differently: it passes no
    // placement and keeps the ad in banner_, which HideBanner depends on.
    factory->AddButton("Show Banner", [this, weak] { ShowBanner(weak); });
    factory->AddButton("HideBanner", [this] { HideBanner(); });
    factory->AddButton(std::string("Show ") + UnitName(AdUnit::MoreGames), [this, weak] { ShowUnit(weak, AdUnit::MoreGames); });
    factory->AddLabel("Check availability");
    for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner, AdUnit::MoreGames}) {
        factory->AddButton(std::string("Is Available ") + UnitName(unit), [this, unit] {
            // A null service counts as not available. The answer goes to the log only, not to the
            // panel.
            const bool available = service_ && service_->IsAdAvailable(unit, placement_);
            Engine::Log::Info(std::string("[CrossPromo] ") + UnitName(unit) + " available? " + (available ? "True" : "False"));
        });
    }
}

void CrossPromoTesterGUIFoldout::Report(const WeakFactory& factory, const std::string& message) {
    // Events can arrive after the panel is gone; the label is then skipped and the log line still
    // written.
    if (auto panel = factory.lock()) panel->AddLabel(message);
    Log::Info(message);
}

void CrossPromoTesterGUIFoldout::Subscribe(CrossPromo::IAd& ad, const WeakFactory& factory, const std::string& prefix) {
    // Builds one callback per message. Each owns its text and a weak factory and does not capture
    // the foldout, so it may outlive it.
    auto report = [factory](std::string message) {
        return [factory, message = std::move(message)] { Report(factory, message); };
    };
    ad.Shown().Add(report(prefix + " Shown"));
    ad.ShowFailed().Add(report(prefix + " ShowFailed"));
    ad.Hidden().Add(report(prefix + " Hidden"));
    ad.Clicked().Add(report(prefix + " Clicked"));
}

void CrossPromoTesterGUIFoldout::ShowUnit(const WeakFactory& factory, AdUnit unit) {
    std::shared_ptr<CrossPromo::IAd> ad = service_ ? service_->GetAd(unit, placement_) : nullptr;
    if (!ad) {
        Engine::Log::Info("no ad");
        return;
    }
    // Subscribed before Show, so events raised during the call are reported too, for example as
    // "[CrossPromoTesterGUI] Rewarded Shown".
    Subscribe(*ad, factory, std::string(Tag) + " " + UnitName(unit));
    ad->Show();
}

void CrossPromoTesterGUIFoldout::ShowBanner(const WeakFactory& factory) {
    // Replaces the kept banner on every press, even with null when there is no service or the ad
    // is of another class; HideBanner then has nothing to hide.
    banner_ = service_ ? std::dynamic_pointer_cast<CrossPromo::Banner>(service_->GetAd(AdUnit::Banner)) : nullptr;
    if (!banner_) {
        Report(factory, "No banner");
        return;
    }
    Subscribe(*banner_, factory, std::string(Tag) + " Banner");
    banner_->Show();
}

void CrossPromoTesterGUIFoldout::HideBanner() {
    if (!banner_) {
        Engine::Log::Info("No Banner");
        return;
    }
    banner_->Hide();
}

}  // namespace Lumora::Advertisements::CrossPromoProvider
