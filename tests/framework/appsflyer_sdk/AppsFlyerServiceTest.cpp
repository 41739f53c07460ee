#include "framework/modules/appsflyer_sdk/AppsFlyerService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/appsflyer_sdk/AppsFlyerListener.h"
#include "platform/sdk/AttributionSdkSettings.h"
#include "tests/support/PublisherSdkFixture.h"

namespace {

using Lumora::Attribution::AdRevenueMediation;
using Lumora::Attribution::ConversionStatus;
using Lumora::Attribution::IAttributionService;
using Lumora::Attribution::AppsFlyer::AppsFlyerListener;
using SdkTesting::ConsentStatus;
using SdkTesting::ConsentType;

// Collects what the service raises in plain members, so a test can compare events after the fact.
class AppsFlyerServiceTest : public SdkTesting::PublisherSdkFixture {
protected:
    void BootAttribution(const std::string& appsFlyer = R"({"devKey":"dev-1"})") {
        // The node is pasted in as raw JSON, so it has to be a complete object.
        BootSdks(R"("appsFlyer":)" + appsFlyer);
        service = Core::GetService<IAttributionService>();
        // A fatal assertion in a helper leaves just the helper. The subscriptions below are then
        // not made, and the calling test continues.
        ASSERT_NE(service, nullptr);
        // The subscriptions are held in members, and a second boot replaces them with those of the
        // new service.
        received = service->ConversionDataReceived().Subscribe([this](const IAttributionService::ConversionMap& data) {
            receivedMaps.push_back(data);
        });
        failed = service->ConversionDataFailed().Subscribe([this](const std::string& error) { failures.push_back(error); });
        started = service->AttributionProviderStarted().Subscribe([this] { ++starts; });
    }
    // Looked up by object name at each call, so it gives the listener of the current world.
    // Calling its methods takes the path an SDK callback takes.
    AppsFlyerListener& Listener() {
        Engine::GameObject* object = world->Find(AppsFlyerListener::ObjectName);
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<AppsFlyerListener>();
    }
    // Gives each call's arguments as compact JSON text in call order, so expectations are written
    // without spaces: {"debug":false}.
    std::vector<std::string> Arguments(const std::string& method) {
        std::vector<std::string> found;
        for (const auto& call : attribution().calls())
            if (call.method == method) found.push_back(call.arguments.dump());
        return found;
    }
    // Reads the Java call log, whose arguments carry their type. One entry therefore looks like:
    // String "ad_network" = String "netA".
    std::vector<std::string> UserProperties() {
        std::vector<std::string> found;
        for (const auto& call : Calls("setUserProperty")) found.push_back(call.arguments.at(0) + " = " + call.arguments.at(1));
        return found;
    }

    std::shared_ptr<IAttributionService> service;
    std::vector<IAttributionService::ConversionMap> receivedMaps;
    std::vector<std::string> failures;
    int starts = 0;
    Engine::Subscription received, failed, started;
};

// What opens the start is that both questions were asked, not how the advertising one was
// answered: Denied and Unavailable start the SDK as Granted does.
TEST_F(AppsFlyerServiceTest, TheSdkIsSetUpAtOnceAndStartsOnceBothConsentsWereAsked) {
    const struct {
        ConsentStatus advertisingId;
        bool unavailableWarning;
    } cases[] = {{ConsentStatus::Granted, false}, {ConsentStatus::Denied, false}, {ConsentStatus::Unavailable, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Lumora::Privacy::ToString(c.advertisingId));
        BootAttribution();
        const std::vector<std::string> calls = SdkCalls();
        // At least three, since the call list may go on; the check that follows covers the first
        // three and their order.
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
                  (std::vector<std::string>{"initSDK", "setIsDebug", "enableTCFDataCollection"}));
        EXPECT_EQ(attribution().CallCount("startSDK"), 0u);
        EXPECT_EQ(attribution().calls()[0].arguments["devKey"], "dev-1");
        EXPECT_EQ(attribution().calls()[0].arguments["appId"], "com.restaurant.idle");
        EXPECT_EQ(Arguments("setIsDebug"), (std::vector<std::string>{R"({"debug":false})"}));
        EXPECT_EQ(Arguments("enableTCFDataCollection"), (std::vector<std::string>{R"({"enabled":true})"}));

        // Sets the answer in advance; nothing is decided until Ask puts the question below.
        AdvertisingIdWillBe(c.advertisingId);
        AnswerLegal(ConsentStatus::Granted);
        EXPECT_EQ(attribution().CallCount("startSDK"), 0u) << "the advertising identifier was not asked yet";
        Ask(ConsentType::AdvertisingIdentifier);
        EXPECT_EQ(attribution().CallCount("startSDK"), 1u);
        EXPECT_TRUE(service->IsAttributionProviderStarted());
        // Unavailable adds a warning but does not hold the start back.
        EXPECT_EQ(log.Contains("Advertising ID Consent Status Unavailable. Check Consent Service configuration AppsFlyer"),
                  c.unavailableWarning);
        // Three more occasions to start: a changed legal answer, a repeated question and a direct
        // request. Neither the SDK call nor the started event may repeat.
        AnswerLegal(ConsentStatus::Denied);
        Ask(ConsentType::AdvertisingIdentifier);
        service->StartAttributionProvider();
        EXPECT_EQ(attribution().CallCount("startSDK"), 1u) << "later consent changes start nothing";
        EXPECT_EQ(starts, 1);
        // The id comes from the SDK itself, so clients see the same value as the SDK reports.
        EXPECT_EQ(service->UniqueDeviceId(), attribution().getAppsFlyerId());

        Relaunch({});
        // The log and the counter outlast the relaunch. A leftover warning or start would fail, or
        // wrongly pass, the next row.
        log.Clear();
        starts = 0;
    }
}

