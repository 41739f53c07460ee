/*
 * Boots the game from its packaged configuration and follows one logged event through the consent
 * panel. Before the panel is answered, the attribution and social SDKs must show no start calls
 * and their record files must have no lines. After AcceptAll is pressed, both SDKs start once and
 * the waiting event reaches the social SDK with its parameters. The order matters: the event has
 * to be logged before the press, or nothing would show that it was held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ScreenDump.h"
#include "game/sdk/OrvexManager.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"

namespace {

// The framework as the game starts it, from the packaged configuration, with
// the consent platform's panel waiting for the player.
class AttributionPackagedStartTest : public ConsentTesting::ConsentFrameworkFixture {};

TEST_F(AttributionPackagedStartTest, TheSdksWaitForThePanelAndTheGamesEventWaitsWithThem) {
    BootPackaged();
    ASSERT_TRUE(Core::IsInitialized());
    Settle();
    ASSERT_NE(Engine::ScreenDump::Find(*world, "ConsentDialog/AcceptAll"), nullptr) << Engine::ScreenDump::Text(*world);
    Engine::GameObject& object = world->CreateGameObject("OrvexManager");
    Game::OrvexManager& orvex = object.AddComponent<Game::OrvexManager>();
    // Logged while the panel is still open, and not repeated later, so the single event found at
    // the end must be this one.
    orvex.LogEvent("stage_start", Game::OrvexManager::Parameter{"stage", "1"});
    Settle();

    auto& attribution = world->GetSystem<Platform::AttributionSdk>();
    auto& social = world->GetSystem<Platform::SocialSdk>();
    EXPECT_TRUE(FileLines("analytics/attribution.jsonl").empty());
    EXPECT_TRUE(FileLines("analytics/social_app_events.jsonl").empty());
    EXPECT_EQ(attribution.CallCount("startSDK"), 0u);
    EXPECT_EQ(social.CallCount("Init"), 0u);
    EXPECT_EQ(social.CallCount("LogAppEvent"), 0u) << "held by the service, not refused by the SDK";

    ASSERT_TRUE(Engine::ScreenDump::Press(*world, "ConsentDialog/AcceptAll"));
    // The press takes effect over later frames, so the SDK counters are read after stepping and
    // settling.
    world->StepFrames(2);
    Settle(5);
    EXPECT_EQ(attribution.CallCount("startSDK"), 1u);
    EXPECT_EQ(social.CallCount("Init"), 1u);
    const auto events = social.events();
    // Asserted rather than expected, because the next line indexes the first element.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "stage_start");
    EXPECT_TRUE(FileHas("analytics/social_app_events.jsonl", R"("event":"stage_start","parameters":{"stage":"1"})"));
    EXPECT_TRUE(FileHas("analytics/attribution.jsonl", R"("call":"startSDK")"));
    EXPECT_FALSE(FileHas("analytics/attribution.jsonl", "sim-dev-key"));
    EXPECT_TRUE(FileHas("analytics/analytics_platform.jsonl", "ad_network")) << "the organic answer tags the user";
    EXPECT_TRUE(FileHas("analytics/analytics_platform.jsonl", "organic"));
}

}  // namespace
