/*
 * Steps a test world frame by frame and checks the SDK's state, its recorded events and calls, and
 * the log file it writes. One test follows initialization and event logging, the other sends
 * requests under each answer mode of the settings. Results are expected only after StepFrame, so
 * every check depends on how many frames have run before it.
 */
#include "platform/sdk/SocialSdk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "platform/sdk/SocialSdkSettings.h"

namespace Platform {
namespace {

// Each line has to be a whole JSON document, since parse throws on a malformed or empty one and so
// fails the test. A file that cannot be opened gives an empty vector, so check the size before
// indexing.
std::vector<nlohmann::json> SocialLines(const SocialSdk& sdk) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(sdk.LogFile());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The callback keeps a reference to the counter, which therefore has to live until the last frame
// that can run it.
void InitSocialSdk(Engine::Testing::TestWorld& world, int& completions) {
    SocialSdk::InitOptions options;
    options.appId = "secret-app-id";
    options.clientToken = "secret-token";
    options.onInitComplete = [&completions] { ++completions; };
    world.GetSystem<SocialSdk>().Init(std::move(options));
}

TEST(SocialSdk, InitCompletesTwoFramesLaterAndEventsBeforeItAreRefused) {
    Engine::Testing::TestWorld world;
    Engine::Testing::LogCapture log;
    auto& sdk = world.GetSystem<SocialSdk>();
    int completions = 0;
    InitSocialSdk(world, completions);
    InitSocialSdk(world, completions);
    sdk.LogAppEvent("too_early");
    EXPECT_TRUE(log.Contains("Social SDK: LogAppEvent before Init completed is ignored"));
    world.StepFrame();
    EXPECT_FALSE(sdk.IsInitialized());
    world.StepFrame();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(completions, 1) << "a second Init while pending completes nothing more";

    sdk.LogAppEvent("rv_rv_video");
    sdk.LogAppEvent("stage_start", std::nullopt, {{"stage", std::string("2")}, {"level", std::int64_t{7}}});
    sdk.LogAppEvent("fb_mobile_spent_credits", 15.0f);
    sdk.SetAutoLogAppEventsEnabled(true);
    const auto events = sdk.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::get<std::int64_t>(events[1].parameters.at("level")), 7);

    const auto lines = SocialLines(sdk);
    // Three accepted events plus the setter call make four; neither the two Init calls nor the
    // refused event may add a line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "rv_rv_video");
    EXPECT_FALSE(lines[0].contains("parameters"));
    EXPECT_EQ(lines[1]["parameters"]["stage"], "2");
    EXPECT_EQ(lines[1]["parameters"]["level"], 7);
    EXPECT_EQ(lines[2]["valueToSum"], 15.0);
    EXPECT_EQ(lines[3]["call"], "SetAutoLogAppEventsEnabled");
    EXPECT_FALSE(lines[0]["time"].get<std::string>().empty());
    // Both values given to Init contain "secret", so one search detects either of them in a call's
    // recorded arguments.
    for (const auto& call : sdk.calls()) EXPECT_EQ(call.arguments.find("secret"), std::string::npos);
}

TEST(SocialSdk, RequestsAreAnsweredNextFrameAsTheSettingsSay) {
    using Answer = SocialSdkSettings::Answer;
    // A new world per mode keeps the login state of one round out of the next.
    for (Answer mode : {Answer::Success, Answer::Error, Answer::Cancelled}) {
        Engine::Testing::TestWorld world;
        world.GetSystem<SocialSdkSettings>().answer = mode;
        auto& sdk = world.GetSystem<SocialSdk>();
        std::optional<SocialSdkAnswer> login;
        std::optional<SocialSdkAnswer> share;
        sdk.LogInWithReadPermissions({"email"}, [&](const SocialSdkAnswer& a) { login = a; });
        sdk.ShareLink("https://example.com", "", "", [&](const SocialSdkAnswer& a) { share = a; });
        EXPECT_FALSE(login);
        world.StepFrame();
        ASSERT_TRUE(login && share);
        EXPECT_EQ(sdk.IsLoggedIn(), mode == Answer::Success);
        // Compares two booleans, so both directions are checked: under Cancelled the token, post
        // id and error must all be empty and only the cancelled flag set.
        EXPECT_EQ(login->accessToken.empty(), mode != Answer::Success);
        EXPECT_EQ(share->postId.empty(), mode != Answer::Success);
        EXPECT_EQ(login->error.empty(), mode != Answer::Error);
        EXPECT_EQ(login->cancelled, mode == Answer::Cancelled);
    }
}

}  // namespace
}  // namespace Platform
