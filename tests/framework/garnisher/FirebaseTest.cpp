/*
 * Starts the framework under a chosen set of legal consents and checks which Firebase calls reach
 * the recorded Java bridge. BootWith puts the consents into the fake view's static list, boots and
 * settles; after that a test calls the service and reads the recorded calls back as joined
 * strings. ChangeConsents swaps the same list in mid-run and reopens consent management, so it
 * needs a BootWith before it. Recorded calls pile up within a launch, which is why tests with
 * several rounds clear the log between them.
 */
#include "framework/garnisher/firebase_sdk/AndroidFirebase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/garnisher/facebook_sdk/FacebookService.h"
#include "framework/garnisher/firebase_crashlytics/AndroidFirebaseCrashlyticsService.h"
#include "framework/garnisher/firebase_sdk/FirebaseService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/consent/IConsentView.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "platform/android/AnalyticsStandIn.h"
#include "platform/android/DisplayMetricsSettings.h"
#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"

namespace {

using Lumora::Firebase::FirebaseParameters;
using Lumora::Firebase::IFirebaseService;
using Lumora::Firebase::Android::AndroidFirebase;
using Lumora::Firebase::Android::AndroidFirebaseCrashlyticsService;
using Lumora::Privacy::Consent;
using Lumora::Privacy::ConsentStatus;
using Lumora::Privacy::ConsentType;
using Lumora::Privacy::ConsentViewResult;
using Lumora::Privacy::IConsentService;

// A legal consent view answering what the test sets, both layers alike.
class FirebaseTestLegalView final : public Lumora::Privacy::IConsentView {
public:
    // Static because the framework creates the view from its registered type name, leaving the
    // test no instance to fill.
    static inline std::vector<Consent> consents;
    ConsentType SupportedConsentTypes() const override { return ConsentType::Legal; }
    // The task is already complete, so an ask never waits for input. The list is read when Show
    // runs: new answers must be stored before the view opens.
    Engine::Task<ConsentViewResult> Show() override { return Engine::FromResult(ConsentViewResult(consents)); }
    Engine::Task<ConsentViewResult> ShowLegalConsentManagement() override { return Show(); }
};

// An empty optional leaves its entry out altogether, which the tests use for "not answered yet".
// LegalConsents(Granted) yields one entry, for UsercentricsID; LegalConsents(std::nullopt) yields
// an empty list.
std::vector<Consent> LegalConsents(std::optional<ConsentStatus> firebase, std::optional<ConsentStatus> analyticsAds = {}) {
    std::vector<Consent> consents;
    if (firebase) consents.emplace_back(ConsentType::Legal, AndroidFirebase::UsercentricsID, *firebase);
    if (analyticsAds) consents.emplace_back(ConsentType::Legal, AndroidFirebase::GoogleAnalyticsUsercentricsID, *analyticsAds);
    return consents;
}

class FirebaseTest : public ConsentTesting::ConsentFrameworkFixture {
protected:
    FirebaseTest() {
        // The name registered here has to equal consentViewTypeName in BootWith's configuration,
        // as that string is how the configuration picks this view.
        extraTypes = [](Lumora::Utility::ReflectionUtility& types) {
            Lumora::Utility::RegisterType<FirebaseTestLegalView>(types, "Tests.FirebaseTestLegalView", "Tests")
                .Base<Lumora::Privacy::IConsentView>();
        };
    }
    // The list is filled before Boot because askForConsentAutomatically has the view asked without
    // any call from the test. The return type stays void since the ASSERT_ macros return from the
    // function they stand in; a failure here leaves this helper, not the calling test.
    void BootWith(std::vector<Consent> consents) {
        // An unknown display density: the ad-revenue module's "no_tablet" stays out of these counts.
        world->GetSystem<Platform::Android::DisplayMetricsSettings>().xdpi = 0.0f;
        FirebaseTestLegalView::consents = std::move(consents);
        Boot(R"("consent":{"consentTypeViewConfigurations":[{"consentType":"Legal",)"
             R"("consentViewTypeName":"Tests.FirebaseTestLegalView","askForConsentAutomatically":true}]})");
        ASSERT_TRUE(Core::IsInitialized());
        firebase = Core::GetService<IFirebaseService>();
        ASSERT_NE(firebase, nullptr);
        Settle();
    }
    // The player changes the legal consents on the management screen.
    void ChangeConsents(std::vector<Consent> consents) {
        // Stored before the screen opens: ShowLegalConsentManagement goes through Show, which
        // reads the list at that moment. The returned task is dropped, and Settle gives it the
        // time to finish.
        FirebaseTestLegalView::consents = std::move(consents);
        Core::GetService<IConsentService>()->OpenConsentManagementAsync().Forget();
        Settle();
    }
    // Gives one string per recorded call, in call order, with the arguments joined by ", " and
    // each still carrying its Java type, as in `String "i", int 4`. No calls give an empty vector,
    // while a call without arguments would still add an empty string.
    std::vector<std::string> Arguments(const std::string& method) {
        std::vector<std::string> found;
        for (const auto& call : Calls(method)) {
            std::string joined;
            for (const std::string& argument : call.arguments) joined += (joined.empty() ? "" : ", ") + argument;
            found.push_back(joined);
        }
        return found;
    }

