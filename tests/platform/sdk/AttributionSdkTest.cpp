/*
 * Checks how the attribution SDK records its calls, answers its start, keeps its device id and
 * reads callback text. Calls are kept in memory with a mark that tells whether they were sent, and
 * the sent ones are also written to a log file as one JSON object per line. The answer to a start
 * comes from a later frame of the world, so the tests step frames before they look at the
 * listener.
 */
#include "platform/sdk/AttributionSdk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "platform/sdk/AttributionSdkSettings.h"

namespace Platform {
namespace {

// The app-open callbacks do nothing, so just the conversion answers are counted.
struct RecordingConversionListener final : IConversionDataListener {
    std::vector<std::string> successes;
    std::vector<std::string> failures;
    void onConversionDataSuccess(const std::string& data) override { successes.push_back(data); }
    void onConversionDataFail(const std::string& error) override { failures.push_back(error); }
    void onAppOpenAttribution(const std::string&) override {}
    void onAppOpenAttributionFailure(const std::string&) override {}
};

// A line that is not complete JSON makes parse throw and fails the test. If there is no file, the
// loop does not run and the result is empty.
std::vector<nlohmann::json> AttributionLines(const AttributionSdk& sdk) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(sdk.LogFile());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Tells apart the calls kept in memory from those that reach the log file.
TEST(AttributionSdk, NothingIsWrittenBeforeTheStartAndEverySendAfterIt) {
    Engine::Testing::TestWorld world;
    auto& sdk = world.GetSystem<AttributionSdk>();
    RecordingConversionListener listener;
    sdk.initSDK("secret-key", "com.example", &listener);
    sdk.sendEvent("early", {{"a", "1"}});
    EXPECT_TRUE(AttributionLines(sdk).empty());
    sdk.startSDK();
    sdk.logAdRevenue({"netA", 3, "USD", 0.25}, {{"placement", "p"}});
    sdk.startSDK();

    const auto calls = sdk.calls();
    // In order: init, the early event, the start, the ad revenue and the second start. Of these,
    // the first start and the revenue are written, which gives the two lines below.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_FALSE(calls[1].sent) << "a send before the start stays in memory";
    EXPECT_TRUE(calls[2].sent);
    EXPECT_FALSE(calls[4].sent) << "a second start is no start";
    const auto lines = AttributionLines(sdk);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "startSDK");
    EXPECT_EQ(lines[1]["arguments"]["mediationNetwork"], 3);
    // The key was passed to initSDK and must not show up anywhere in the written log.
    for (const auto& line : lines) EXPECT_EQ(line.dump().find("secret-key"), std::string::npos);
}

TEST(AttributionSdk, TheStartIsAnsweredOneFrameLaterAsTheSettingsSay) {
    using Answer = AttributionSdkSettings::Answer;
    // A malformed answer still arrives through the success callback, since it is the text that is
    // broken and not the request. Silent calls neither callback.
    const struct {
        Answer answer;
        std::size_t successes;
        std::size_t failures;
    } cases[] = {{Answer::Organic, 1, 0}, {Answer::NonOrganic, 1, 0}, {Answer::Failure, 0, 1},
                 {Answer::Malformed, 1, 0}, {Answer::Silent, 0, 0}};
    for (const auto& c : cases) {
        Engine::Testing::TestWorld world;
        // The answer is chosen before the SDK is started in that world.
        world.GetSystem<AttributionSdkSettings>().answer = c.answer;
        auto& sdk = world.GetSystem<AttributionSdk>();
        RecordingConversionListener listener;
        sdk.initSDK("k", "app", &listener);
        sdk.startSDK();
        // Nothing is answered inside startSDK itself, so the caller can finish its own setup
        // first.
        EXPECT_TRUE(listener.successes.empty());
        world.StepFrame();
        EXPECT_EQ(listener.successes.size(), c.successes);
        EXPECT_EQ(listener.failures.size(), c.failures);
        world.StepFrames(3);
        EXPECT_EQ(listener.successes.size() + listener.failures.size(), c.successes + c.failures) << "answered once";
    }
}

TEST(AttributionSdk, TheDeviceIdIsMadeOnceAndKeptInThePrefs) {
    Engine::Testing::TestWorld world;
    const std::string id = world.GetSystem<AttributionSdk>().getAppsFlyerId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(world.prefs().GetString(AttributionSdk::DeviceIdPrefsKey), id);
    Engine::Testing::TestWorld next;
    // The second world starts with the stored id and has to return it rather than make a new one.
    next.prefs().SetString(AttributionSdk::DeviceIdPrefsKey, id);
    EXPECT_EQ(next.GetSystem<AttributionSdk>().getAppsFlyerId(), id);
}

TEST(AttributionSdk, CallbackTextBecomesAnOrderedDictionary) {
    const AttributionDictionary data = AttributionSdk::CallbackStringToDictionary(
        R"({"zeta":"z","af_status":"Organic","is_first_launch":true,"cost":1.5,"clicks":3,"none":null,"nested":{"a":1}})");
    std::vector<std::string> keys;
    for (const auto& [key, value] : data) keys.push_back(key);
    // The keys keep the order of the text: "zeta" stays first, although sorting would put it last.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "af_status", "is_first_launch", "cost", "clicks", "none", "nested"}));
    EXPECT_EQ(AttributionDictionary::Text(*data.Find("is_first_launch")), "true");
    EXPECT_EQ(std::get<std::int64_t>(*data.Find("clicks")), 3);
    // JSON null keeps its key and is held as an empty value, so Find still returns an entry for
    // it.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*data.Find("none")));
    EXPECT_EQ(AttributionDictionary::Text(*data.Find("nested")), R"({"a":1})");
    // Empty text and a cut-off object do not parse. The array and the string are valid JSON but no
    // objects, and they are refused with the same exception.
    for (const char* malformed : {"", "{\"af_status\":", "[1,2]", "\"text\""})
        EXPECT_THROW(AttributionSdk::CallbackStringToDictionary(malformed), std::invalid_argument) << malformed;
}

}  // namespace
}  // namespace Platform
