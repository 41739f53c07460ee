/*
 * Checks how waiting for a provider ends, first for PrepareAsync alone and then for the
 * first-ready selector over two providers. The tests own the providers and play the ad network:
 * they report states by hand while the world's clock is stepped, and read the task once it has
 * completed. A completed task may hold a null provider, which means nothing became ready and
 * differs from a task that is still running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "framework/modules/advertisements/AdvertisementsExtensions.h"
#include "framework/modules/advertisements/selectors/FirstReadySelector.h"
#include "tests/framework/advertisements/AdTestSupport.h"

namespace AdTests {
namespace {
using ProviderPtr = std::shared_ptr<Ads::IAdUnitProvider<Ads::IRewardedAdResult>>;

// Providers made by the test (registered for their names); no ad service runs.
class ProviderWaits : public AdFramework {
protected:
    // The providers' names appear in the expected log lines, so both types are registered before a
    // test creates one.
    void SetUp() override {
        AdFramework::SetUp();
        Start("{}",
              [](Lumora::Utility::ReflectionUtility& types) {
                  RegisterProvider<RewardedA, Ads::IRewardedAdResult>(types, "FirstProvider");
                  RegisterProvider<RewardedB, Ads::IRewardedAdResult>(types, "SecondProvider");
              },
              false);
    }
    // The task's answer once it has completed, else nothing.
    static std::optional<ProviderPtr> Answer(const Engine::Task<ProviderPtr>& task) {
        // Result is read only after completion. An empty optional means still waiting, while an
        // optional holding null means finished without a provider.
        if (!task.IsCompleted()) return std::nullopt;
        return task.Result();
    }
};

using PrepareAsyncTest = ProviderWaits;
using FirstReadySelectorTest = ProviderWaits;

TEST_F(PrepareAsyncTest, TheWaitEndsWithTheProviderOnlyWhenItGotReady) {
    struct Case {
        const char* name;
        std::function<void(RewardedA&, Engine::CancellationTokenSource&)> during;  // after the first frame
        float wait;
        bool answersProvider;
        const char* line;
    };
    // The default time-out is 10000 ms, so 10.1 seconds passes it and 0.1 is plenty for a reported
    // state. In the row that is ready by then, only the flag is set and no state is reported, so
    // the answer can come only from a look at the provider when the time is up.
    const Case cases[] = {
        {"ready", [](RewardedA& p, auto&) { p.Report(AdState::Ready); }, 0.1f, true, "Prepare SUCCESS for IRewardedAdResult, provider: FirstProvider is ready (time="},
        {"failed", [](RewardedA& p, auto&) { p.Report(AdState::PrepareFailed); }, 0.1f, false, "Prepare FAILED out for FirstProvider, state:PrepareFailed"},
        {"show failed", [](RewardedA& p, auto&) { p.Report(AdState::ShowFailed); }, 0.1f, false,
         "didn't result with provider FirstProvider  being ready, state:ShowFailed, returning null"},
        {"hidden", [](RewardedA& p, auto&) { p.Report(AdState::Hidden); }, 0.1f, false,
         "didn't result with provider FirstProvider  being ready, state:Hidden, returning null"},
        {"cancelled", [](RewardedA&, Engine::CancellationTokenSource& s) { s.Cancel(); }, 0.1f, false,
         "[Advertisements:PrepareAsync] Cancellation requested  IRewardedAdResult, provider: FirstProvider (time="},
        {"time-out, ready by then", [](RewardedA& p, auto&) { p.ready = true; }, 10.1f, true, nullptr},
        {"time-out", [](RewardedA&, auto&) {}, 10.1f, false,
         "[Advertisements:PrepareAsync] Prepare TIMEOUT after 10000 for IRewardedAdResult, provider: FirstProvider (time="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto provider = std::make_shared<RewardedA>();
        Engine::CancellationTokenSource source;
        auto task = Ads::AdvertisementsExtensions::PrepareAsync<Ads::IRewardedAdResult>(provider, "rv", source.Token());
        // Prepare was called before any frame was stepped, with the placement passed through.
        EXPECT_EQ(provider->prepareCalls, std::vector<std::string>{"rv"});
        world->StepFrame();
        EXPECT_FALSE(task.IsCompleted());
        // Acts only after a frame has passed with the task still open, so the wait is already
        // under way.
        c.during(*provider, source);
        world->Advance(c.wait);
        ASSERT_TRUE(Answer(task).has_value());
        EXPECT_EQ(*Answer(task) == provider, c.answersProvider);
        if (c.line != nullptr) {
            EXPECT_EQ(Count(c.line), 1u);
        }
        // A handler left behind would react to later states of a provider whose wait is over.
        EXPECT_EQ(provider->StateChanged().Count(), 0u) << "the handler is gone on every path";
        // Several rows share parts of their lines, so each row counts from an empty log.
        log.Clear();
    }
    EXPECT_EQ(Count("Exception"), 0u);
}

TEST_F(PrepareAsyncTest, NothingOrAReadyProviderIsAnsweredWithoutPreparing) {
    // Both early answers are complete without stepping a frame.
    auto none = Ads::AdvertisementsExtensions::PrepareAsync<Ads::IRewardedAdResult>(nullptr, "rv");
    ASSERT_TRUE(Answer(none).has_value());
    EXPECT_EQ(*Answer(none), nullptr);
    auto ready = std::make_shared<RewardedA>();
    ready->ready = true;
    auto task = Ads::AdvertisementsExtensions::PrepareAsync<Ads::IRewardedAdResult>(ready, "rv");
    EXPECT_EQ(Answer(task), std::optional<ProviderPtr>(ready));
    EXPECT_TRUE(ready->prepareCalls.empty());

    // A late Ready after a time-out still reaches the provider's own subscribers.
    auto late = std::make_shared<RewardedA>();
    std::vector<AdState> seen;
    auto subscription = late->StateChanged().Subscribe([&](AdState s) { seen.push_back(s); });
    auto timedOut = Ads::AdvertisementsExtensions::PrepareAsync<Ads::IRewardedAdResult>(late, "rv");
    world->Advance(10.1f);
    // The expected value is an optional that holds null, not an empty one: the task has finished.
    EXPECT_EQ(Answer(timedOut), std::optional<ProviderPtr>(nullptr));
    // The time-out ends only the wait; the provider is not told and goes on preparing, so its
    // Ready can still arrive.
    EXPECT_EQ(late->State(), AdState::Preparing);
    late->Report(AdState::Ready);
    EXPECT_EQ(seen.back(), AdState::Ready);
}

// A time-out the engine could not wait for (a negative delay never ends) is read as the default.
class PrepareAsyncConfigTest : public AdFramework {};

TEST_F(PrepareAsyncConfigTest, ATimeOutBelowOneIsReadAsTheDefault) {
    // Zero and a negative value are both below one millisecond and take the same path.
    for (const char* timeout : {"0", "-5"}) {
        SCOPED_TRACE(timeout);
        Start(std::string(R"({"timeoutPrepareAfterMs":)") + timeout + "}",
              [](Lumora::Utility::ReflectionUtility& types) {
                  RegisterProvider<RewardedA, Ads::IRewardedAdResult>(types, "FirstProvider");
              },
              false);
        auto provider = std::make_shared<RewardedA>();
        auto task = Ads::AdvertisementsExtensions::PrepareAsync<Ads::IRewardedAdResult>(provider, "rv");
        EXPECT_EQ(Count(std::string("[AdvertisementsConfigNode] timeoutPrepareAfterMs ") + timeout +
                        " cannot be waited for, using 10000"),
                  1u);
        // 9.9 seconds stays under the default of 10 and the next 0.2 brings the total to 10.1, so
        // the wait used neither the configured value nor an endless one.
        world->Advance(9.9f);
        EXPECT_FALSE(task.IsCompleted());
        world->Advance(0.2f);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), nullptr);
        EXPECT_EQ(Count("Prepare TIMEOUT after 10000"), 1u);
        NextRow();
    }
}

TEST_F(FirstReadySelectorTest, TheFirstReadyOrTheFirstToGetReadyIsChosen) {
    Ads::Selectors::FirstReadySelector<Ads::IRewardedAdResult> selector;
    auto first = std::make_shared<RewardedA>();
    auto second = std::make_shared<RewardedB>();
    // The order matters: first stands before second, and both choices below go to second, so
    // position alone does not decide.
    const std::vector<ProviderPtr> providers{first, second};

    // Ready late in the list: chosen at once, nobody prepared.
    second->ready = true;
    auto atOnce = selector.SelectProvider(providers, "rv", false, {});
    EXPECT_EQ(Answer(atOnce), std::optional<ProviderPtr>(second));
    EXPECT_TRUE(first->prepareCalls.empty() && second->prepareCalls.empty());

    // Both prepared at once; the later one in the list gets ready first and wins.
    second->ready = false;
    auto race = selector.SelectProvider(providers, "rv", true, {});
    // Both were asked before any frame passed, so the preparations run side by side and not one
    // after the other.
    EXPECT_EQ(first->prepareCalls.size(), 1u);
    EXPECT_EQ(second->prepareCalls.size(), 1u);
    world->StepFrame();
    second->Report(AdState::Ready);
    // The selector's task picks up the finished wait in a later frame, so one is stepped after
    // each report.
    world->StepFrame();
    EXPECT_EQ(Answer(race), std::optional<ProviderPtr>(second));

    // All answer nothing: nothing, after the last.
    second->ready = false;
    auto none = selector.SelectProvider(providers, "rv", false, {});
    world->StepFrame();
    first->Report(AdState::PrepareFailed);
    world->StepFrame();
    // A single failure must not end the selection, since the other provider may still become
    // ready.
    EXPECT_FALSE(Answer(none).has_value()) << "one is still preparing";
    second->Report(AdState::PrepareFailed);
    world->StepFrame();
    EXPECT_EQ(Answer(none), std::optional<ProviderPtr>(nullptr));
}

}  // namespace
}  // namespace AdTests