// Repeated attempts to start while consent is open must not pile up handlers, and the one handler
// has to go once the start has happened.
TEST_F(AppsFlyerServiceTest, AStartWaitingForConsentSubscribesOnce) {
    BootAttribution(R"({"devKey":"d","startRequiresCustomUserId":true})");
    auto consent = Core::GetService<Lumora::Privacy::IConsentService>();
    // Other modules may listen to the same event, so the test compares with this count and not
    // with zero.
    const std::size_t before = consent->ConsentChanged().Count();
    // Each call supplies the required id and finds consent still open. Three attempts add one
    // subscription.
    for (int i = 0; i < 3; ++i) service->SetCustomUserId("u1");
    EXPECT_EQ(consent->ConsentChanged().Count(), before + 1);
    AnswerBoth(ConsentStatus::Granted);
    EXPECT_EQ(attribution().CallCount("startSDK"), 1u);
    // The waiting handler is gone after the start, which brings the count back to where it was.
    EXPECT_EQ(consent->ConsentChanged().Count(), before);
}

// A custom id wins over the analytics app instance id. When the node requires a custom id and none
// comes, the start itself is held back.
TEST_F(AppsFlyerServiceTest, TheCustomerUserIdIsTheCustomIdOrElseTheAppInstanceId) {
    const struct {
        const char* node;
        std::optional<std::string> appInstanceId;
        std::optional<std::string> customId;
        // The expected argument texts of setCustomerUserId; an empty list means that the call is
        // not made at all.
        std::vector<std::string> customerIds;
        // Counted after both consent answers, so 0 means the start is still waiting for a custom
        // id.
        std::size_t startsAtInitialisation;
    } cases[] = {
        {R"({"startRequiresCustomUserId":true})", "inst-1", std::nullopt, {}, 0},
        {R"({"startRequiresCustomUserId":true})", "inst-1", "u1", {R"({"customerUserId":"u1"})"}, 1},
        {R"({})", "inst-1", std::nullopt, {R"({"customerUserId":"inst-1"})"}, 1},
        {R"({})", "", std::nullopt, {}, 1},
        {R"({})", std::nullopt, std::nullopt, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + c.appInstanceId.value_or("(none)"));
        // The custom id, when any, comes before the advertising identifier is answered.
        BootAttribution(c.node);
        // Set before the consents are answered, because the last answer triggers the start that
        // uses it.
        Core::GetService<Lumora::Firebase::IFirebaseService>()->SetAppInstanceId(c.appInstanceId);
        AnswerLegal(ConsentStatus::Granted);
        if (c.customId) service->SetCustomUserId(*c.customId);
        AdvertisingIdWillBe(ConsentStatus::Granted);
        Ask(ConsentType::AdvertisingIdentifier);
        // An absent or empty instance id gives no customer id but does not stop the start. With
        // "inst-1" and "u1" the SDK gets u1 alone; with the id required and missing it gets
        // neither an id nor a start.
        EXPECT_EQ(attribution().CallCount("startSDK"), c.startsAtInitialisation);
        EXPECT_EQ(Arguments("setCustomerUserId"), c.customerIds);
        Relaunch({});
    }
}

