#pragma once
// Scripted mediation and cross-promotion providers for the waterfall, and a
// framework started with the test's "OrvexSelectorConfigNode".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/garnisher/orvex_selector/OrvexSelector.h"
#include "framework/modules/advertisements_interface/ICrossPromoProvider.h"
#include "framework/modules/advertisements_interface/InterstitialAdResult.h"
#include "tests/framework/advertisements/AdTestSupport.h"

namespace OrvexTests {

namespace Ads = Lumora::Advertisements;
using Interstitial = Ads::IInterstitialAdResult;
using ProviderPtr = std::shared_ptr<Ads::IAdUnitProvider<Interstitial>>;

// Answers each Prepare as its plan says ('r' ready, 'f' failed, '-' nothing),
// then as `rest`; records the world time of every Prepare.
template <int N>
class PlannedProvider : public AdTests::ScriptedProvider<Interstitial, Ads::InterstitialAdResult, N> {
public:
    using Base = AdTests::ScriptedProvider<Interstitial, Ads::InterstitialAdResult, N>;
    PlannedProvider() {
        this->onPrepare = [this](Base&) {
            prepareTimes.push_back(Engine::TaskScheduler::Current() ? Engine::TaskScheduler::Current()->Now() : 0.0);
            const std::size_t index = this->prepareCalls.size() - 1;
            const char answer = index < plan.size() ? plan[index] : rest;
            if (answer == 'r') this->Report(Ads::AdState::Ready);
            else if (answer == 'f') this->Report(Ads::AdState::PrepareFailed);
        };
    }
    double ExpectedRevenue() const override { return revenue; }
    // As a show would: the loaded ad is used up.
    void Consume() { this->ready = false; }

    std::string plan;
    char rest = 'r';
    double revenue = 0.0;
    std::vector<double> prepareTimes;
};

class WaterfallMediation : public PlannedProvider<30> {};
class WaterfallCrossPromo : public PlannedProvider<31>, public virtual Ads::ICrossPromoProvider {
public:
    void AddTrackingParameter(const std::string& key, const std::string& value) override { tags.push_back(key + "=" + value); }
    std::vector<std::string> tags;
};

inline void RegisterWaterfallProviders(Lumora::Utility::ReflectionUtility& types) {
    // Not providers of the registry: the controllers must not make their own.
    Lumora::Utility::RegisterType<WaterfallMediation>(types, "Lumora.Tests.WaterfallMediation", AdTests::TestModule);
    Lumora::Utility::RegisterType<WaterfallCrossPromo>(types, "Lumora.Tests.WaterfallCrossPromo", AdTests::TestModule)
        .Base<Ads::ICrossPromoProvider>();
}

class WaterfallFixture : public AdTests::AdFramework {
protected:
    // `orvexNode`: the node's JSON text; empty for none.
    void StartWaterfall(const std::string& orvexNode) {
        std::string extra = "{}";
        if (!orvexNode.empty()) extra += R"(,"OrvexSelectorConfigNode":)" + orvexNode;
        Start(extra, RegisterWaterfallProviders);
        world->StepFrames(2);
        mediation = std::make_shared<WaterfallMediation>();
        crossPromo = std::make_shared<WaterfallCrossPromo>();
        cancel = {};
    }
    // One selection run to its end over the given list (both providers by default).
    ProviderPtr Select(std::shared_ptr<Ads::ISelector<Interstitial>> selector, bool immediate = false,
                       std::vector<ProviderPtr> list = {}) {
        if (list.empty()) list = {mediation, crossPromo};
        last = selector->SelectProvider(list, "menu", immediate, cancel.Token());
        for (int i = 0; i < 60 * 120 && !last.IsCompleted(); ++i) world->StepFrame();
        if (!last.IsCompleted() || !last.IsCompletedSuccessfully()) {
            if (last.IsFaulted()) ADD_FAILURE() << "selection failed: " << Ads::Selectors::OrvexSelectorText::Message(last.Exception());
            return nullptr;
        }
        ProviderPtr answer = last.Result();
        mediation->Consume();
        crossPromo->Consume();
        return answer;
    }
    template <class P>
    void Finished(Ads::ISelector<Interstitial>& selector, bool success = true) {
        auto result = std::make_shared<Ads::InterstitialAdResult>("menu");
        result->SetWasSuccess(success);
        result->SetProviderType(Core::Types()->TypeOf<P>());
        selector.OnFinished(result);
    }
    static std::string Section(const std::string& members) {
        return R"({"importFirebaseConfig":false,"interstitialConfiguration":{)" + members + "}}";
    }

    std::shared_ptr<WaterfallMediation> mediation;
    std::shared_ptr<WaterfallCrossPromo> crossPromo;
    Engine::CancellationTokenSource cancel;
    Engine::Task<ProviderPtr> last;
};

}  // namespace OrvexTests
