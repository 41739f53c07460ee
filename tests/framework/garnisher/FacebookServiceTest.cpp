/*
 * Drives the Facebook service against a simulated SDK and checks when it starts, what it sends and
 * what it holds back. A test boots the service with a small JSON node, answers the legal and
 * advertising-identifier consents, then reads the recorded calls and events. Events logged too
 * early wait in a bounded queue, leave in order once the SDK runs and the legal consent is
 * granted, and are dropped on refusal. The remaining tests cover login results, the standard
 * events and the import of the configuration node.
 */
#include "framework/garnisher/facebook_sdk/FacebookService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/garnisher/facebook_sdk/FacebookConfigNode.h"
#include "framework/garnisher/facebook_sdk/IFacebookService.h"
#include "platform/sdk/SocialSdkSettings.h"
#include "tests/support/PublisherSdkFixture.h"

namespace {

using Lumora::Facebook::FacebookService;
using Lumora::Facebook::IFacebookService;
using SdkTesting::ConsentStatus;
using SdkTesting::ConsentType;

class FacebookServiceTest : public SdkTesting::PublisherSdkFixture {
protected:
    // The argument is the JSON object placed under the "facebook" key, so a test can change single
    // settings. The service is fetched again at each boot, because a relaunch in between makes the
    // old pointer stale.
    void BootSocial(const std::string& node = R"({"appId":"app-1","clientToken":"token-1"})") {
        BootSdks(R"("facebook":)" + node);
        service = Core::GetService<IFacebookService>();
        ASSERT_NE(service, nullptr);
    }
    // Works in two ways: without an argument it lists the method names of all calls in order; with
    // a method name it lists the arguments of that method's calls. An empty result then means the
    // method was not called.
    std::vector<std::string> SocialCalls(const std::string& method = {}) {
        std::vector<std::string> found;
        for (const auto& call : social().calls()) {
            if (method.empty()) found.push_back(call.method);
            else if (call.method == method) found.push_back(call.arguments);
        }
        return found;
    }
    // The names are in sending order, so comparing the whole vector checks order, number and
    // content together.
    std::vector<std::string> SentEvents() {
        std::vector<std::string> names;
        for (const auto& event : social().events()) names.push_back(event.name);
        return names;
    }
    // The tests reach HeldEvents through the concrete class. The cast to a reference throws
    // std::bad_cast if the service is of another type.
    FacebookService& Concrete() { return dynamic_cast<FacebookService&>(*service); }

