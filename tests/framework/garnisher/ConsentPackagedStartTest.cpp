/*
 * Boots the framework from its packaged configuration, answers the consent panel by pressing its
 * buttons, and checks what reaches the analytics services before and after. Evidence comes from
 * the recorded native calls, the lines in the analytics files and the count of waiting game
 * events. The tests cover acceptance, refusal and a later withdrawal. Launch must come first,
 * since the other helpers use the services it starts, and Press lets the app settle before results
 * are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ScreenDump.h"
#include "framework/garnisher/firebase_sdk/AndroidFirebase.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/consent/IConsentService.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"

namespace {

using Lumora::Firebase::IFirebaseService;
using Lumora::Firebase::Android::AndroidFirebase;
using Lumora::Privacy::ConsentStatus;

// Outgoing data is looked for in two places: the first file records the Firebase calls, the second
// the game events.
constexpr const char* kAnalyticsFile = "analytics/analytics_platform.jsonl";
constexpr const char* kGameAnalyticsFile = "analytics/game_analytics.jsonl";

// The framework as the game starts it, from the packaged configuration, with
// the consent platform's panel waiting for the player.
class ConsentPackagedStartTest : public ConsentTesting::ConsentFrameworkFixture {
protected:
    // The game analytics SDK is initialised only after the framework has booted and settled. A
    // failed ASSERT here leaves Launch but not the calling test.
    void Launch() {
        BootPackaged();
        ASSERT_TRUE(Core::IsInitialized());
        Settle();
        world->GetSystem<Platform::GameAnalyticsSdk>().Initialize();
    }
    // Sends one event down both routes, Firebase and game analytics, so a single call tests both
    // consent gates.
    void LogShopEvent() {
        Lumora::Firebase::FirebaseParameters parameters;
        parameters.TryAdd("item", std::string("burger"));
        // The explicit 32-bit type matters: the accept test later looks for "type":"int" with the
        // value 12 in the file.
        parameters.TryAdd("price", std::int32_t{12});
        Core::GetService<IFirebaseService>()->LogEvent("shop", parameters);
        world->GetSystem<Platform::GameAnalyticsSdk>().NewDesignEvent("shop");
    }
    // The frames and the settling give the press time to take effect, so callers can check results
    // at once. If the button is missing, the screen text is printed.
    void Press(const char* id) {
        ASSERT_TRUE(Engine::ScreenDump::Press(*world, id)) << Engine::ScreenDump::Text(*world);
        world->StepFrames(2);
        Settle(5);
    }
    // The accept button stands for the whole panel: it is shown as long as that button can be
    // found.
    bool PanelShown() { return Engine::ScreenDump::Find(*world, "ConsentDialog/AcceptAll") != nullptr; }
    // Gives one string for each recorded call, in call order, with its arguments joined by ", ". A
    // call with two arguments thus reads String "a", String "b", and comparing the whole vector
    // also checks the number of calls.
    std::vector<std::string> Arguments(const std::string& method) {
        std::vector<std::string> found;
        for (const auto& call : Calls(method)) {
            std::string joined;
            for (const std::string& argument : call.arguments) joined += (joined.empty() ? "" : ", ") + argument;
            found.push_back(joined);
        }
        return found;
    }
};

TEST_F(ConsentPackagedStartTest, NothingLeavesBeforeTheAnswerAndAcceptAllTurnsEverythingOn) {
    Launch();
    EXPECT_TRUE(PanelShown()) << Engine::ScreenDump::Text(*world);
    EXPECT_NE(Engine::ScreenDump::Text(*world).find("ConsentDialog/DenyAll"), std::string::npos);
    LogShopEvent();
    EXPECT_TRUE(Calls("logEvent").empty());
    EXPECT_TRUE(Calls("setConsent").empty());
    EXPECT_TRUE(Calls("setCrashlyticsCollectionEnabled").empty());
    EXPECT_TRUE(Calls("fetchAdvertisingIdInfo").empty()) << "the legal consent is asked first";
    EXPECT_FALSE(FileHas(kAnalyticsFile, "logEvent"));
    EXPECT_TRUE(FileLines(kGameAnalyticsFile).empty());
    // The game event is held back and not lost; the same event is written once consent is given.
    EXPECT_EQ(world->GetSystem<Platform::GameAnalyticsSdk>().waitingEvents(), 1u);
    EXPECT_TRUE(log.Contains("Firebase Consent Status is 'Unknown'. Won't log Firebase events."));

    Press("ConsentDialog/AcceptAll");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Arguments("setConsent"), (std::vector<std::string>{"boolean true"}));
    // Then the attribution SDK starts and its organic answer tags the user,
    // from the attribution service and again from the ad-revenue module.
    EXPECT_EQ(Arguments("setUserProperty"), (std::vector<std::string>{R"(String "allow_personalized_ads", String "true")",
                                                                      R"(String "ad_network", String "organic")",
                                                                      R"(String "ad_network", String "organic")"}));
    // The once-only phone event made before the answer leaves now, once.
    const std::vector<std::string> events = Arguments("logEvent");
    // The exact count is checked because a missing event and a repeated one would both be wrong.
    EXPECT_EQ(std::count(events.begin(), events.end(), R"(String "no_tablet")"), 1);
    EXPECT_EQ(Arguments("setCrashlyticsCollectionEnabled"), (std::vector<std::string>{"boolean true"}));
    EXPECT_FALSE(Calls("fetchAdvertisingIdInfo").empty()) << "then the advertising-identifier consent";
    EXPECT_EQ(FileLines(kGameAnalyticsFile).size(), 1u) << "the waiting game event is written on consent";
    LogShopEvent();
    EXPECT_TRUE(FileHas(kAnalyticsFile, R"("key":"price","type":"int","value":12)"));
    EXPECT_TRUE(FileHas(kAnalyticsFile, R"("call":"setConsent","consent":true)"));

    // The choice is kept: the next launch shows no panel and is granted after the automatic ask.
    Relaunch({Platform::Android::ConsentPlatformSettings::PrefsKey});
    Launch();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Core::GetService<Lumora::Privacy::IConsentService>()->GetConsentStatus(AndroidFirebase::UsercentricsID),
              ConsentStatus::Granted);
    // A single entry means the first launch's call is not counted here, and the stored choice is
    // passed on once.
    EXPECT_EQ(Arguments("setConsent"), (std::vector<std::string>{"boolean true"}));
}

TEST_F(ConsentPackagedStartTest, DenyAllKeepsAnalyticsAndCrashReportsOff) {
    Launch();
    LogShopEvent();
    Press("ConsentDialog/DenyAll");
    // A refusal is sent to the SDK as an explicit false; leaving the call out would not pass.
    EXPECT_EQ(Arguments("setConsent"), (std::vector<std::string>{"boolean false"}));
    EXPECT_EQ(Arguments("setCrashlyticsCollectionEnabled"), (std::vector<std::string>{"boolean false"}));
    // One event was logged before the refusal and this one after it, so the checks below cover
    // both the waiting and the later events.
    LogShopEvent();
    EXPECT_FALSE(FileHas(kAnalyticsFile, "logEvent"));
    EXPECT_TRUE(FileLines(kGameAnalyticsFile).empty()) << "waiting and later game events are dropped";
    EXPECT_EQ(world->GetSystem<Platform::GameAnalyticsSdk>().waitingEvents(), 0u);
}

TEST_F(ConsentPackagedStartTest, TheManagementScreenCanWithdrawTheConsent) {
    Launch();
    Press("ConsentDialog/AcceptAll");
    // The returned task is not awaited. Settle gives the screen time to open before it is
    // searched.
    Core::GetService<Lumora::Privacy::IConsentService>()->OpenConsentManagementAsync().Forget();
    Settle();
    ASSERT_NE(Engine::ScreenDump::Find(*world, "ConsentDialog/Close"), nullptr) << Engine::ScreenDump::Text(*world);
    Press("ConsentDialog/DenyAll");
    // The call log still holds the earlier acceptance, so the full history is expected: true
    // first, then false.
    EXPECT_EQ(Arguments("setConsent"), (std::vector<std::string>{"boolean true", "boolean false"}));
    EXPECT_EQ(Arguments("setCrashlyticsCollectionEnabled"), (std::vector<std::string>{"boolean true", "boolean false"}));
    // Cleared so that logEvent calls made while consent was granted do not count against the check
    // below.
    bridge().ClearCallLog();
    LogShopEvent();
    EXPECT_TRUE(Calls("logEvent").empty());
}

}  // namespace
