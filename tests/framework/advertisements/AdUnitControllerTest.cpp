/*
 * Drives the rewarded and interstitial ad controllers through prepare, show, retry and shutdown,
 * using scripted providers in a simulated world whose frames and clock the tests step by hand.
 * StartWith brings the service up from a JSON node, fetches the controller and its scripted
 * provider, and records what they raise. A test then sets the provider's onPrepare and onShow, or
 * reports states itself, and steps frames. Scripts for the start-up prepare must be set between
 * StartWith and the first step, because that prepare reaches the provider in a later frame. Retry
 * gaps and selector runs are read from log text, so rewording those messages breaks the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/modules/advertisements/controllers/InterstitialController.h"
#include "tests/framework/advertisements/AdTestSupport.h"

namespace AdTests {
namespace {
using RewardedResultPtr = std::shared_ptr<Ads::IRewardedAdResult>;

// Declaring a constructor that takes an int removes the implicit default constructor, so the
// framework has no way to build this provider and has to report it.
class NotCreatable : public ScriptedProvider<Ads::IRewardedAdResult, Ads::RewardedAdResult, 7> {
public:
    explicit NotCreatable(int) {}
};

// Can be created, but throws from Initialize, so the failure arrives during the service's start
// and not while the provider is being built.
class ThrowingProvider : public ScriptedProvider<Ads::IRewardedAdResult, Ads::RewardedAdResult, 8> {
public:
    void Initialize() override { throw std::runtime_error("cannot start"); }
};

// Configures the rewarded unit by hand with the start-up prepare turned off, so nothing reaches
// the provider until a test calls Prepare or Show. The `1 suffix is the .NET notation for a
// generic type with one parameter; log lines show the plain name FirstReadySelector.
constexpr const char* AutoPrepareOff =
    R"({"adUnitConfigs":[{"adUnitName":"Rewarded","adUnitResultType":"IRewardedAdResult","selectorType":"Lumora.Advertisements.Selectors.FirstReadySelector`1","autoPrepare":false}]})";

// The rewarded controller over scripted providers; `events` records what it tells, in order.
class AdUnitControllerTest : public AdFramework {
protected:
    // Registers up to two scripted providers, in that order, then hooks every recorder before the
    // first frame so the start-up prepare's events are caught. With a providerCount of 0 the
    // controller still exists but `provider` is null, so such tests must check it before use. It
    // returns void because ASSERT_NE needs that, and a failed assertion leaves this helper, not
    // the calling test.
    void StartWith(const std::string& node, int providerCount = 1) {
        Start(node, [providerCount](Lumora::Utility::ReflectionUtility& types) {
            if (providerCount > 0) RegisterProvider<RewardedA, Ads::IRewardedAdResult>(types, "ScriptedRewardedProvider");
            if (providerCount > 1) RegisterProvider<RewardedB, Ads::IRewardedAdResult>(types, "SecondRewardedProvider");
        });
        controller = Rewarded();
        ASSERT_NE(controller, nullptr);
        provider = ProviderOf<RewardedA>(controller);
        subscriptions.push_back(controller->StateChanged().Subscribe(
            [this](AdState s) { events.push_back("State:" + std::string(Ads::ToString(s))); }));
        subscriptions.push_back(controller->PrepareFailed().Subscribe([this] { ++prepareFailed; }));
        subscriptions.push_back(controller->Ready().Subscribe([this] { ++ready; }));
        subscriptions.push_back(controller->Finished().Subscribe([this](const RewardedResultPtr& r) {
            events.push_back("Finished");
            finished.push_back(r);
        }));
        // This event comes from the service, not the controller. Writing it into the same list
        // lets a test check how the two sources interleave.
        subscriptions.push_back(Service()->FullscreenAdShown().Subscribe(
            [this](bool shown) { events.push_back(shown ? "Fullscreen:true" : "Fullscreen:false"); }));
    }
    // Answers every prepare with Ready and every show with WillShow, Showing.
    void ScriptGoodProvider() {
        // Both scripts report from inside the provider call, so the state has changed before that
        // call returns. Finished is left out on purpose of the sequence: a show stays running
        // until the test reports its end.
        provider->onPrepare = [](RewardedA& p) { p.Report(AdState::Ready); };
        provider->onShow = [](RewardedA& p) {
            p.Report(AdState::WillShow);
            p.Report(AdState::Showing);
        };
    }
    // Reads the wait in milliseconds from each retry line. The 6 is the length of "after ", so a
    // line holding "after 400" yields 400; stoi stops at the first character that is not a digit,
    // so text behind the number does no harm.
    std::vector<int> RetryGaps() const {
        std::vector<int> gaps;
        for (const auto& line : Lines("[Advertisements:RewardedController] Retrying prepare after "))
            gaps.push_back(std::stoi(line.substr(line.find("after ") + 6)));
        return gaps;
    }
    // Whichever selector the unit runs (the default one when the node names none).
    std::size_t Selections() const {
        // Each finished selector run leaves one line with " returned " in it, so the count shows
        // whether overlapping calls shared a run or started their own.
        std::size_t found = 0;
        for (const std::string& line : Lines("[Advertisements:RewardedController:PrepareInternal] Selector "))
            if (line.find(" returned ") != std::string::npos) ++found;
        return found;
    }

    std::shared_ptr<Ads::IRewardedController> controller;
    std::shared_ptr<RewardedA> provider;
    std::vector<Engine::Subscription> subscriptions;
    std::vector<std::string> events;
    // Holds the result pointers themselves, so comparing with another list tests for the same
    // objects and not just equal contents.
    std::vector<RewardedResultPtr> finished;
    int prepareFailed = 0;
    int ready = 0;
};

// No script is set here, so the provider accepts each prepare and never answers; each attempt ends
// through the controller's time-out.
TEST_F(AdUnitControllerTest, ASilentProviderTimesOutAndTheRetriesDoubleUpToTheCeiling) {
    StartWith("{}");
    // Thirteen time-outs of 10 s take 130 s, and the gaps from 100 to 204800 ms add up to 614.3 s,
    // together about 744.3 s. The fourteenth prepare starts there and would time out near 754.3 s,
    // so stopping at 750 s sees exactly thirteen of each. Changing the time-out or the ceiling
    // means working out this number again.
    world->Advance(750.0f, 0.1f);
    EXPECT_EQ(Count("[Advertisements:PrepareAsync] Prepare TIMEOUT after 10000 for IRewardedAdResult, provider: "
                    "ScriptedRewardedProvider"),
              13u);
    // Twelve values double from 100 to 204800; the thirteenth repeats 204800 where doubling would
    // give 409600, which shows the ceiling.
    EXPECT_EQ(RetryGaps(), (std::vector<int>{100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600, 51200, 102400, 204800,
                                             204800}));
    EXPECT_EQ(provider->State(), AdState::Preparing) << "a time-out leaves the provider alone";

    // The next retry gets an ad: the series starts again at 100.
    provider->onPrepare = [](RewardedA& p) { p.Report(AdState::Ready); };
    // The fourteenth prepare began before the script was set, so it still times out, near 754.3 s.
    // Another 204.8 s of waiting brings the next attempt to about 959.1 s, inside the 965 s
    // reached here.
    world->Advance(215.0f, 0.1f);
    ASSERT_EQ(RetryGaps().size(), 14u);
    EXPECT_TRUE(controller->IsReady());
    // A failure after a success must start from the smallest gap; without the reset the next one
    // would be 204800 again.
    provider->Report(AdState::PrepareFailed);
    world->Advance(0.2f);
    EXPECT_EQ(RetryGaps().back(), 100);
}

TEST_F(AdUnitControllerTest, TheStartUpPrepareAndTheRetryFollowAutoPrepare) {
    struct Case {
        const char* node;
        int providers;
        // Placements the provider has been asked for after the first frames, before the test makes
        // any call of its own.
        std::vector<std::string> prepares;
        bool retries;
    };
    const Case cases[] = {
        {"{}", 1, {"initialPlacement"}, true},
        {AutoPrepareOff, 1, {}, false},
        {"{}", 0, {}, false},  // no providers: one failure, no retry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " providers " + std::to_string(c.providers));
        StartWith(c.node, c.providers);
        // Every attempt fails at once, so the number of failures within the second below depends
        // on retries alone and not on the 10 s time-out.
        if (provider) provider->onPrepare = [](RewardedA& p) { p.Report(AdState::PrepareFailed); };
        world->StepFrames(3);
        if (provider) {
            EXPECT_EQ(provider->prepareCalls, c.prepares);
        }
        // With autoPrepare off nothing has run yet, so one manual prepare supplies the single
        // failure that must not be followed by a retry.
        if (c.prepares.empty() && c.providers > 0) controller->Prepare();
        world->Advance(1.0f);
        if (c.retries) {
            // The first failure comes at start-up and the next after a gap of 100 ms, so one
            // second leaves ample room for two. The exact number is left open because it depends
            // on frame timing.
            EXPECT_GE(prepareFailed, 2);
        } else {
            EXPECT_EQ(prepareFailed, 1);
        }
        EXPECT_EQ(RetryGaps().empty(), !c.retries);
        EXPECT_EQ(Count("[Advertisements:RewardedController:PrepareInternal] No providers were found."),
                  c.providers == 0 ? 1u : 0u);
        // The recorders outlive a row, so they are emptied before the next one starts; a leftover
        // failure would spoil the exact count of 1 that the later rows expect.
        subscriptions.clear();
        events.clear();
        prepareFailed = 0;
        provider = nullptr;
        NextRow();
    }
}

TEST_F(AdUnitControllerTest, AShowRunsFromWillShowToFinishedAndPreparesAgain) {
    StartWith("{}");
    ScriptGoodProvider();
    world->StepFrames(3);
    ASSERT_TRUE(controller->IsReady());
    // Drops the states of the start-up prepare so the list compared below begins with the show.
    events.clear();
    int callbacks = 0;
    controller->Show([&](const RewardedResultPtr& r) {
        ++callbacks;
        events.push_back("Callback");
        EXPECT_TRUE(r->WasSuccess());
    });
    world->StepFrames(2);
    // Show was called without a placement, and the provider receives "default".
    EXPECT_EQ(provider->showCalls, std::vector<std::string>{"default"});

    // A prepare while showing is refused; a Ready meanwhile waits for the finish.
    bool prepared = false;
    controller->Prepare([&](bool ok) { prepared = ok; });
    EXPECT_EQ(Count("[Advertisements:RewardedController:Prepare] Prepare was called while showing, is not allowed"), 1u);
    const int readyBefore = ready;
    provider->Report(AdState::Ready);
    EXPECT_EQ(ready, readyBefore);

    // Success is set on the provider's result before Finished is reported, because the callback
    // reads it during that report.
    provider->result->SetWasSuccess(true);
    provider->Report(AdState::Finished);
    // The fullscreen period closes before anyone hears of the result, then the Finished event
    // comes, then the caller's callback, and the state change last. Code reacting to a finished ad
    // can therefore count on the fullscreen flag being down already.
    EXPECT_EQ(events, (std::vector<std::string>{"State:WillShow", "Fullscreen:true", "State:Showing", "Fullscreen:false",
                                                "Finished", "Callback", "State:Finished"}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(finished.front()->ProviderType(), Core::Types()->TypeOf<RewardedA>());
    EXPECT_FALSE(prepared);
    // The refused prepare's callback and the held-back Ready are both delivered in the next frame,
    // not inside the Finished report.
    world->StepFrame();
    EXPECT_TRUE(prepared) << "one turn after the finish";
    EXPECT_EQ(ready, readyBefore + 1);

    // The prepare after a show goes through the retry path with its first gap of 100 ms: no new
    // line after 0.05 s, one after 0.15 s.
    const std::size_t retries = RetryGaps().size();
    world->Advance(0.05f);
    EXPECT_EQ(RetryGaps().size(), retries);
    world->Advance(0.1f);
    ASSERT_EQ(RetryGaps().size(), retries + 1);
    EXPECT_EQ(RetryGaps().back(), 100);
}

TEST_F(AdUnitControllerTest, AFailedShowFinishesOnceWithoutSuccess) {
    StartWith("{}");
    ScriptGoodProvider();
    // Replaces the good show script while keeping its prepare, so the show starts normally and
    // then fails.
    provider->onShow = [](RewardedA& p) {
        p.Report(AdState::WillShow);
        p.Report(AdState::ShowFailed);
    };
    int showFailed = 0;
    subscriptions.push_back(controller->ShowFailed().Subscribe([&] { ++showFailed; }));
    world->StepFrames(3);
    std::vector<RewardedResultPtr> answers;
    controller->Show([&](const RewardedResultPtr& r) { answers.push_back(r); });
    world->StepFrames(2);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(showFailed, 1);
    EXPECT_FALSE(finished.front()->WasSuccess());
    EXPECT_EQ(finished.front()->ErrorDescription(), " [ShowFailed]");
    // Compares pointers: the callback and the Finished event must hand out the same result object.
    EXPECT_EQ(answers, finished);
    EXPECT_EQ(events.back(), "State:Finished");
    EXPECT_NE(std::find(events.begin(), events.end(), "Fullscreen:false"), events.end());
    provider->Report(AdState::Finished);
    EXPECT_EQ(finished.size(), 1u) << "the provider's later finish is not seen";
}

// Two shows before any ad is available must end in a single provider show and a single selector
// run.
TEST_F(AdUnitControllerTest, ASecondShowJoinsTheRunningOne) {
    StartWith(AutoPrepareOff);
    controller->Show();
    controller->Show();
    world->StepFrames(3);
    EXPECT_TRUE(provider->showCalls.empty()) << "both wait for the provider";
    // The pending prepare was made before this script existed and gets no answer from it, so Ready
    // has to be reported by hand on the next line.
    ScriptGoodProvider();
    provider->Report(AdState::Ready);
    world->StepFrames(5);
    EXPECT_EQ(provider->showCalls.size(), 1u);
    EXPECT_EQ(Selections(), 1u);
}

// The running prepare is shared: the second Prepare only logs, and the Show waits for the first
// one's outcome without selecting again.
TEST_F(AdUnitControllerTest, AShowDuringAPrepareWaitsForItAndSelectsOnce) {
    StartWith(AutoPrepareOff);
    controller->Prepare();
    controller->Prepare();
    EXPECT_EQ(Count("[Advertisements:RewardedController:Prepare] Prepare() was already running, doing nothing"), 1u);
    controller->Show();
    world->StepFrames(5);
    EXPECT_TRUE(provider->showCalls.empty());
    ScriptGoodProvider();
    provider->Report(AdState::Ready);
    world->StepFrames(5);
    EXPECT_EQ(provider->showCalls.size(), 1u);
    EXPECT_EQ(Selections(), 1u);
    EXPECT_EQ(provider->prepareCalls.size(), 1u);
}

// Readiness is checked even while a show runs: a prepare with a callback is refused if the
// provider has no ad, but answered inside the call if it has one.
TEST_F(AdUnitControllerTest, APrepareWithCallbackOnAReadyProviderAnswersEveryPendingCallbackAtOnce) {
    StartWith("{}");
    ScriptGoodProvider();
    world->StepFrames(3);
    controller->Show();
    world->StepFrames(2);
    std::vector<std::string> answered;
    std::vector<bool> availability;
    subscriptions.push_back(controller->AvailabilityChanged().Subscribe([&](bool v) { availability.push_back(v); }));
    controller->Prepare([&](bool ok) { answered.push_back(ok ? "first:true" : "first:false"); });
    EXPECT_TRUE(answered.empty()) << "refused while showing, kept";
    provider->ready = true;  // the next ad loaded without telling
    const std::size_t prepares = provider->prepareCalls.size();
    // The answers come before Prepare returns, oldest first, and no further prepare reaches the
    // provider. Availability is announced once although two callbacks are served.
    controller->Prepare([&](bool ok) { answered.push_back(ok ? "second:true" : "second:false"); });
    EXPECT_EQ(answered, (std::vector<std::string>{"first:true", "second:true"}));
    EXPECT_EQ(availability, std::vector<bool>{true});
    EXPECT_EQ(provider->prepareCalls.size(), prepares);
}

TEST_F(AdUnitControllerTest, ADeinitializedControllerEndsItsRunWithoutAReport) {
    StartWith("{}");
    world->StepFrames(2);
    ASSERT_EQ(provider->prepareCalls.size(), 1u) << "the start-up prepare waits for the provider";
    // The fixture's own pointer keeps the provider alive after the controller drops its list, so
    // its counters can still be read.
    controller->Deinitialize();
    EXPECT_EQ(provider->deinitializeCalls, 1);
    EXPECT_TRUE(controller->Providers().empty());
    // Goes past the 10 s time-out of the abandoned prepare, which would otherwise show up as a
    // failure and start a retry.
    world->Advance(11.0f);
    EXPECT_EQ(prepareFailed, 0);
    EXPECT_EQ(controller->CurrentProvider(), nullptr);
    EXPECT_TRUE(RetryGaps().empty());
}

TEST_F(AdUnitControllerTest, AShowInTheTurnAfterTheStartJoinsTheStartUpPrepare) {
    StartWith("{}");
    ScriptGoodProvider();
    int callbacks = 0;
    // Called before any frame has been stepped, so the start-up prepare and this show meet; a
    // single selector run proves that they share it.
    controller->Show([&](const RewardedResultPtr&) { ++callbacks; });
    world->StepFrames(5);
    EXPECT_EQ(Selections(), 1u);
    EXPECT_EQ(provider->showCalls.size(), 1u);
    EXPECT_EQ(prepareFailed, 0);
    provider->Report(AdState::Finished);
    EXPECT_EQ(callbacks, 1);
}

// A show that finds no provider raises no Finished and answers nobody. Its callback stays queued
// and is served, in order of calling, by the next show that finishes.
TEST_F(AdUnitControllerTest, AShowWithoutProviderKeepsItsCallbackForTheNextFinish) {
    StartWith(AutoPrepareOff);
    provider->onPrepare = [](RewardedA& p) { p.Report(AdState::PrepareFailed); };
    std::vector<std::string> answered;
    controller->Show([&](const RewardedResultPtr&) { answered.push_back("first"); });
    world->StepFrames(5);
    EXPECT_EQ(Count("[Advertisements:RewardedController:ShowInternal] Current provider is null (returned from selector "
                    "FirstReadySelector), cannot show."),
              1u);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(answered.empty());

    ScriptGoodProvider();
    controller->Show([&](const RewardedResultPtr&) { answered.push_back("second"); });
    world->StepFrames(5);
    provider->Report(AdState::Finished);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdUnitControllerTest, TheInterstitialControllerRaisesTheFullscreenEventsToo) {
    Start("{}", [](Lumora::Utility::ReflectionUtility& types) {
        RegisterProvider<InterstitialA, Ads::IInterstitialAdResult>(types, "ScriptedInterstitialProvider");
    });
    auto interstitial = Ads::AdvertisementsServiceExtensions::GetInterstitialController(*Service());
    ASSERT_NE(interstitial, nullptr);
    auto scripted = ProviderOf<InterstitialA>(interstitial);
    ASSERT_NE(scripted, nullptr);
    scripted->onPrepare = [](InterstitialA& p) { p.Report(AdState::Ready); };
    // The script reports neither WillShow nor Showing, yet a true is expected before the false, so
    // the fullscreen period opens even for a show that fails immediately.
    scripted->onShow = [](InterstitialA& p) { p.Report(AdState::ShowFailed); };
    // The cast is needed because logStateEvents is reached through the concrete class; turning it
    // on produces the log line counted at the end.
    auto* concrete = dynamic_cast<Ads::InterstitialController*>(interstitial.get());
    ASSERT_NE(concrete, nullptr);
    concrete->logStateEvents = true;
    std::vector<bool> shown;
    auto subscription = Service()->FullscreenAdShown().Subscribe([&](bool v) { shown.push_back(v); });
    interstitial->Show("level_end");
    world->StepFrames(5);
    EXPECT_EQ(scripted->showCalls, std::vector<std::string>{"level_end"});
    EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "a failed show ends the fullscreen period";
    EXPECT_EQ(Count("[Advertisements:InterstitialController] Received controller state: ShowFailed."), 1u);
}

// Providers are listed in registration order. One marked IDummyProvider is left out unless
// useDummyProvidersOnDevice is on, and the switch alone adds just the framework's own two.
TEST_F(AdUnitControllerTest, SimulatedProvidersNeedBothTheSwitchAndAType) {
    struct Case {
        bool switchOn;
        bool dummyRegistered;
        std::vector<std::string> providers;
    };
    const Case cases[] = {
        {false, false, {"ScriptedRewardedProvider", "SecondRewardedProvider"}},
        // The framework registers its simulated providers ahead of the test's.
        {true, false, {"DummyMediationRewardedProvider", "DummyCrossPromoRewardedProvider", "ScriptedRewardedProvider",
                       "SecondRewardedProvider"}},
        {false, true, {"ScriptedRewardedProvider", "SecondRewardedProvider"}},
        {true, true, {"DummyMediationRewardedProvider", "DummyCrossPromoRewardedProvider", "ScriptedRewardedProvider",
                      "SecondRewardedProvider", "DummyRewardedProvider"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.switchOn) + std::to_string(c.dummyRegistered));
        Start(std::string(R"({"useDummyProvidersOnDevice":)") + (c.switchOn ? "true" : "false") + "}",
              [&](Lumora::Utility::ReflectionUtility& types) {
                  RegisterProvider<RewardedA, Ads::IRewardedAdResult>(types, "ScriptedRewardedProvider");
                  // Not creatable: logged and skipped, the order of the others kept.
                  RegisterProvider<NotCreatable, Ads::IRewardedAdResult>(types, "NotCreatable");
                  RegisterProvider<RewardedB, Ads::IRewardedAdResult>(types, "SecondRewardedProvider");
                  if (c.dummyRegistered)
                      Lumora::Utility::RegisterType<DummyRewarded>(types, "Lumora.Tests.DummyRewardedProvider", TestModule)
                          .Base<Ads::StateEventBase>()
                          .Base<Ads::IAdUnitProvider<Ads::IRewardedAdResult>>()
                          .Base<Ads::IDummyProvider>();
              });
        auto rewarded = Rewarded();
        ASSERT_NE(rewarded, nullptr);
        std::vector<std::string> names;
        for (const auto& p : rewarded->Providers()) {
            names.push_back(Ads::AdTypeNames::ClassNameOf(*p));
            EXPECT_EQ(std::dynamic_pointer_cast<Ads::StateEventBase>(p) != nullptr, true);
        }
        EXPECT_EQ(names, c.providers);
        // The skipped type is reported once in every row, whatever the switch says.
        EXPECT_EQ(Count("[Advertisements:AdUnitController]: Failed to create instance of Lumora.Tests.NotCreatable "
                        "(Possibly not implementing IAdsProviderAsync<IRewardedAdResult>)."),
                  1u);
        NextRow();
    }
    // A provider that fails to start fails the service's start.
    Start("{}", [](Lumora::Utility::ReflectionUtility& types) {
        RegisterProvider<ThrowingProvider, Ads::IRewardedAdResult>(types, "ThrowingProvider");
    });
    // The service can still be looked up after the failed start, so callers have to ask
    // IsInitialized and not rely on a non-null pointer.
    ASSERT_NE(Service(), nullptr);
    EXPECT_FALSE(Service()->IsInitialized());
    EXPECT_EQ(Count("cannot start"), 1u);
}

}  // namespace
}  // namespace AdTests