    std::shared_ptr<IFacebookService> service;
};

TEST_F(FacebookServiceTest, EventsBeforeTheStartLeaveAfterActivationAndBeforeTheAnnouncement) {
    BootSocial(R"({"initializeAutomatically":false})");
    service->LogEvent("first");
    service->LogEvent("second", 2.5f, IFacebookService::Parameters{{"k", std::string("v")}});
    // Passing nullopt for both optional arguments must be the same as leaving them out; the check
    // on the third event's parameters below confirms an empty set.
    service->LogEvent("third", std::nullopt, std::nullopt);
    EXPECT_TRUE(log.Contains("FacebookService :: LogEvent :: " + std::string(FacebookService::FacebookNotInitializedMessage)));
    // Both consents are granted, yet nothing starts, since the node turned the automatic start
    // off.
    AnswerBoth(ConsentStatus::Granted);
    EXPECT_EQ(social().CallCount("Init"), 0u) << "not started automatically";

    std::vector<std::string> sentWhenAnnounced;
    // The callback copies the list of sent events at the moment of the announcement. If the queue
    // were emptied only afterwards, the copy would lack the three names.
    auto announced = service->SdkInitialized().Subscribe([&] { sentWhenAnnounced = SentEvents(); });
    service->InitializeSdk();
    // The second request comes while the first is still under way and must not cause another Init.
    service->InitializeSdk();
    Settle();
    EXPECT_EQ(social().CallCount("Init"), 1u);
    EXPECT_TRUE(service->IsSdkInitialized());
    const std::vector<std::string> calls = SocialCalls();
    const auto activation = std::find(calls.begin(), calls.end(), "ActivateApp");
    ASSERT_NE(activation, calls.end());
    // Counting from ActivateApp to the end and finding all three events shows that none was sent
    // before activation.
    EXPECT_EQ(std::count(activation, calls.end(), "LogAppEvent"), 3);
    EXPECT_EQ(sentWhenAnnounced, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(social().events()[1].valueToSum, 2.5f);
    EXPECT_TRUE(social().events()[2].parameters.empty());
    EXPECT_EQ(Concrete().HeldEvents(), 0u);
}

TEST_F(FacebookServiceTest, TheSdkStartsOnceTheAdvertisingIdentifierIsAnswered) {
    BootSocial();
    // With this setting the identifier question stays open after it is asked, until
    // ReleaseHeldAnswers lets the answer through.
    AdvertisingIdWillBe(ConsentStatus::Unknown);
    AnswerLegal(ConsentStatus::Granted);
    Ask(ConsentType::AdvertisingIdentifier);
    // The granted legal consent alone does not start the SDK; the identifier's answer is still
    // outstanding.
    EXPECT_EQ(social().CallCount("Init"), 0u);
    world->GetSystem<Platform::Android::AdvertisingIdSettings>().ReleaseHeldAnswers();
    Settle();
    EXPECT_EQ(social().CallCount("Init"), 1u);
    EXPECT_TRUE(service->IsSdkInitialized());
    EXPECT_TRUE(log.Contains("FacebookService :: OnInitComplete"));
}

TEST_F(FacebookServiceTest, TheConsentsReachTheSdk) {
    const struct {
        ConsentStatus legal;
        ConsentStatus advertisingId;
        // These three vectors hold the expected arguments of each recorded call. An empty one
        // means the call must not be made: with the identifier unavailable, for example, the
        // tracking flag is not sent at all, while a refusal sends false.
        std::vector<std::string> options;
        std::vector<std::string> automatic;
        std::vector<std::string> tracking;
    } cases[] = {
        {ConsentStatus::Granted, ConsentStatus::Granted, {R"({"options":[]})"}, {R"({"enabled":true})"}, {R"({"enabled":true})"}},
        {ConsentStatus::Denied, ConsentStatus::Denied, {}, {R"({"enabled":false})"}, {R"({"enabled":false})"}},
        {ConsentStatus::Unknown, ConsentStatus::Unavailable, {}, {R"({"enabled":false})"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Lumora::Privacy::ToString(c.legal) + " " + Lumora::Privacy::ToString(c.advertisingId));
        BootSocial();
        // The argument order is the reverse of the table's: the advertising identifier comes
        // first, then the legal consent. Both have the same type, so the compiler would not notice
        // a swap.
        AnswerBoth(c.advertisingId, c.legal);
        // The SDK starts in all three rows, even after a refusal; the consents change only what it
        // is told.
        ASSERT_TRUE(service->IsSdkInitialized());
        EXPECT_EQ(SocialCalls("SetDataProcessingOptions"), c.options);
        EXPECT_EQ(SocialCalls("SetAutoLogAppEventsEnabled"), c.automatic);
        EXPECT_EQ(SocialCalls("SetAdvertiserTrackingEnabled"), c.tracking);
        // Each row needs a new start, or the calls and answers of the row before would show up in
        // its lists.
        Relaunch({});
    }
}

TEST_F(FacebookServiceTest, AppEventsFollowTheLegalConsentAfterTheStart) {
    BootSocial();
    // Granting the identifier starts the SDK, while the open legal question keeps events back.
    // Starting and sending are thus separate conditions.
    AnswerBoth(ConsentStatus::Granted, ConsentStatus::Unknown);
    ASSERT_TRUE(service->IsSdkInitialized());
    service->LogEvent("held");
    EXPECT_TRUE(SentEvents().empty());
    EXPECT_EQ(Concrete().HeldEvents(), 1u);

    // A grant after the start releases the waiting event without a further LogEvent call.
    ChangeLegal(ConsentStatus::Granted);
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"held"}));
    EXPECT_EQ(SocialCalls("SetAutoLogAppEventsEnabled").back(), R"({"enabled":true})");

    ChangeLegal(ConsentStatus::Denied);
    EXPECT_EQ(SocialCalls("SetAutoLogAppEventsEnabled").back(), R"({"enabled":false})");
    service->LogEvent("refused");
    // The list still has only the earlier event and the queue is empty, so the refused one was
    // neither sent nor kept for a later grant.
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"held"}));
    EXPECT_EQ(Concrete().HeldEvents(), 0u);
    EXPECT_TRUE(log.Contains("FacebookService :: LogEvent :: No legal consent for Facebook, the event refused is dropped."));
}

