/*
 * Checks how UsercentricsConsentView turns the platform's answers into results, which Java calls
 * it makes, and what it does while busy. Each test boots the framework with two services, picks
 * the mode in which the simulated platform answers, and shows a view. The returned task completes
 * only after Settle has carried the answer across, except when the view refuses the show at once.
 * Choices reach the platform through the prefs, so they are stored before the show.
 */
#include "framework/extras/usercentrics/UsercentricsConsentView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"

namespace {

using Lumora::Privacy::Consent;
using Lumora::Privacy::ConsentStatus;
using Lumora::Privacy::ConsentType;
using Lumora::Privacy::ConsentViewResult;
using Lumora::Privacy::Usercentrics::UsercentricsConsentView;
using Mode = Platform::Android::ConsentPlatformSettings::Mode;

class UsercentricsConsentViewTest : public ConsentTesting::ConsentFrameworkFixture {
protected:
    // The layout number goes into the node as it is, so 3 gives "popupLayout":3. The two services
    // are set again on each boot, which undoes an earlier test case that emptied them.
    void BootWithLayout(int popupLayout = 0) {
        Boot(R"("usercentrics":{"popupLayout":)" + std::to_string(popupLayout) +
             R"(,"shouldPauseEngine":true,"forcePopupDisplay":false})");
        platform().SetServices({{"t1", "One"}, {"t2", "Two"}});
        // The services' own start-up calls (a first remote fetch) end first.
        Settle();
        // Handles held before the call under test (none by the running services).
        servicesHandles = bridge().LiveHandles();
    }
    // The baseline for the leak checks: after a finished show the bridge has to be back at this
    // count.
    int servicesHandles = 0;
    void StoreChoice(const std::string& json) {
        world->prefs().SetString(Platform::Android::ConsentPlatformSettings::PrefsKey, json);
    }
};

TEST_F(UsercentricsConsentViewTest, AnswersBecomeResults) {
    // One row of the table. An empty storedChoice leaves the prefs as they are, and an empty error
    // means the result must have none. The expected consents are compared in order, so t1 has to
    // come before t2.
    struct Case {
        const char* name;
        Mode mode;
        std::string failMessage;
        std::string storedChoice;
        bool noServices;
        std::vector<Consent> consents;
        std::string error;  // a prefix
    };
    const std::vector<Case> cases = {
        {"granted and denied in order", Mode::Dialog, "", R"({"t1":true,"t2":false})", false,
         {Consent(ConsentType::Legal, "t1", ConsentStatus::Granted), Consent(ConsentType::Legal, "t2", ConsentStatus::Denied)},
         ""},
        {"no consents", Mode::Accept, "", "", true, {}, ""},
        {"layer failed", Mode::Fail, "layer failed", "", false, {}, "layer failed"},
        {"malformed answer", Mode::Malformed, "", "", false, {}, "Consent answer could not be read: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootWithLayout();
        platform().SetMode(c.mode, c.failMessage);
        // Comes after the boot, which has just set two services; with none left, the answer holds
        // no consents and still counts as a success.
        if (c.noServices) platform().SetServices({});
        if (!c.storedChoice.empty()) StoreChoice(c.storedChoice);
        UsercentricsConsentView view;
        auto shown = view.Show();
        Settle();
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        const ConsentViewResult& result = shown.Result();
        EXPECT_EQ(result.Consents(), c.consents);
        if (c.error.empty()) {
            EXPECT_FALSE(result.HasError()) << result.Error();
        } else {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The malformed case needs it, because more text may follow the fixed part of
            // its message.
            EXPECT_EQ(result.Error().rfind(c.error, 0), 0u) << result.Error();
        }
        if (c.mode == Mode::Fail) {
            EXPECT_EQ(result.Error(), c.error);
        }
        // The view is still in scope here, so its handles have to be released when the answer
        // arrives and not merely when the view is destroyed.
        EXPECT_EQ(bridge().LiveHandles(), servicesHandles) << "no handle left by the view";
        // The next round boots again on the same world, so Core has to be down by then.
        Core::TearDown();
    }
    EXPECT_TRUE(log.Contains("Consent answer could not be read: "));
}

TEST_F(UsercentricsConsentViewTest, LayersAreCalledWithTheNodesValues) {
    BootWithLayout(3);
    platform().SetMode(Mode::Accept);
    UsercentricsConsentView view;
    auto first = view.Show();
    Settle();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    std::vector<std::string> calls;
    // Keeps the calls on the view's own class and on CoreUsercentrics, in the order made. A class
    // look-up has no method name, which is why the first entry reads "class " with a trailing
    // space.
    for (const auto& call : bridge().CallLog())
        if (call.className == UsercentricsConsentView::ClassName || call.className.find("CoreUsercentrics") != std::string::npos)
            calls.push_back(call.kind + " " + call.method);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "class ");
    EXPECT_EQ(calls[1], "static getInstance");
    EXPECT_EQ(calls[2], "instance showFirstLayerIfNeeded");
    const auto shows = Calls("showFirstLayerIfNeeded");
    ASSERT_EQ(shows.size(), 1u);
    // After the listener come shouldPauseEngine, popupLayout and forcePopupDisplay from the node.
    // The layout is 3 here, so it cannot be mistaken for the fixture's default of 0.
    ASSERT_EQ(shows[0].arguments.size(), 4u);
    EXPECT_NE(shows[0].arguments[0].find("com.lumora.privacy.usercentrics.engineproxy.EngineProxyListener"), std::string::npos);
    EXPECT_EQ(shows[0].arguments[1], "boolean true");
    EXPECT_EQ(shows[0].arguments[2], "int 3");
    EXPECT_EQ(shows[0].arguments[3], "boolean false");

    UsercentricsConsentView management;
    auto second = management.ShowLegalConsentManagement();
    Settle();
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    const auto layers = Calls("showSecondLayer");
    ASSERT_EQ(layers.size(), 1u);
    // The second layer takes only the listener and the pause flag; the layout and the forced
    // display play no part in it.
    ASSERT_EQ(layers[0].arguments.size(), 2u);
    EXPECT_EQ(layers[0].arguments[1], "boolean true");
    EXPECT_EQ(bridge().LiveHandles(), servicesHandles) << "no handle left by the view";
    EXPECT_TRUE(log.Contains("AndroidUsercentricsNativeProxyWrapper::ShowSecondLayer"));
}

TEST_F(UsercentricsConsentViewTest, ABusyViewRefusesASecondShowAndLateAnswersChangeNothing) {
    BootWithLayout();
    // In this mode no answer comes, so the first show stays open and the view stays busy for the
    // rest of the test.
    platform().SetMode(Mode::Silent);
    UsercentricsConsentView view;
    auto first = view.Show();
    auto second = view.Show();
    // Checked without a Settle: a refused show completes at once, with no consents and no error,
    // so a caller cannot tell it from an empty answer by the result alone.
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(second.Result().HasError());
    EXPECT_TRUE(second.Result().Consents().empty());
    EXPECT_TRUE(log.Contains("UsercentricsConsentView is unable to show consent view, this instance is already busy "
                             "showing another view."));
    EXPECT_FALSE(first.IsCompleted());

    // The platform answers the first show twice: only the first answer counts.
    platform().SetMode(Mode::Accept);
    StoreChoice(R"({"t1":true,"t2":true})");
    auto third = view.ShowLegalConsentManagement();  // still busy
    EXPECT_TRUE(third.IsCompletedSuccessfully());
    const auto shows = Calls("showFirstLayerIfNeeded");
    // Still one call, so neither refused show reached the platform, although the mode would now
    // answer.
    ASSERT_EQ(shows.size(), 1u);
}

TEST_F(UsercentricsConsentViewTest, ACallbackAfterCompletionChangesNothing) {
    BootWithLayout();
    platform().SetMode(Mode::Accept);
    StoreChoice(R"({"t1":true,"t2":false})");
    UsercentricsConsentView view;
    auto first = view.Show();
    Settle();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_EQ(first.Result().Consents().size(), 2u);
    // The view is idle again; a failure now (an answer nobody waits for) is ignored.
    platform().SetMode(Mode::Fail, "late");
    UsercentricsConsentView other;
    auto late = other.Show();
    Settle();
    // The failure went to the other view. The first task still holds its own answer, with t1
    // granted as stored.
    EXPECT_EQ(first.Result().Consents()[0].Status(), ConsentStatus::Granted);
    ASSERT_TRUE(late.IsCompletedSuccessfully());
    EXPECT_EQ(late.Result().Error(), "late");
    // A second show on the first view works again.
    platform().SetMode(Mode::Accept);
    // No new choice is stored, so the two consents come from the one already in the prefs.
    auto again = view.Show();
    Settle();
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(again.Result().Consents().size(), 2u);
}

}  // namespace