// Validation warns about a bad id, but only an empty one is kept from the SDK.
TEST_F(AppsFlyerServiceTest, TheInviteLinkIdIsRegisteredAtStartAndValidated) {
    const struct {
        const char* oneLinkId;
        // Null means no warning is expected.
        const char* warning;
        std::size_t registered;
    } cases[] = {
        {"abcd", nullptr, 1},
        {"", "AppsFlyerConfigNode :: IsValid :: one link ID is empty.", 0},
        {"abc", "AppsFlyerConfigNode :: IsValid :: one link ID didn't contain the correct format, and should have 4 characters.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oneLinkId);
        BootAttribution(std::string(R"({"userInviteAttribution":true,"oneLinkId":")") + c.oneLinkId + "\"}");
        // For a good id the search falls back to the phrase both warnings share, so either of them
        // would fail the row.
        EXPECT_EQ(log.Contains(c.warning ? c.warning : "one link ID"), c.warning != nullptr);
        AnswerBoth(ConsentStatus::Granted);
        // "abc" has three characters where four are wanted: it is warned about and registered all
        // the same.
        EXPECT_EQ(attribution().CallCount("setAppInviteOneLinkID"), c.registered);
        // With nothing registered the argument list is empty, so its first entry is read just in
        // this branch.
        if (c.registered) {
            EXPECT_EQ(Arguments("setAppInviteOneLinkID")[0], std::string(R"({"oneLinkId":")") + c.oneLinkId + "\"}");
        }
        Relaunch({});
        log.Clear();
    }
}

// Restarts the framework inside the same world, unlike Relaunch in the table tests, so objects in
// that world can outlive the service that made them.
TEST_F(AppsFlyerServiceTest, AFrameworkRestartReusesTheListenerAndStartsNothingAgain) {
    BootAttribution();
    AnswerBoth(ConsentStatus::Granted);
    world->StepFrame();  // the stand-in's organic answer
    ASSERT_EQ(service->ConversionDataStatus(), ConversionStatus::Received);
    // The address is kept to show after the restart that it is the same object and not an equal
    // new one.
    AppsFlyerListener* listener = &Listener();

    Core::Deinitialize();
    // Lets the shutdown finish before the framework is initialised again.
    Settle();
    Core::Initialize();
    Settle();
    ASSERT_TRUE(Core::IsInitialized());
    // Fetched anew, since the fixture's member still points to the service from before the
    // restart.
    auto restarted = Core::GetService<IAttributionService>();
    EXPECT_EQ(&Listener(), listener);
    EXPECT_EQ(world->FindObjectsOfType<AppsFlyerListener>(true).size(), 1u);
    EXPECT_EQ(attribution().CallCount("initSDK"), 2u) << "set up at every initialisation";
    // Set-up is repeated on a restart, the start is not.
    EXPECT_EQ(attribution().CallCount("startSDK"), 1u);
    // The restarted service already holds the organic answer that arrived before the restart.
    ASSERT_TRUE(restarted->ConversionData());
    EXPECT_EQ(Platform::AttributionDictionary::Text(*restarted->ConversionData()->Find("af_status")), "Organic");
}

// Feeds answers to the listener and checks the whole chain: the stored status, the raised event
// and the analytics properties. An answer that cannot be parsed fails the status only when no good
// one came before.
TEST_F(AppsFlyerServiceTest, ConversionDataTagsTheAnalyticsUser) {
    const std::string good = R"({"af_status":"Non-organic","media_source":"netA","campaign":"c1"})";
    const struct {
        std::vector<std::string> answers;  // "!" + text: a failure
        // In call order with repeats kept, because more than one handler tags the user from the
        // same answer.
        std::vector<std::string> properties;
        ConversionStatus status;
        // How many maps the received event delivered. A broken answer after a good one leaves this
        // at 1.
        std::size_t received;
        std::vector<std::string> failures;
        bool parseWarning;
    } cases[] = {
        // The ad-revenue module's tracker tags the user again from the raised event.
        {{good}, {"String \"ad_network\" = String \"netA\"", "String \"campaign\" = String \"c1\"", "String \"ad_network\" = String \"netA\"", "String \"campaign\" = String \"c1\""}, ConversionStatus::Received, 1, {}, false},
        {{R"({"af_status":"Organic"})"}, {"String \"ad_network\" = String \"organic\"", "String \"ad_network\" = String \"organic\""}, ConversionStatus::Received, 1, {}, false},
        {{R"({"af_status":"Non-organic","media_source":""})"}, {"String \"ad_network\" = String \"organic\"", "String \"ad_network\" = String \"organic\""}, ConversionStatus::Received, 1, {}, false},
        {{R"({"af_status":""})"}, {"String \"ad_network\" = String \"organic\""}, ConversionStatus::Received, 1, {}, false},
        {{"!boom"}, {"String \"ad_network\" = String \"unknown\"", "String \"ad_network\" = String \"unknown\""}, ConversionStatus::Failed, 0, {"boom"}, false},
        {{good, R"({"af_status":)"}, {"String \"ad_network\" = String \"netA\"", "String \"campaign\" = String \"c1\"", "String \"ad_network\" = String \"netA\"", "String \"campaign\" = String \"c1\""}, ConversionStatus::Received, 1, {}, true},
        {{"not json"}, {"String \"ad_network\" = String \"unknown\""}, ConversionStatus::Failed, 0, {"callback data is not a JSON object: not json"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.back());
        BootAttribution();
        // Booting may set user properties of its own; clearing here leaves those caused by the
        // answers.
        bridge().ClearCallLog();
        for (const std::string& answer : c.answers) {
            // The mark is cut off before the call, so "!boom" reaches the failure callback as
            // "boom".
            if (answer.starts_with("!")) Listener().onConversionDataFail(answer.substr(1));
            else Listener().onConversionDataSuccess(answer);
        }
        // A full answer sets network and campaign twice, four entries in all. A status present but
        // empty is still Received and raised, yet tags the user once.
        EXPECT_EQ(UserProperties(), c.properties);
        EXPECT_EQ(service->ConversionDataStatus(), c.status);
        EXPECT_EQ(receivedMaps.size(), c.received);
        // "not json" as first answer raises a failure with the text in it. The same kind of error
        // after a good answer only warns.
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(log.Contains("AppsFlyerService :: OnConversionDataSuccess :: Exception while parsing conversion data="),
                  c.parseWarning);
        if (c.received) {
            EXPECT_EQ(receivedMaps[0], *service->ConversionData()) << "the old map is kept";
        }
        Relaunch({});
        // The lists belong to the fixture, and the size checks of the next row count from zero.
        receivedMaps.clear();
        failures.clear();
        log.Clear();
    }
}

// The service translates its own mediation values into the SDK's numbers and drops the one without
// a counterpart. No consent is answered in this test, so revenue is passed on before the SDK has
// started.
TEST_F(AppsFlyerServiceTest, AdRevenueGoesWithTheSdksMediationNumber) {
    BootAttribution();
    const struct {
        AdRevenueMediation mediation;
        int network;
    } cases[] = {{AdRevenueMediation::LevelPlay, 2}, {AdRevenueMediation::AppLovinMax, 3}, {AdRevenueMediation::Custom, 13},
                 {AdRevenueMediation::Direct, 14}};
    for (const auto& c : cases) service->LogAdRevenue("netA", c.mediation, 0.5, "USD", {{"placement", "p"}});
    // Kept out of the table because it has no number: it should leave a warning and no SDK call.
    service->LogAdRevenue("netA", AdRevenueMediation::Other, 0.5, "USD", {});
    const auto calls = attribution().calls();
    std::vector<int> networks;
    for (const auto& call : calls)
        if (call.method == "logAdRevenue") networks.push_back(call.arguments["mediationNetwork"].get<int>());
    // Four numbers for five logged revenues, in the order they were sent.
    EXPECT_EQ(networks, (std::vector<int>{2, 3, 13, 14}));
    EXPECT_TRUE(log.Contains("AppsFlyerService :: LogAdRevenue :: AppsFlyer will not log ad revenue for mediation type other."));
}

}  // namespace
