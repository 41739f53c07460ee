/*
 * Presses the buttons of the Orvex tester panel in a simulated world and checks what comes out:
 * facade and controller events, log lines and the text on the screen. StartFacade must run before
 * Press, because it fetches the controllers, subscribes the recorders and fills the panel that
 * Press searches. Events are written as strings into `heard`, so its order is the order in which
 * they arrived. One test shows ads, one runs with the no-ads preference set, and one looks only at
 * the panel list without starting the facade.
 */
#include "framework/garnisher/orvex_facade/OrvexAdsTesterGUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/ui/ScreenDump.h"
#include "framework/extras/dummy_ads_provider/DummyMediationRewardedProvider.h"
#include "framework/garnisher/orvex_facade/Orvex.h"
#include "framework/modules/advertisements_interface/IBannerController.h"
#include "framework/modules/advertisements_interface/IInterstitialController.h"
#include "framework/modules/advertisements_interface/IRewardedController.h"
#include "tests/support/TesterPanelWorld.h"

namespace {

using Engine::DocUi::Button;
namespace Dummy = Lumora::Advertisements::DummyProvider;
using Lumora::Orvex;

// One spelling for both uses: creating the panel, and finding its place in the list of panel
// types.
constexpr const char* OrvexPanel = "Lumora.TesterGUI.Orvex.OrvexAdsTesterGUI";

// The panel on the packaged start with the simulated providers, the facade
// started as the game starts it; what the controllers and the facade report.
class OrvexAdsTesterGUITest : public TestSupport::TesterPanelWorld {
protected:
    // Stays void because gtest's ASSERT macros return without a value. The patch goes into the
    // packaged start, so it is given before the facade starts.
    void StartFacade(const ConfigPatch& patch = {}) {
        StartPackaged({}, patch);
        Orvex::StartOrvex(world);
        // Half a second of world time passes before the controllers are asked for; the assertions
        // then guard the pointers dereferenced later.
        world.Advance(0.5f);
        rewarded = Orvex::RewardedController();
        banner = Orvex::BannerController();
        ASSERT_NE(rewarded, nullptr);
        ASSERT_NE(banner, nullptr);
        ASSERT_NE(Orvex::InterstitialController(), nullptr);
        subscriptions.push_back(rewarded->WillShow().Subscribe([this] { heard.push_back("rewarded will show"); }));
        // A finish without a result is recorded as "?", so it shows up as a mismatch in `heard`
        // instead of a null dereference.
        subscriptions.push_back(rewarded->Finished().Subscribe([this](const auto& result) {
            heard.push_back("rewarded finished at " + (result ? result->Placement() : std::string("?")));
        }));
        // Interstitials get a recorder for their start only, so `heard` says nothing about how one
        // ends.
        subscriptions.push_back(Orvex::InterstitialController()->WillShow().Subscribe([this] { heard.push_back("interstitial will show"); }));
            subscriptions.push_back(Orvex::VideoDisplayEvent.Subscribe([this] { heard.push_back("VideoDisplay"); }));
        subscriptions.push_back(Orvex::VideoSuccessEvent.Subscribe([this] { heard.push_back("VideoSuccess"); }));
        subscriptions.push_back(Orvex::VideoCancelEvent.Subscribe([this] { heard.push_back("VideoCancel"); }));
        subscriptions.push_back(Orvex::BannerDisplayEvent.Subscribe([this] { heard.push_back("BannerDisplay"); }));
        filled = Fill(*CreatePanel(OrvexPanel));
    }
    // Looks the button up in the filled panel, clicks it, then steps three frames so that work the
    // click has started can go on before the caller checks anything. A button that is not there
    // fails with its name.
    void Press(const std::string& button) {
        auto* control = Child<Button>(*filled, button);
        ASSERT_NE(control, nullptr) << button;
        control->Click();
        world.StepFrames(3);
    }

