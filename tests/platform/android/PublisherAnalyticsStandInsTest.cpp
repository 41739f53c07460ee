#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "platform/android/AnalyticsStandIn.h"
#include "platform/android/BundleStandIn.h"
#include "platform/android/CrashReportsStandIn.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {
namespace {

using Java::JavaValue;

// A file that does not exist gives an empty result, which is how a test shows that nothing was
// written. A line that is not valid JSON makes parse throw and fails the test.
std::vector<nlohmann::json> StandInLines(const Engine::World& world, const char* relative) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(world.paths().PersistentDataPath() / relative);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class PublisherAnalyticsStandInsTest : public ::testing::Test {
protected:
    PublisherAnalyticsStandInsTest() { RegisterStandIns(bridge); }
    Engine::Testing::TestWorld world;
    // Must follow the world, since members are initialised in order of declaration; the
    // constructor body then finds the bridge ready.
    Java::JavaBridge& bridge = world.GetSystem<Java::JavaBridge>();
};

TEST_F(PublisherAnalyticsStandInsTest, AnalyticsWithholdsEventsUntilConsentAndWritesTypedBundles) {
    bridge.CallStatic(AnalyticsStandIn::JavaName, "logEvent", {JavaValue("early")});
    bridge.CallStatic(AnalyticsStandIn::JavaName, "setUserProperty", {JavaValue("p"), JavaValue("v")});
    EXPECT_TRUE(StandInLines(world, AnalyticsStandIn::LogName).empty());
    bridge.CallStatic(AnalyticsStandIn::JavaName, "setConsent", {JavaValue(true)});
    Java::JavaObject bundle = bridge.New(BundleInstance::JavaName);
    bridge.Call(bundle, "putInt", {JavaValue("i"), JavaValue(std::int32_t{7})});
    // A null string is kept as an entry of type "null", not dropped.
    bridge.Call(bundle, "putString", {JavaValue("n"), JavaValue(nullptr)});
    bridge.CallStatic(AnalyticsStandIn::JavaName, "logEvent", {JavaValue("shop"), JavaValue(bundle)});
    bridge.CallStatic(AnalyticsStandIn::JavaName, "setConsent", {JavaValue(false)});
    bridge.CallStatic(AnalyticsStandIn::JavaName, "logEvent", {JavaValue("late")});
    bundle.Release();

    const auto lines = StandInLines(world, AnalyticsStandIn::LogName);
    // Six analytics calls leave three lines. The early event and property are discarded, not
    // queued, because the first line is the consent itself.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "setConsent");
    EXPECT_EQ(lines[1]["name"], "shop");
    EXPECT_EQ(lines[1]["parameters"][0], nlohmann::json({{"key", "i"}, {"type", "int"}, {"value", 7}}));
    EXPECT_EQ(lines[1]["parameters"][1]["type"], "null");
    EXPECT_EQ(lines[2], nlohmann::json({{"call", "setConsent"}, {"consent", false}}));
    // Holds only because the bundle's handle was released above.
    EXPECT_EQ(bridge.LiveHandles(), 0);
}

TEST_F(PublisherAnalyticsStandInsTest, CrashReportsRecordOnlyWhileCollecting) {
    const auto call = [&](const char* method, std::vector<JavaValue> arguments) {
        bridge.CallStatic(CrashReportsStandIn::JavaName, method, arguments);
    };
    call("logMessage", {JavaValue("before")});
    call("setCrashlyticsCollectionEnabled", {JavaValue(true)});
    // Passed as a float, and the type must survive into the record.
    call("setCustomKey", {JavaValue("k"), JavaValue(1.5f)});
    call("setCrashlyticsCollectionEnabled", {JavaValue(false)});
    call("logMessage", {JavaValue("after")});
    const auto lines = StandInLines(world, CrashReportsStandIn::LogName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["enabled"], true);
    EXPECT_EQ(lines[1]["type"], "float");
    EXPECT_EQ(lines[2]["enabled"], false);
}

}  // namespace
}  // namespace Platform::Android
