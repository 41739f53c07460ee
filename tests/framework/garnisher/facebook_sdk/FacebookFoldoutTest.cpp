/*
 * Fills the tester panel in a simulated world, clicks its buttons and checks the lines it logs and
 * the calls that reach the social SDK. One test goes through the panel on the packaged start: log
 * in too early, initialise, then log in and out. The other fills a panel with no framework started
 * and expects warnings. Both go through Open, which sets the filled tree that Press searches, so
 * Open has to come first.
 */
#include "framework/garnisher/facebook_sdk/FacebookFoldout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "framework/garnisher/facebook_sdk/FacebookService.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/sdk/SocialSdkSettings.h"
#include "tests/support/TesterPanelWorld.h"

namespace {

using Engine::DocUi::Button;
using Engine::DocUi::Foldout;

constexpr const char* FacebookPanel = "Lumora.Facebook.FacebookFoldout";

// The panel on the packaged start, where the consent panel is unanswered and
// so the social SDK waits for a tester to start it.
class FacebookFoldoutTest : public TestSupport::TesterPanelWorld {
protected:
    // With the framework, StartPackaged must run before the panel is created by its name. Without
    // it the panel object is made directly, so it can be filled and pressed although no service
    // was started.
    void Open(bool withFramework) {
        if (withFramework) {
            StartPackaged();
            filled = Fill(*CreatePanel(FacebookPanel));
        } else {
            filled = Fill(*std::make_shared<Lumora::Facebook::FacebookFoldout>());
        }
    }
    // Finds the button by its labels, first the sub-foldout and then the button within it. A
    // failed ASSERT leaves just this helper, so the test goes on after a missing control. The
    // three frames after the click give the SDK's answer time to reach the panel.
    void Press(const std::string& foldout, const std::string& button) {
        auto* group = Child<Foldout>(*filled, foldout);
        ASSERT_NE(group, nullptr) << foldout;
        auto* control = Child<Button>(*group, button);
        ASSERT_NE(control, nullptr) << button;
        control->Click();
        world.StepFrames(3);
    }
    // The info lines the panel wrote, in order.
    std::vector<std::string> PanelLines() {
        std::vector<std::string> lines;
        // Matches at the start of the message, so other lines that merely contain the text are not
        // counted.
        for (const auto& m : log.messages())
            if (m.message.rfind("FACEBOOK LOGGED IN? :: ", 0) == 0) lines.push_back(m.message);
        return lines;
    }
    Platform::SocialSdk& social() { return world.GetSystem<Platform::SocialSdk>(); }

    std::shared_ptr<Foldout> filled;
};

TEST_F(FacebookFoldoutTest, TheSubFoldoutsStartTheSdkAndLogInWithoutLeakingTokens) {
    Open(true);
    ASSERT_EQ(social().CallCount("Init"), 0u) << "the advertising-identifier consent is not known yet";
    // The dump fixes labels, order and open state together. Press looks controls up by these
    // labels, so a renamed button changes both this text and the presses below.
    EXPECT_EQ(Engine::DocUi::TreeDump::Of(*filled), "Foldout \"Facebook\" [open]\n"
                                                    "  Toggle \"Facebook\" = True\n"
                                                    "  VisualElement#content\n"
                                                    "    Foldout.sub-foldout \"Initialize\" [closed]\n"
                                                    "      Toggle \"Initialize\" = False\n"
                                                    "      VisualElement#content\n"
                                                    "        Button \"Initialize\"\n"
                                                    "    Foldout.sub-foldout \"Login\" [closed]\n"
                                                    "      Toggle \"Login\" = False\n"
                                                    "      VisualElement#content\n"
                                                    "        Button \"Is Login In\"\n"
                                                    "        Button \"Login\"\n"
                                                    "        Button \"Logout\"\n");

    // Pressed before the SDK is started: the login must come back as a failed result with the
    // not-initialised message, not stay unanswered.
    Press("Login", "Is Login In");
    Press("Login", "Login");
    const std::string notStarted = "Error=" + std::string(Lumora::Facebook::FacebookService::FacebookNotInitializedMessage);
    ASSERT_EQ(PanelLines().size(), 2u);
    EXPECT_EQ(PanelLines()[0], "FACEBOOK LOGGED IN? :: False");
    EXPECT_TRUE(PanelLines()[1].starts_with("FACEBOOK LOGGED IN? :: False whole result LoginResult :: IsLoggedIn=False"));
    EXPECT_NE(PanelLines()[1].find(notStarted), std::string::npos) << PanelLines()[1];

    Press("Initialize", "Initialize");
    world.StepFrames(3);
    EXPECT_EQ(social().CallCount("Init"), 1u);
    ASSERT_TRUE(social().IsInitialized());

    // Drops the two lines from the early presses, so the indexes below start at the new login.
    log.Clear();
    Press("Login", "Login");
    Press("Login", "Is Login In");
    Press("Login", "Logout");
    Press("Login", "Is Login In");
    const auto lines = PanelLines();
    // Four presses give three lines, because Logout writes none; its effect shows in the last
    // line, which turns to False, and in the SDK's call count.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("FACEBOOK LOGGED IN? :: True whole result LoginResult :: IsLoggedIn=True")) << lines[0];
    EXPECT_EQ(lines[0].find(notStarted), std::string::npos);
    EXPECT_EQ(lines[1], "FACEBOOK LOGGED IN? :: True");
    EXPECT_EQ(lines[2], "FACEBOOK LOGGED IN? :: False");
    EXPECT_EQ(social().CallCount("LogOut"), 1u);
    // The login result is logged as a whole, so both tokens are searched for in every message
    // since the clearing, not just in the panel's own lines.
    const auto& sdk = world.GetSystem<Platform::SocialSdkSettings>();
    for (const auto& m : log.messages()) {
        EXPECT_EQ(m.message.find(sdk.accessToken), std::string::npos) << m.message;
        EXPECT_EQ(m.message.find(sdk.authenticationToken), std::string::npos) << m.message;
    }
}

TEST_F(FacebookFoldoutTest, WithoutTheSocialServiceEachPressSaysSoAndDoesNothing) {
    Open(false);
    const struct {
        const char* foldout;
        const char* button;
    } presses[] = {{"Initialize", "Initialize"}, {"Login", "Is Login In"}, {"Login", "Login"}, {"Login", "Logout"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.button);
        // Cleared before each press, so the count of one belongs to this button alone.
        log.Clear();
        Press(press.foldout, press.button);
        EXPECT_EQ(log.CountContaining(Engine::LogType::Warning,
                                      std::string("FacebookFoldout :: ") + press.button + " :: no Facebook service runs"),
                  1u);
        EXPECT_TRUE(PanelLines().empty());
    }
    // After all four presses the SDK has received no call, so the panel stopped at its warning and
    // did not go round the missing service.
    EXPECT_TRUE(social().calls().empty());
}

}  // namespace