TEST_F(FacebookServiceTest, StandardEventsCarryTheirNamesAndParameters) {
    BootSocial();
    AnswerBoth(ConsentStatus::Granted);
    service->LogLevelEvent(3);
    service->LogCompletedTutorial("t", false);
    service->LogSpentCreditsEvent("c", "gems", 15.0f);
    const auto events = social().events();
    ASSERT_EQ(events.size(), 3u);
    using Parameters = IFacebookService::Parameters;
    EXPECT_EQ(events[0].name, "fb_mobile_level_achieved");
    // The level is passed as a 64-bit integer. The parameter values are typed, so the expected
    // value has to name that type.
    EXPECT_EQ(events[0].parameters, (Parameters{{"fb_level", std::int64_t{3}}}));
    EXPECT_EQ(events[1].name, "fb_mobile_tutorial_completion");
    // The boolean is sent as a number: false becomes the 64-bit integer 0.
    EXPECT_EQ(events[1].parameters, (Parameters{{"fb_content_id", std::string("t")}, {"fb_success", std::int64_t{0}}}));
    EXPECT_EQ(events[2].name, "fb_mobile_spent_credits");
    // The amount travels as the event's value to sum and is not repeated among the parameters.
    EXPECT_EQ(events[2].valueToSum, 15.0f);
    EXPECT_EQ(events[2].parameters,
              (Parameters{{"fb_content_id", std::string("c")}, {"fb_content_type", std::string("gems")}}));
}

TEST_F(FacebookServiceTest, ALoginAlwaysCallsBackAndItsTextHidesTheTokens) {
    BootSocial();
    std::optional<Lumora::Facebook::LoginResult> early;
    service->FacebookLogin({}, [&](const Lumora::Facebook::LoginResult& result) { early = result; });
    // No frame has been stepped, so before the start the callback runs inside the call itself,
    // with the error set.
    ASSERT_TRUE(early);
    EXPECT_EQ(early->Error, FacebookService::FacebookNotInitializedMessage);
    EXPECT_TRUE(log.Contains("FacebookService :: FacebookLogin :: "));
    std::optional<Lumora::Facebook::ShareResult> share;
    service->ShareLink("https://example.com", [&](const Lumora::Facebook::ShareResult& result) { share = result; });
    ASSERT_TRUE(share);
    EXPECT_EQ(share->Error, FacebookService::FacebookNotInitializedMessage);

    AnswerBoth(ConsentStatus::Granted);
    std::optional<Lumora::Facebook::LoginResult> login;
    service->FacebookLogin({"email"}, [&](const Lumora::Facebook::LoginResult& result) { login = result; });
    // Once the SDK runs, the answer comes with the next frame. A caller must therefore cope with a
    // callback during the call and with one after it.
    EXPECT_FALSE(login);
    world->StepFrame();
    ASSERT_TRUE(login);
    const auto& settings = world->GetSystem<Platform::SocialSdkSettings>();
    EXPECT_TRUE(login->IsLoggedIn);
    // The simulated SDK's settings supply the tokens and user id, so the result is compared with
    // them and not with literals.
    EXPECT_EQ(login->AccessTokenString, settings.accessToken);
    EXPECT_EQ(login->UserId, settings.userId);
    EXPECT_FALSE(login->RawResult.empty());
    const std::string text = login->ToString();
    // Neither token may appear in the text, nor the raw result, though the fields themselves hold
    // the real values.
    EXPECT_EQ(text.find(settings.accessToken), std::string::npos) << text;
    EXPECT_EQ(text.find(settings.authenticationToken), std::string::npos) << text;
    EXPECT_EQ(text.find(login->RawResult), std::string::npos) << text;
    // The text gives the token's length in place of the token: one of 12 characters would read
    // <redacted, 12 chars>.
    EXPECT_NE(text.find("AccessTokenString=<redacted, " + std::to_string(settings.accessToken.size()) + " chars>"),
              std::string::npos)
        << text;
    // The user id is not redacted and stays readable in the text.
    EXPECT_NE(text.find("UserId=" + settings.userId), std::string::npos);
}

