/*
 * Builds the advertisements configuration as JSON text, starts the framework on it, and gives
 * tests a way down from the service to a format's controller and on to one concrete provider.
 * StartDummy comes first, since the look-ups return null while there is no service. State changes
 * can be recorded with their simulated time, so a test can compare a whole sequence at once.
 */
#pragma once
// The framework with the simulated providers switched on, each format on the
// first-ready selector, and the states each provider and controller report.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SourceDir.h"
#include "engine/core/Subscription.h"
#include "framework/extras/dummy_ads_provider/DummyCrossPromoBannerProvider.h"
#include "framework/extras/dummy_ads_provider/DummyCrossPromoInterstitialProvider.h"
#include "framework/extras/dummy_ads_provider/DummyCrossPromoRewardedProvider.h"
#include "framework/extras/dummy_ads_provider/DummyMediationBannerProvider.h"
#include "framework/extras/dummy_ads_provider/DummyMediationInterstitialProvider.h"
#include "framework/extras/dummy_ads_provider/DummyMediationRewardedProvider.h"
#include "tests/framework/advertisements/AdTestSupport.h"

namespace DummyAdsTests {

namespace Ads = Lumora::Advertisements;
namespace Dummy = Lumora::Advertisements::DummyProvider;
using Ads::AdState;

// Writes one ad unit per format, so "Banner" becomes a unit with the result type
// "IBannerAdResult". `extra` lands between the closing bracket of the units and the closing brace,
// so when not empty it has to begin with a comma.
inline std::string DummyAdsNode(const std::string& extra = {}) {
    std::string units;
    for (const char* format : {"Banner", "Interstitial", "Rewarded"}) {
        if (!units.empty()) units += ",";
        units += std::string(R"({"adUnitName":")") + format + R"(","adUnitResultType":"I)" + format +
                 R"(AdResult","selectorType":"Lumora.Advertisements.Selectors.FirstReadySelector`1"})";
    }
    return R"({"useDummyProvidersOnDevice":true,"adUnitConfigs":[)" + units + "]" + extra + "}";
}

class DummyAdsFramework : public AdTests::AdFramework {
protected:
    // `dummyNode`: the "AdvertisementsDummyConfigNode" text, or empty for none.
    void StartDummy(const std::string& dummyNode = {}, const std::string& adsExtra = {}) {
        std::string node = DummyAdsNode(adsExtra);
        // The dummy node becomes a sibling of the advertisements node, not a child: the text reads
        // {...},"AdvertisementsDummyConfigNode":{...}, which is valid JSON only inside an
        // enclosing object.
        if (!dummyNode.empty()) node += R"(,"AdvertisementsDummyConfigNode":)" + dummyNode;
        // The packaged canvas templates, found where the set-up looks for resources.
        std::filesystem::create_directories(root);
        for (const char* canvas : {"CanvasDummyAd.json", "CanvasDummyCrossPromoAd.json"})
            std::filesystem::copy_file(std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data/resources" / canvas, root / canvas,
                                       std::filesystem::copy_options::overwrite_existing);
        Start(node);
        world->StepFrames(3);
    }
    template <class T>
    std::shared_ptr<Ads::IAdUnitController<T>> Controller() const {
        auto service = Service();
        return service ? service->GetAdUnitController<T>() : nullptr;
    }
    // T picks the format's controller and P the concrete class within it. The first match in the
    // controller's order wins; null means no controller or no such provider.
    template <class P, class T>
    std::shared_ptr<P> Provider() const {
        auto controller = Controller<T>();
        if (!controller) return nullptr;
        for (const auto& provider : controller->Providers())
            if (auto found = std::dynamic_pointer_cast<P>(provider)) return found;
        return nullptr;
    }
    // Records "time:State" of the source's changes (time in tenths of a second).
    void Record(Ads::IAdState& source, std::vector<std::string>& into) {
        // The callback keeps a reference to `into`, so that vector has to live as long as the
        // source can still change state.
        subscriptions.push_back(source.StateChanged().Subscribe([this, &into](AdState state) {
            into.push_back(Tenths() + ":" + std::string(Ads::ToString(state)));
        }));
    }
    // Adding 0.5 before the cut rounds to the nearest tenth, so a summed time of 0.2999 gives 3
    // and not 2.
    std::string Tenths() const { return std::to_string(static_cast<int>(world->time().time() * 10.0 + 0.5)); }

    // Destroyed before the base fixture's members, as members of a derived class are.
    std::vector<Engine::Subscription> subscriptions;
};

}  // namespace DummyAdsTests
