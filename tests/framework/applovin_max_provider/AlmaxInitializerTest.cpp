/*
 * Drives the mediation start through EnsureInitialization and compares the SDK calls it leaves
 * behind, in order, with the list each combination of consent and attribution should give. Start
 * builds a new world, SDK and framework, so a test can run it several times and count from zero
 * each time. Consent statuses and the late-attribution flag are static and have to be in place
 * before the first EnsureInitialization call. The scripted SDK reports nothing by itself:
 * RaiseInitialized plays its answer, which separates what happens at the request from what happens
 * at the report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/modules/applovin_max_provider/AlmaxInitializer.h"
#include "tests/framework/applovin_max_provider/MaxTestSupport.h"

namespace MaxTests {
namespace {

using Lumora::Advertisements::AppLovinMAX::AlmaxInitializer;
using Privacy::ConsentStatus;

class AlmaxInitializerTest : public MaxFramework {};

// None registers no consent service at all. UnknownThenGranted begins undecided and is granted by
// an event once two callers are already waiting.
enum class ConsentRow { None, Granted, Denied, Unavailable, UnknownThenGranted };
// StartedLater does register the service, but Initialize leaves it uninitialised until the test
// calls its Start().
enum class AttributionRow { None, Initialized, StartedLater };

// Five consent rows times three attribution rows give 15 set-ups. In each, both gates have to open
// before the single InitializeSdk call, which comes last in the recorded list.
TEST_F(AlmaxInitializerTest, TheGatesSetEverythingBeforeTheOneStartRequest) {
    const std::vector<ConsentRow> consents{ConsentRow::None, ConsentRow::Granted, ConsentRow::Denied, ConsentRow::Unavailable,
                                           ConsentRow::UnknownThenGranted};
    const std::vector<AttributionRow> attributions{AttributionRow::None, AttributionRow::Initialized,
                                                   AttributionRow::StartedLater};
    for (ConsentRow consent : consents) {
        for (AttributionRow attribution : attributions) {
            SCOPED_TRACE("consent row " + std::to_string(static_cast<int>(consent)) + ", attribution row " +
                         std::to_string(static_cast<int>(attribution)));
            // Initialize reads this static flag, so it is set before Start brings the framework
            // up.
            ScriptedAttributionService::startsLater = attribution == AttributionRow::StartedLater;
            const bool consentService = consent != ConsentRow::None;
            const bool waitsForConsent = consent == ConsentRow::UnknownThenGranted;
            // Row None also ends at Granted here, but that value is never stored; the
            // consentService checks keep it out of play.
            const ConsentStatus status = consent == ConsentRow::Denied        ? ConsentStatus::Denied
                                         : consent == ConsentRow::Unavailable ? ConsentStatus::Unavailable
                                         : waitsForConsent                    ? ConsentStatus::Unknown
                                                                              : ConsentStatus::Granted;
            Start({consentService, attribution != AttributionRow::None});
            if (consentService) {
                // The status is looked up when somebody asks for it, so storing it after Start is
                // early enough as long as it precedes EnsureInitialization.
                ScriptedConsentService::statuses[AlmaxInitializer::UsercentricsTemplateId] = status;
                // Audience Network follows the row, but for the late row, which grants it with its event.
                ScriptedConsentService::statuses[AlmaxInitializer::facebookAudienceNetworkTemplateId] =
                    waitsForConsent ? ConsentStatus::Granted : status;
            }
            // Without a consent service the answer counts as not granted, the same as Denied and
            // Unavailable: consent goes out as "false" and do-not-sell as "true".
            const bool granted = consentService && (waitsForConsent || status == ConsentStatus::Granted);

            int starter = 0, queued = 0, later = 0;
            AlmaxInitializer::EnsureInitialization([&] { ++starter; });
            // Both gates must be open already. Granted with no attribution service requests at
            // once; an Unknown status or a late attribution start holds the request back.
            const bool requestedAtOnce = !waitsForConsent && attribution != AttributionRow::StartedLater;
            AlmaxInitializer::EnsureInitialization([&] { ++queued; });
            EXPECT_EQ(starter, requestedAtOnce ? 1 : 0);
            EXPECT_EQ(queued, requestedAtOnce ? 1 : 0) << "after the request a caller runs at once, before it waits";

            if (waitsForConsent) {
                // The same event carries the changes of other services, so the handler has to
                // compare the id before it sets flags.
                Consent()->Change("another-service", ConsentStatus::Granted);
                EXPECT_EQ(sdk->CountOf("SetHasUserConsent"), 0u) << "another service's consent changes nothing";
                Consent()->Change(AlmaxInitializer::UsercentricsTemplateId, ConsentStatus::Granted);
            }
            // Consent has opened by now, so in the row where both gates wait, the user id follows
            // the flags.
            if (attribution == AttributionRow::StartedLater) Attribution()->Start();

            // Built up in the order in which the gates pass. The default node has no verboseLogs
            // entry, and the call is still expected with "true".
            std::vector<Platform::ScriptedMaxSdk::Call> expected{{"SetSdkKey", {"secret-sdk-key-7f3a"}},
                                                                 {"SetVerboseLogging", {"true"}}};
            auto consentCalls = [&] {
                expected.push_back({"SetHasUserConsent", {granted ? "true" : "false"}});
                expected.push_back({"SetDoNotSell", {granted ? "false" : "true"}});
            };
            // A known status is sent before the user id, a late one after an id that was already
            // available. UnknownThenGranted with Initialized gives key, logging, user id, both
            // flags, then InitializeSdk.
            if (!waitsForConsent) consentCalls();
            if (attribution == AttributionRow::Initialized) expected.push_back({"SetUserId", {"device-42"}});
            if (waitsForConsent) consentCalls();
            if (attribution == AttributionRow::StartedLater) expected.push_back({"SetUserId", {"device-42"}});
            expected.push_back({"InitializeSdk", {}});
            EXPECT_EQ(sdk->Calls(), expected);
            // Holds for the waiting rows too: the starter runs when the last gate opens and the
            // request goes out.
            EXPECT_EQ(starter, 1);
            EXPECT_EQ(queued, requestedAtOnce ? 1 : 0) << "a caller queued while waiting runs when the SDK reports";

            sdk->RaiseInitialized();
            // A starter must tolerate two runs, one at the request and one at the report. The
            // second caller runs once in total: at once if the request was already out, otherwise
            // here.
            EXPECT_EQ(starter, 2) << "the starter's callback runs again when the SDK reports";
            EXPECT_EQ(queued, 1);
            AlmaxInitializer::EnsureInitialization([&] { ++later; });
            EXPECT_EQ(later, 1);
            EXPECT_EQ(sdk->CountOf("InitializeSdk"), 1u);

            // Denied, Unavailable and missing consent leave Audience Network untouched instead of
            // sending it a refusal.
            EXPECT_EQ(JavaCalls("setDataProcessingOptions"), granted ? 1u : 0u);
            if (waitsForConsent) {
                // The consent handler stays: each update sets the flags, and Audience Network, again.
                Consent()->Change(AlmaxInitializer::UsercentricsTemplateId, ConsentStatus::Granted);
                // One call from the start and one from this update. InitializeSdk stays at one, so
                // repeating the flags does not repeat the start.
                EXPECT_EQ(JavaCalls("setDataProcessingOptions"), 2u);
                EXPECT_EQ(sdk->CountOf("SetHasUserConsent"), 2u);
                EXPECT_EQ(sdk->CountOf("InitializeSdk"), 1u);
            }
            const std::vector<std::string> keyLines = Lines("[AlmaxInitializer] Initializing with key : ");
            ASSERT_EQ(keyLines.size(), 1u);
            // Only the last four of the key's 19 characters may appear, followed by the sentence's
            // full stop.
            EXPECT_NE(keyLines[0].find("7f3a."), std::string::npos) << keyLines[0];
            EXPECT_EQ(Count("secret-sdk-key"), 0u) << "the key never shows whole";
        }
    }
}

// Start has to come first, because it creates the Java bridge in which the Audience Network class
// is then replaced.
TEST_F(AlmaxInitializerTest, AudienceNetworkMissingFromTheBuildWarnsAfterTheFlagsAreSet) {
    Start({true, false});
    ScriptedConsentService::statuses[AlmaxInitializer::UsercentricsTemplateId] = ConsentStatus::Granted;
    ScriptedConsentService::statuses[AlmaxInitializer::facebookAudienceNetworkTemplateId] = ConsentStatus::Granted;
    // A bridge without the Audience Network class.
    world->GetSystem<Platform::Java::JavaBridge>().RegisterClass("com.facebook.ads.AdSettings",
                                                                 std::make_shared<Platform::Java::JavaClassStandIn>());
    bool ran = false;
    AlmaxInitializer::EnsureInitialization([&] { ran = true; });
    // The missing class costs a warning, not the start: the callback still runs and the consent
    // flag is still sent.
    EXPECT_TRUE(ran);
    EXPECT_EQ(Count("Audience Network data processing options not set"), 1u);
    EXPECT_EQ(sdk->CountOf("SetHasUserConsent"), 1u);
    EXPECT_EQ(world->GetSystem<Platform::Java::JavaBridge>().LiveHandles(), 0) << "the class handles are released";
}

TEST_F(AlmaxInitializerTest, EachSetUpStartsAfreshAndOpensTheDebuggerWhenConfigured) {
    Start({});
    // An empty callback is accepted, for callers that only want the start to happen.
    AlmaxInitializer::EnsureInitialization({});
    // Complete here means that the request went out; the SDK has not reported yet.
    EXPECT_TRUE(AlmaxInitializer::InitializationComplete());
    Start({}, "", R"({"appLovinId":"k","showMediationDebugOnStart":true,"verboseLogs":false})");
    EXPECT_FALSE(AlmaxInitializer::InitializationComplete()) << "the state lives for one framework set-up";
    AlmaxInitializer::EnsureInitialization({});
    // Index 1 follows SetSdkKey, and an explicit false in the node turns logging off.
    EXPECT_EQ(sdk->Calls().at(1), (Platform::ScriptedMaxSdk::Call{"SetVerboseLogging", {"false"}}));
    // The debugger waits for the SDK's report; the request alone does not open it.
    EXPECT_EQ(sdk->CountOf("ShowMediationDebugger"), 0u);
    sdk->RaiseInitialized();
    EXPECT_EQ(sdk->CountOf("ShowMediationDebugger"), 1u);
    EXPECT_EQ(Count("Initializing with key : *."), 1u) << "a key too short to keep a part hidden is masked whole";
    EXPECT_EQ(Count("[AlmaxInitializer] SDK Initialized"), 1u);
}

}  // namespace
}  // namespace MaxTests