    std::shared_ptr<IFirebaseService> firebase;
};

// Both consents get the same status in each round. Granted alone lets the event through; Denied
// and Unavailable both send setConsent false, but Unavailable leaves the ad-personalisation
// property untouched.
TEST_F(FirebaseTest, TheConsentStatusDecidesWhatReachesTheJavaClass) {
    struct Case {
        std::optional<ConsentStatus> status;
        // Also the status word inside the expected warning, so it can't be changed freely as a
        // mere label.
        const char* name;
        std::vector<std::string> setConsent;
        std::vector<std::string> personalizedAds;
        int events;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "Unknown", {}, {}, 0},
        {ConsentStatus::Denied, "Denied", {"boolean false"}, {R"(String "allow_personalized_ads", String "false")"}, 0},
        {ConsentStatus::Unavailable, "Unavailable", {"boolean false"}, {}, 0},
        {ConsentStatus::Granted, "Granted", {"boolean true"}, {R"(String "allow_personalized_ads", String "true")"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the "consent status is unavailable" line of the third case would still be
        // found in the fourth, which expects it to be absent.
        log.Clear();
        BootWith(LegalConsents(c.status, c.status));
        firebase->LogEvent("level_up");
        EXPECT_EQ(Arguments("setConsent"), c.setConsent);
        EXPECT_EQ(Arguments("setUserProperty"), c.personalizedAds);
        EXPECT_EQ(static_cast<int>(Calls("logEvent").size()), c.events);
        const std::string warning = std::string("Firebase Consent Status is '") + c.name + "'. Won't log Firebase events.";
        // Checks both directions: the warning must appear when no event goes out and must be
        // missing when one does.
        EXPECT_EQ(log.Contains(warning), c.events == 0);
        EXPECT_EQ(log.Contains("Google Analytics for Firebase consent status is unavailable."),
                  c.status == ConsentStatus::Unavailable);
        // Stopping comes before clearing, so calls recorded during the shutdown don't count
        // towards the next case.
        Core::TearDown();
        bridge().ClearCallLog();
    }
}

// Nine parameters go in and seven puts come out, in the order they were added. The unsigned and
// char values have no put, and the event itself is still sent.
TEST_F(FirebaseTest, ParametersBecomeATypedBundleAndUnsupportedKindsAreLeftOut) {
    // Only the Firebase entry is given here; events go out without one for Google Analytics.
    BootWith(LegalConsents(ConsentStatus::Granted));
    FirebaseParameters parameters;
    parameters.TryAdd("s", std::string("x"));
    parameters.TryAdd("b", true);
    parameters.TryAdd("i", std::int32_t{7});
    parameters.TryAdd("l", std::int64_t{8});
    parameters.TryAdd("f", 1.5f);
    parameters.TryAdd("d", 2.5);
    // An empty value isn't dropped: it arrives as putString with null.
    parameters.TryAdd("n", std::monostate{});
    parameters.TryAdd("u", std::uint32_t{3});
    parameters.TryAdd("c", 'c');
    bridge().ClearCallLog();
    // The services keep handles of their own after the boot, so the leak check compares with this
    // count and not with zero.
    const int servicesHandles = bridge().LiveHandles();
    firebase->LogEvent("shop", parameters);
    std::vector<std::string> puts;
    for (const auto& call : bridge().CallLog())
        if (call.method.rfind("put", 0) == 0) puts.push_back(call.method + "(" + call.arguments.at(0) + ", " + call.arguments.at(1) + ")");
    EXPECT_EQ(puts, (std::vector<std::string>{
                        R"(putString(String "s", String "x"))", R"(putBoolean(String "b", boolean true))",
                        R"(putInt(String "i", int 7))", R"(putLong(String "l", long 8))", R"(putFloat(String "f", float 1.5))",
                        R"(putDouble(String "d", double 2.5))", R"(putString(String "n", null))"}));
    ASSERT_EQ(Calls("logEvent").size(), 1u);
    EXPECT_TRUE(FileHas("analytics/analytics_platform.jsonl", R"("key":"i","type":"int","value":7)"));
    EXPECT_EQ(bridge().LiveHandles(), servicesHandles) << "the bundle is released";
}

// A marker in the prefs records that an event was sent. It's written on sending, not on asking, so
// held and denied events stay unmarked.
TEST_F(FirebaseTest, OnceOnlyEventsGoOutOnceAndWaitForTheAnswer) {
    const std::string marker = AndroidFirebase::OnceMarkerKey("tutorial_done");
    BootWith(LegalConsents(ConsentStatus::Granted));
    firebase->LogEventOnce("tutorial_done");
    firebase->LogEventOnce("tutorial_done");
    EXPECT_EQ(Calls("logEvent").size(), 1u);
    EXPECT_EQ(world->prefs().GetInt(marker), 1);
    // The marker is named here so that it survives into the new launch. The later Relaunch({})
    // calls name nothing, which is why "first_open" can start unmarked again.
    Relaunch({}, {marker});
    BootWith(LegalConsents(ConsentStatus::Granted));
    firebase->LogEventOnce("tutorial_done");
    EXPECT_TRUE(Calls("logEvent").empty()) << "marked in an earlier launch";

    // Made while the answer is still open: held, then sent and marked once granted.
    Relaunch({});
    BootWith({});
    firebase->LogEventOnce("first_open");
    EXPECT_TRUE(Calls("logEvent").empty());
    EXPECT_FALSE(world->prefs().HasKey(AndroidFirebase::OnceMarkerKey("first_open")));
    // The grant alone must release the held event; LogEventOnce isn't called again.
    ChangeConsents(LegalConsents(ConsentStatus::Granted));
    EXPECT_EQ(Arguments("logEvent"), (std::vector<std::string>{R"(String "first_open")"}));
    EXPECT_EQ(world->prefs().GetInt(AndroidFirebase::OnceMarkerKey("first_open")), 1);

    // Made while denied: not marked, so a later granted launch sends it.
    Relaunch({});
    BootWith(LegalConsents(ConsentStatus::Denied));
    firebase->LogEventOnce("first_open");
    EXPECT_TRUE(Calls("logEvent").empty());
    EXPECT_FALSE(world->prefs().HasKey(AndroidFirebase::OnceMarkerKey("first_open")));
    Relaunch({});
    BootWith(LegalConsents(ConsentStatus::Granted));
    firebase->LogEventOnce("first_open");
    EXPECT_EQ(Calls("logEvent").size(), 1u);
}

TEST_F(FirebaseTest, OnlyLegalChangesRerunTheChecksAndTheAppInstanceIdArrives) {
    BootWith({});
    EXPECT_TRUE(Calls("setConsent").empty());
    // Raised by hand for another consent type, with the legal answer still open. Neither the
    // consent call nor the user property may follow.
    Core::GetService<IConsentService>()->ConsentChanged().Invoke(ConsentType::AdvertisingIdentifier);
    EXPECT_TRUE(Calls("setConsent").empty());
    EXPECT_TRUE(Calls("setUserProperty").empty());
    ChangeConsents(LegalConsents(ConsentStatus::Granted, ConsentStatus::Granted));
    EXPECT_EQ(Arguments("setConsent"), (std::vector<std::string>{"boolean true"}));
    ChangeConsents(LegalConsents(ConsentStatus::Denied, ConsentStatus::Denied));
    // The log isn't cleared between the two changes, so the list shows the grant and then the
    // denial.
    EXPECT_EQ(Arguments("setConsent"), (std::vector<std::string>{"boolean true", "boolean false"}));
    firebase->LogEvent("after_denial");
    EXPECT_TRUE(Calls("logEvent").empty());

    const std::string id = world->prefs().GetString(Platform::Android::AnalyticsStandIn::AppInstanceIdPrefsKey);
    // Checked first, because two empty ids would also compare equal below.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(firebase->AppInstanceId(), id);
}

// The ids are compared as an ordered list, so adding, dropping or moving a service breaks this
// test. It needs no BootWith.
TEST_F(FirebaseTest, TheConsentPlatformAsksAboutTheBuiltInTemplateIds) {
    std::vector<std::string> ids;
    for (const auto& service : platform().Services()) ids.push_back(service.templateId);
    EXPECT_EQ(ids, (std::vector<std::string>{AndroidFirebase::UsercentricsID, AndroidFirebase::GoogleAnalyticsUsercentricsID,
                                             "mediation", "fb-audiencenet",
                                             Lumora::Facebook::FacebookService::UsercentricsServiceId}));
    // Compares the text, since equal constants in two classes may have different addresses.
    EXPECT_STREQ(AndroidFirebaseCrashlyticsService::UsercentricsID, AndroidFirebase::UsercentricsID);
    EXPECT_EQ(std::string(AndroidFirebase::UsercentricsID).size(), 14u);
    EXPECT_EQ(std::string(Lumora::Facebook::FacebookService::UsercentricsServiceId).size(), 14u);
    EXPECT_EQ(std::string(AndroidFirebase::GoogleAnalyticsUsercentricsID).size(), 14u);
    EXPECT_EQ(platform().GameAnalyticsService(), AndroidFirebase::UsercentricsID);
}

TEST_F(FirebaseTest, CrashCollectionFollowsTheLegalConsent) {
    struct Case {
        const char* name;
        std::optional<ConsentStatus> atStart;
        // Applied one after another through ChangeConsents once the boot is done.
        std::vector<std::optional<ConsentStatus>> later;
        std::vector<std::string> switches;
    };
    const std::vector<Case> cases = {
        {"granted at start", ConsentStatus::Granted, {}, {"boolean true"}},
        {"denied at start", ConsentStatus::Denied, {}, {"boolean false"}},
        {"open, then granted, then denied", std::nullopt, {ConsentStatus::Granted, ConsentStatus::Denied},
         {"boolean true", "boolean false"}},
        {"unavailable at start and later", ConsentStatus::Unavailable, {ConsentStatus::Unavailable}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootWith(LegalConsents(c.atStart));
        // A change of another type must not touch the switch. If it did, "granted at start" would
        // list "boolean true" twice.
        Core::GetService<IConsentService>()->ConsentChanged().Invoke(ConsentType::AdvertisingIdentifier);
        for (const auto& status : c.later) ChangeConsents(LegalConsents(status));
        EXPECT_EQ(Arguments("setCrashlyticsCollectionEnabled"), c.switches);
        Core::TearDown();
        bridge().ClearCallLog();
    }
}

// The argument types are spelled out because the type picks the overload, and the recorded Java
// type shows which one ran.
TEST_F(FirebaseTest, EachCustomKeyReachesItsOwnOverload) {
    BootWith(LegalConsents(ConsentStatus::Granted));
    auto crash = Core::GetService<Lumora::Firebase::IFirebaseCrashlyticsService>();
    ASSERT_NE(crash, nullptr);
    crash->SetCustomKey("i", std::int32_t{4});
    crash->SetCustomKey("f", 0.5f);
    crash->SetCustomKey("b", true);
    // A bare literal is a pointer, and C++ prefers turning a pointer into bool over building a
    // string_view.
    crash->SetCustomKey("s", std::string_view("v"));
    crash->LogMessage("hello");
    EXPECT_EQ(Arguments("setCustomKey"), (std::vector<std::string>{R"(String "i", int 4)", R"(String "f", float 0.5)",
                                                                     R"(String "b", boolean true)", R"(String "s", String "v")"}));
    EXPECT_TRUE(FileHas("analytics/crash_reports.jsonl", R"("call":"logMessage","message":"hello")"));
}

}  // namespace
