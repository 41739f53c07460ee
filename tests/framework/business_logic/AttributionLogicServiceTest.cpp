/*
 * Checks the version summary that is handed to the attribution SDK as additional data at boot.
 * Each test writes a module list to disk, boots the framework over it and reads the recorded SDK
 * call back as JSON text. The list has to exist before the boot, because the summary is sent
 * during it.
 */
#include "framework/modules/business_logic/AttributionLogicService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/modules/foundation/CoreModuleInfo.h"
#include "tests/support/PublisherSdkFixture.h"

namespace {

using Lumora::BusinessLogic::AttributionLogicService;

// The framework over a module list of the test's own.
class AttributionLogicServiceTest : public SdkTesting::PublisherSdkFixture {
protected:
    // Builds the JSON by hand without escaping, so ids and versions must not contain quotes or
    // backslashes. A size above 1 means that something follows the opening bracket, hence the
    // comma.
    void BootWithModules(const std::vector<std::pair<std::string, std::string>>& modules) {
        std::string list = "[";
        for (const auto& [id, version] : modules)
            list += std::string(list.size() > 1 ? "," : "") + R"({"id":")" + id + R"(","version":")" + version +
                    R"(","displayName":")" + id + "\"}";
        list += "]";
        std::filesystem::create_directories(root / "Core");
        std::ofstream(root / "Core/CoreModuleVersions.json") << list;
        BootSdks();
    }
    // Expects a single call per boot. If there was none, it returns an empty string, so the
    // caller's comparison fails instead of reading past the list.
    std::string AdditionalData() {
        std::vector<std::string> found;
        for (const auto& call : attribution().calls())
            if (call.method == "setAdditionalData") found.push_back(call.arguments["customData"].dump());
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? std::string() : found.front();
    }
};

TEST_F(AttributionLogicServiceTest, TheModuleVersionsReachTheAttributionSdk) {
    // The cases pin the parsing: "6.0/beta" is cut to 6.0 and "01.2" becomes 1.2. When ironsource
    // is listed beside applovin_max, its version fills "ads" and the suffix turns from AL to IS. A
    // missing facade gives "-", other missing modules an empty string.
    const struct {
        std::vector<std::pair<std::string, std::string>> modules;
        const char* data;
    } cases[] = {
        {{{"applovin_max", "2.1"}, {"appsflyer_sdk", "6.0/beta"}, {"orvex_facade", "1.0"}},
         R"({"ads":"2.1","af":"6.0","orvex":"1.0 AL"})"},
        {{{"applovin_max", "2.1"}, {"appsflyer_sdk", "01.2"}}, R"({"ads":"2.1","af":"1.2","orvex":"- AL"})"},
        {{{"applovin_max", "2.1"}, {"ironsource", "7.3.1"}, {"orvex_facade", "1.0"}},
         R"({"ads":"7.3.1","af":"","orvex":"1.0 IS"})"},
        {{}, R"({"ads":"","af":"","orvex":"- AL"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        BootWithModules(c.modules);
        EXPECT_EQ(AdditionalData(), c.data);
        EXPECT_TRUE(log.Contains("AttributionLogicService :: SendAdditionalData"));
        EXPECT_TRUE(log.Contains("AttributionLogicService :: SendAdditionalData :: orvex :: "));
        // The next case needs a fresh launch and an empty log, or its checks could pass on this
        // one's lines.
        Relaunch({});
        log.Clear();
    }
}

TEST_F(AttributionLogicServiceTest, AnUnreadableVersionIsLoggedWithItsError) {
    BootWithModules({{"appsflyer_sdk", "six"}});
    EXPECT_TRUE(log.Contains("AttributionLogicService :: SendAdditionalData :: Error while sending AppsFlyer Additional "
                             "Metadata.\n"));
    // "six" is no version, and the whole call is dropped rather than sent with a gap.
    EXPECT_EQ(attribution().CallCount("setAdditionalData"), 0u);
}

}  // namespace