    std::shared_ptr<Lumora::Advertisements::IRewardedController> rewarded;
    std::shared_ptr<Lumora::Advertisements::IBannerController> banner;
    std::shared_ptr<Engine::DocUi::Foldout> filled;
    std::vector<std::string> heard;
    // Declared last and so destroyed first, while `heard`, which the recorders write to, still
    // exists.
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(OrvexAdsTesterGUITest, TheButtonsDriveTheFacadesAdsAtTheDefaultPlacements) {
    StartFacade();
    // The whole tree is compared, so a new, renamed or reordered button fails here.
    EXPECT_EQ(Engine::DocUi::TreeDump::Of(*filled), "Foldout \"Advertisements Orvex\" [open]\n"
                                                    "  Toggle \"Advertisements Orvex\" = True\n"
                                                    "  VisualElement#content\n"
                                                    "    Button \"Show Rewarded Video\"\n"
                                                    "    Button \"Show Interstitial\"\n"
                                                    "    Button \"Show Banner\"\n"
                                                    "    Button \"Hide Banner\"\n"
                                                    "    Label \"IsReady\"\n"
                                                    "    Button \"Is Rewarded ready\"\n"
                                                    "    Button \"Is Interstitial ready\"\n");
    Press("Show Rewarded Video");
    world.Advance(5.5f);
    // Closing after 5.5 s of world time must count as a full view: the events below have
    // VideoSuccess and no VideoCancel.
    ASSERT_TRUE(Engine::ScreenDump::Press(world, "Canvas Dummy Ad IRewardedAdResult/content/closeButton"))
        << Engine::ScreenDump::Text(world);
    world.StepFrames(3);
    // The controller's start comes before the facade's display event, but the facade's success
    // comes before the controller's finish. The comparison is exact, so an extra event fails too.
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded will show", "VideoDisplay", "VideoSuccess", "rewarded finished at default"}));

    heard.clear();
    Press("Show Banner");
    world.Advance(1.0f);
    // Only the presence of the event is asked, so repeats or other events beside it are accepted.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "BannerDisplay"), heard.end());
    ASSERT_NE(banner->CurrentProvider(), nullptr);
    ASSERT_NE(banner->CurrentProvider()->CurrentResult(), nullptr);
    EXPECT_EQ(banner->CurrentProvider()->CurrentResult()->Placement(), "default_banner");
    // The same text is searched before and after hiding, so its later absence cannot come from a
    // wrong search string.
    EXPECT_NE(Engine::ScreenDump::Text(world).find("Mediation Banner"), std::string::npos);
    Press("Hide Banner");
    EXPECT_EQ(Engine::ScreenDump::Text(world).find("Mediation Banner"), std::string::npos);

    heard.clear();
    Press("Show Interstitial");
    // Exact as well: the interstitial raises none of the recorded video events within the three
    // frames of Press.
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitial will show"}));
}

TEST_F(OrvexAdsTesterGUITest, ThePublisherPanelsAreFoundAfterTheAdPanelsAndMadeWithoutArguments) {
    StartPackaged();
    const auto panels = PanelTypes();
    // Gives the index of a name, or panels.size() when it is not in the list: with 10 panels an
    // unknown name gives 10.
    const auto at = [&panels](const std::string& name) { return std::find(panels.begin(), panels.end(), name) - panels.begin(); };
    // The later of the two ad panels. If either were absent, the maximum would be panels.size()
    // and the assertion below would stop the test.
    const auto lastAdPanel = std::max(at("Lumora.Advertisements.TesterGUI.AdvertisementsFoldout"),
                                      at("Lumora.Advertisements.UserJourney.UserJourneyFoldout"));
    ASSERT_LT(lastAdPanel, static_cast<std::ptrdiff_t>(panels.size()));
    const struct {
        const char* type;
        const char* name;
    } publisher[] = {{OrvexPanel, "Advertisements Orvex"},
                     {"Lumora.TesterGUI.Orvex.FirebaseFoldout", "Firebase"},
                     {"Lumora.Facebook.FacebookFoldout", "Facebook"}};
    for (const auto& panel : publisher) {
        SCOPED_TRACE(panel.type);
        // Needed beside the next check: an absent panel gets the index panels.size(), which is
        // greater than lastAdPanel and would pass as correctly ordered.
        EXPECT_LT(at(panel.type), static_cast<std::ptrdiff_t>(panels.size()));
        EXPECT_GT(at(panel.type), lastAdPanel);
        auto made = CreatePanel(panel.type);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Name(), panel.name);
    }
}

// Every simulated provider of the controller used up, its next prepare failing.
template <class T, class C>
void OrvexPanelUseUp(C& controller) {
    for (const auto& provider : controller.Providers()) {
        // T has to be named by the caller, while C follows from the argument. A provider that is
        // not a simulated one for T makes the cast null and is left alone.
        if (auto simulated = std::dynamic_pointer_cast<Dummy::DummyProviderBase<T>>(provider)) {
            simulated->Reset();
            simulated->SetFailPrepare(true);
        }
    }
}

TEST_F(OrvexAdsTesterGUITest, WithoutAdsOnlyTheReadinessProbesAnswerAndTheyStartAPrepare) {
    // Set before the facade starts; the assertion on NoAds() confirms that it was taken up.
    world.prefs().SetInt(Orvex::NoAdsKey, 1);
    StartFacade();
    ASSERT_TRUE(Orvex::NoAds());
    // Drops the start-up lines, so the zero count of "Show() called." covers just the four presses
    // and the second after them.
    log.Clear();
    for (const char* show : {"Show Rewarded Video", "Show Interstitial", "Show Banner", "Hide Banner"}) Press(show);
    world.Advance(1.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "Show() called."), 0u);
    EXPECT_EQ(Engine::ScreenDump::Text(world).find("Mediation Banner"), std::string::npos);

    // The simulated rewarded provider makes itself available again at every
    // prepare, so its probe ends ready; the interstitial stays unready.
    OrvexPanelUseUp<Lumora::Advertisements::IRewardedAdResult>(*rewarded);
    OrvexPanelUseUp<Lumora::Advertisements::IInterstitialAdResult>(*Orvex::InterstitialController());
    // Both must be unready first. Otherwise "True" could be left-over readiness and not the effect
    // of the prepare that the probe starts.
    ASSERT_FALSE(rewarded->IsReady());
    ASSERT_FALSE(Orvex::InterstitialController()->IsReady());
    const struct {
        const char* button;
        const char* answer;
        const char* provider;
    } probes[] = {
        {"Is Rewarded ready", "True", "[DummyMediationRewardedProvider] Prepare called with placement default."},
        {"Is Interstitial ready", "False", "[DummyMediationInterstitialProvider] Prepare called with placement default."},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.button);
        // Cleared for each probe, so an answer or a prepare line of the probe before is not
        // counted.
        log.Clear();
        Press(probe.button);
        std::vector<std::string> answers;
        for (const auto& m : log.messages())
            if (m.message == "True" || m.message == "False") answers.push_back(m.message);
        // Compared with a one-element list: a probe that answers twice, or not at all, fails.
        EXPECT_EQ(answers, std::vector<std::string>{probe.answer});
        EXPECT_GE(log.CountContaining(Engine::LogType::Log, probe.provider), 1u) << "the probe started a prepare at \"default\"";
    }
}

}  // namespace
