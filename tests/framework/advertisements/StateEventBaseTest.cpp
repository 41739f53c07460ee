/*
 * Checks how a provider stores a state, tells its subscribers and logs, and how ad types turn into
 * text. A scripted provider exposes three ways to change its state: the plain call, the property
 * and the silent change, which differ in who is notified, what is logged and which exceptions get
 * through. The later tests cover printed results, registered type names and a name cache that is
 * filled on first use.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/modules/advertisements/controllers/RewardedController.h"
#include "framework/modules/advertisements_interface/AdImpressionInfo.h"
#include "framework/modules/foundation/InvalidOperationException.h"
#include "tests/framework/advertisements/AdTestSupport.h"

namespace AdTests {
namespace {

class StateEventBaseTest : public AdFramework {
protected:
    // Starts with the given debug flag and registers RewardedA under the name that the expected
    // log lines contain.
    void StartWith(bool debugStates) {
        Start(std::string(R"({"debugProviderStateChanges":)") + (debugStates ? "true" : "false") + "}",
              [](Lumora::Utility::ReflectionUtility& types) {
                  RegisterProvider<RewardedA, Ads::IRewardedAdResult>(types, "ScriptedRewardedProvider");
              },
              false);
    }
    RewardedA provider;
    std::vector<AdState> received;
};

TEST_F(StateEventBaseTest, SetStateNotifiesEveryCallAndTheDebugFlagTellsAnUnchangedState) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        StartWith(debug);
        // A new provider per row, so the first Ready is a real change each time and only the
        // second repeats it.
        RewardedA scripted;
        std::vector<AdState> seen;
        auto subscription = scripted.StateChanged().Subscribe([&](AdState s) { seen.push_back(s); });
        // Drops what the start has logged, so the counts cover just the two reports.
        log.Clear();
        scripted.Report(AdState::Ready);
        scripted.Report(AdState::Ready);
        EXPECT_EQ(seen, (std::vector<AdState>{AdState::Ready, AdState::Ready}));
        // With the flag on, the first report writes the setting line and the second the warning,
        // one of each; with it off neither is written, though subscribers hear both.
        EXPECT_EQ(Count("[Advertisements:ScriptedRewardedProvider]: SetState -> setting state Ready "), debug ? 1u : 0u);
        EXPECT_EQ(Count("[Advertisements:ScriptedRewardedProvider]: warning, state was already Ready"), debug ? 1u : 0u);
        NextRow();
    }
}

TEST_F(StateEventBaseTest, OnlyAnInvalidOperationOfASubscriberIsCaught) {
    StartWith(false);
    auto invalid = provider.StateChanged().Subscribe([](AdState) { throw Lumora::InvalidOperationException("busy"); });
    provider.Report(AdState::Preparing);
    EXPECT_EQ(provider.State(), AdState::Preparing);
    EXPECT_EQ(Count("[Advertisements:ScriptedRewardedProvider]: exception captured busy"), 1u);
    // Unsubscribed so that the next report meets only the runtime_error subscriber.
    invalid.Reset();

    auto other = provider.StateChanged().Subscribe([](AdState) { throw std::runtime_error("broken"); });
    // An exception of another type reaches the caller of Report, so code that reports states must
    // expect it.
    EXPECT_THROW(provider.Report(AdState::Ready), std::runtime_error);
    EXPECT_EQ(provider.State(), AdState::Ready) << "stored before the subscribers ran";
    other.Reset();

    // The state property always logs and lets every failure through.
    auto again = provider.StateChanged().Subscribe([](AdState) { throw Lumora::InvalidOperationException("busy"); });
    // The same exception that Report caught above gets through here. The old state in the log is
    // Ready, because the failed report before it had already stored that.
    EXPECT_THROW(provider.ReportProperty(AdState::Showing), Lumora::InvalidOperationException);
    EXPECT_EQ(Count("[ScriptedRewardedProvider] Changing state from Ready to-> <b>Showing</b>"), 1u);
}

TEST_F(StateEventBaseTest, ASilentChangeNotifiesNobody) {
    StartWith(true);
    auto subscription = provider.StateChanged().Subscribe([&](AdState s) { received.push_back(s); });
    // Stores and logs the change but skips the subscribers; the old state shown is the one a new
    // provider begins with.
    provider.ReportSilently(AdState::Finished);
    EXPECT_EQ(provider.State(), AdState::Finished);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(Count("[Advertisements:ScriptedRewardedProvider] : SetState : Finished: was PreInitialization [silent state change]"),
              1u);
}

TEST_F(StateEventBaseTest, ResultsAndStatesPrintByTheirRegisteredNames) {
    StartWith(false);
    Ads::RewardedAdResult rewarded;
    EXPECT_EQ(rewarded.ToString(), "Result: WasSuccess: False WasRewarded: False Type: RewardedAdResult Provider: null  ");
    rewarded.SetWasSuccess(true);
    // The text uses the name given at registration, not the C++ class name RewardedA; until a type
    // is set, it prints null.
    rewarded.SetProviderType(Core::Types()->TypeOf<RewardedA>());
    EXPECT_EQ(rewarded.ToString(),
              "Result: WasSuccess: True WasRewarded: False Type: RewardedAdResult Provider: ScriptedRewardedProvider  ");
    Ads::InterstitialAdResult interstitial("level_end");
    EXPECT_EQ(interstitial.Placement(), "level_end");
    EXPECT_EQ(interstitial.ToString(), "Result: WasSuccess: False Type: InterstitialAdResult Provider: null  ");

    const auto* controllerType = Core::Types()->TypeOf<Ads::AdUnitController<Ads::IRewardedAdResult>>();
    ASSERT_NE(controllerType, nullptr);
    // The label is put together from the class and its format argument without namespaces.
    EXPECT_EQ(Ads::AdvertisementsService::GetTypeLabel(*controllerType), "AdUnitController<IRewardedAdResult>");
    EXPECT_EQ(Ads::AdTypeNames::ClassName(typeid(Ads::Rewarded::RewardedController)), "RewardedController");

    std::ostringstream states;
    states << AdState::PreInitialization << " " << AdState::Hidden << " " << AdState::Default;
    EXPECT_EQ(states.str(), "PreInitialization Hidden Default");

    const Ads::AdImpressionInfo info("AlMAX", "rv_video", 0.25, "network", "REWARDED", "unit-1");
    EXPECT_EQ(info.Mediation(), "AlMAX");
    EXPECT_EQ(info.Placement(), "rv_video");
    // An exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(info.Revenue(), 0.25);
    EXPECT_EQ(info.AdNetwork(), "network");
    EXPECT_EQ(info.AdFormat(), "REWARDED");
    EXPECT_EQ(info.AdUnitId(), "unit-1");
}

// A kept class name is the one of the object first asked about, made once;
// a copy of it works its own out.
TEST_F(StateEventBaseTest, AKeptClassNameIsMadeOnceAndACopyWorksItsOwnOut) {
    StartWith(false);
    const Ads::CachedClassName name;
    const Ads::RewardedAdResult rewarded;
    const Ads::InterstitialAdResult interstitial("level_end");
    // Of returns a reference to the kept string, so comparing addresses below shows that the
    // second call did not build a new one.
    const std::string& first = name.Of(rewarded);
    EXPECT_EQ(first, "RewardedAdResult");
    EXPECT_EQ(&name.Of(rewarded), &first);
    const Ads::CachedClassName copy = name;
    // The copy was taken after name had been filled and still answers for its own object, so
    // copying does not carry the kept text along.
    EXPECT_EQ(copy.Of(interstitial), "InterstitialAdResult");
    // The argument is ignored once a name is kept, so one cache must serve objects of a single
    // class only.
    EXPECT_EQ(name.Of(interstitial), "RewardedAdResult");
}

}  // namespace
}  // namespace AdTests
