#include "platform/sdk/SocialSdk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"

namespace Platform {
namespace {

TEST(SocialSdk, AppEventsAreKeptAndAppendedWithTheirParameters) {
    Engine::Testing::TestWorld world;
    auto& sdk = world.GetSystem<SocialSdk>();
    sdk.LogAppEvent("rv_rv_video");
    sdk.LogAppEvent("stage_start", {{"stage", "2"}, {"level", "7"}});
    ASSERT_EQ(sdk.events().size(), 2u);
    EXPECT_EQ(sdk.events()[1].parameters.at("level"), "7");

    std::vector<nlohmann::json> lines;
    std::ifstream in(sdk.LogFile());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "rv_rv_video");
    EXPECT_FALSE(lines[0].contains("parameters"));
    EXPECT_EQ(lines[1]["parameters"]["stage"], "2");
    EXPECT_FALSE(lines[1]["time"].get<std::string>().empty());
}

}  // namespace
}  // namespace Platform