TEST_F(FacebookServiceTest, TheHoldBackQueueKeepsTheNewestThousand) {
    BootSocial();
    // The loop runs from 0 to 1000 inclusive, which is 1001 events: one more than the queue holds,
    // so exactly e0 must go.
    for (int i = 0; i <= 1000; ++i) service->LogEvent("e" + std::to_string(i));
    EXPECT_EQ(Concrete().HeldEvents(), FacebookService::MaxHeldEvents);
    EXPECT_TRUE(log.Contains("Too many held events, dropped the oldest one: e0"));
    // This text would also match e10 or e1000, so it rules out a drop of the next event and of the
    // newest one.
    EXPECT_FALSE(log.Contains("dropped the oldest one: e1"));
    AnswerBoth(ConsentStatus::Granted);
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), FacebookService::MaxHeldEvents);
    // The oldest survivor is sent first, so the queue keeps its order after the overflow.
    EXPECT_EQ(sent.front(), "e1");
    EXPECT_EQ(sent.back(), "e1000");
}

struct FacebookTestImporter final : Lumora::Config::IVtsdkConfigurationImporter {
    std::map<std::string, std::string> android, ios;
    // A missing key gives an empty string, which looks the same as a stored empty value; the
    // ContainsKey methods tell the two apart. The key is copied into a std::string because a map
    // with the default comparison cannot search by string_view.
    static std::string Value(const std::map<std::string, std::string>& values, std::string_view key) {
        auto it = values.find(std::string(key));
        return it == values.end() ? std::string() : it->second;
    }
    std::string GetValueAndroid(std::string_view key) const override { return Value(android, key); }
    std::string GetValueSamsung(std::string_view) const override { return {}; }
    std::string GetValueIos(std::string_view key) const override { return Value(ios, key); }
    bool ContainsKeyAndroid(std::string_view key) const override { return android.contains(std::string(key)); }
    bool ContainsKeySamsung(std::string_view) const override { return false; }
    bool ContainsKeyIos(std::string_view key) const override { return ios.contains(std::string(key)); }
};

TEST_F(FacebookServiceTest, TheNodeImportTakesAValueBothPlatformsAgreeOn) {
    BootSocial();
    // The rows are: no values at all, both platforms equal, Android only, and a conflict. A value
    // found on one side only is accepted; a failure needs two different values.
    const struct {
        std::map<std::string, std::string> android, ios;
        bool succeeds;
        const char* displayName;
        const char* appId;
    } cases[] = {
        {{}, {}, true, "kept", "kept-id"},
        {{{"Facebook_displayName", "Game"}, {"Facebook_appId", "1"}}, {{"Facebook_displayName", "Game"}, {"Facebook_appId", "1"}}, true, "Game", "1"},
        {{{"Facebook_displayName", "Game"}, {"Facebook_appId", "1"}}, {}, true, "Game", "1"},
        {{{"Facebook_displayName", "Game"}, {"Facebook_appId", "1"}}, {{"Facebook_displayName", "Other"}}, false, "kept", "kept-id"},
    };
    for (const auto& c : cases) {
        Lumora::Facebook::FacebookConfigNode node;
        // Filled in beforehand so that a field the import leaves alone can be told from one it
        // overwrites.
        node.displayName = "kept";
        node.appId = "kept-id";
        FacebookTestImporter importer;
        importer.android = c.android;
        importer.ios = c.ios;
        EXPECT_EQ(node.ImportConfigurationFromVtsdk(importer), c.succeeds);
        EXPECT_EQ(node.displayName, c.displayName);
        // In the last row the app id exists only on Android and would be accepted by itself, yet
        // it stays "kept-id" because the display name failed before it.
        EXPECT_EQ(node.appId, c.appId) << "the app id only after the display name succeeded";
    }
    // Read after the loop; the message comes from the last row, the only one where the two display
    // names differ.
    EXPECT_TRUE(log.Contains("FacebookConfigNode error importing configuration from plist. Value of 'Facebook_displayName' in "
                             "AndroidParameters 'Game' is not equal to value in iOS plist 'Other'. Make sure they are the "
                             "same and import again."));
}

}  // namespace
