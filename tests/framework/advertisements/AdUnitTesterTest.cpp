/*
 * Checks the tester panel for ad units: its buttons, its log with fade and counter, its status
 * rows, and the naming helpers behind the labels. StartPackaged must run first; Unit then builds
 * the panel on first use and opens the requested unit, and Press clicks a button found by its
 * text. The tests step the world and read the results back from the element tree, so they depend
 * on header texts, child order and exact wording. Refreshing and logging happen just while the
 * foldouts concerned are open, which several tests exercise by collapsing them.
 */
#include "framework/modules/advertisements/tester_gui_foldouts/TesterGUIAdUnitTester.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/ui/Button.h"
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyUI.h"
#include "framework/extras/dummy_ads_provider/DummyCrossPromoRewardedProvider.h"
#include "framework/extras/dummy_ads_provider/DummyMediationRewardedProvider.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements_interface/IRewardedAdResult.h"
#include "tests/support/TesterPanelWorld.h"

namespace {

namespace Ads = Lumora::Advertisements;
using Engine::DocUi::Button;
using Engine::DocUi::Foldout;
using Engine::DocUi::Label;
using Engine::DocUi::VisualElement;

class AdUnitTesterTest : public TestSupport::TesterPanelWorld {
protected:
    // The "Advertisements Tester" filled, its unit `name` open.
    Foldout& Unit(const std::string& name) {
        // The panel is built once per test and reused, so a second unit opens beside the first and
        // references to earlier elements stay usable.
        if (!panel) {
            panel = CreatePanel("Lumora.Advertisements.TesterGUI.AdvertisementsFoldout");
            filled = Fill(*panel);
        }
        auto* unit = Child<Foldout>(*filled, name);
        EXPECT_NE(unit, nullptr) << name;
        unit->SetValue(true);
        return *unit;
    }
    // Looks the log up by its current header, since the text changes with every line, for example
    // from "Logs (0)" to "Logs (1)".
    static Foldout& Logs(Foldout& unit) { return *Child<Foldout>(unit, LogHeader(unit)); }
    static std::string LogHeader(const Foldout& unit) {
        for (const auto& child : unit.Children())
            if (auto* f = dynamic_cast<Foldout*>(child.get()); f && f->text().starts_with("Logs (")) return f->text();
        // A unit without a log gives an empty header rather than an error.
        return {};
    }
    static Foldout& Status(Foldout& unit) {
        for (const auto& child : unit.Children())
            if (auto* f = dynamic_cast<Foldout*>(child.get()); f && f->text().starts_with("Status ")) return *f;
        // A reference cannot stand for "not found", so a missing panel ends the test with an
        // exception.
        throw std::runtime_error("no status panel");
    }
    // The messages of the log's rows, in order.
    static std::vector<std::string> Lines(Foldout& unit) {
        std::vector<std::string> lines;
        // The message is the second element of a row, hence index 1.
        for (const auto& row : Logs(unit).Children()) lines.push_back(TextOf(*row->ElementAt(1)));
        return lines;
    }
    static bool HasLineStartingWith(Foldout& unit, const std::string& start) {
        for (const auto& line : Lines(unit))
            if (line.starts_with(start)) return true;
        return false;
    }
    // The same text occurs in two sections: nth 0 picks the button under "State API:", nth 1 the
    // one under "Callback API:". A click works on a collapsed unit too.
    void Press(Foldout& unit, const std::string& text, int nth = 0) {
        auto* button = Child<Button>(unit, text, nth);
        ASSERT_NE(button, nullptr) << text;
        button->Click();
    }
    std::shared_ptr<Ads::IAdUnitController<Ads::IRewardedAdResult>> Rewarded() const {
        return Core::GetService<Ads::AdvertisementsService>()->GetAdUnitController<Ads::IRewardedAdResult>();
    }
    template <class P>
    std::shared_ptr<P> RewardedProvider() const {
        // Returns the first provider of the requested type in the controller's order, or null if
        // there is none.
        for (const auto& provider : Rewarded()->Providers())
            if (auto found = std::dynamic_pointer_cast<P>(provider)) return found;
        return nullptr;
    }

    std::shared_ptr<Lumora::TesterGUI::ITesterGUIFoldout> panel;
    std::shared_ptr<Foldout> filled;
};

TEST_F(AdUnitTesterTest, EachUnitCarriesItsCallsItsLogAndItsStatus) {
    StartPackaged();
    Foldout& rewarded = Unit("Rewarded");
    // This order is what gives Press its nth argument its meaning: the state buttons come before
    // the callback buttons with the same texts.
    EXPECT_EQ(Texts(rewarded), (std::vector<std::string>{"State API:", "Prepare()", "Show()", "Callback API:", "Prepare()",
                                                          "Show()", "Logs (0)", "Status Rewarded"}));
    Foldout& logs = Logs(rewarded);
    EXPECT_FLOAT_EQ(logs.style.opacity, 0.7f);
    EXPECT_TRUE(logs.value());
    auto* clear = logs.header().Q<Button>();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text, "Clear");
    EXPECT_EQ(clear->style.height, Engine::DocUi::Length::Pixels(22.0f));
    EXPECT_FALSE(Status(rewarded).value());

    Foldout& banner = Unit("Banner");
    EXPECT_EQ(Texts(banner), (std::vector<std::string>{"State API:", "Prepare()", "Show()", "Callback API:", "Prepare()",
                                                        "Show()", "Hide:", "Hide()", "Destroy()", "Logs (0)", "Status Banner"}));
    Press(banner, "Hide()");
    Press(banner, "Destroy()");
    // In these literals the space after the last hex escape matters. An escape takes in every hex
    // digit that follows, so a C placed directly behind it would become part of the number.
    EXPECT_EQ(Lines(banner), (std::vector<std::string>{"\xE2\x86\x92 Called: Hide();", "\xE2\x86\x92 Called: Destroy()"}));
}

TEST_F(AdUnitTesterTest, ButtonsLogTheirCallFirstAndTheControllerAnswers) {
    StartPackaged();
    Foldout& rewarded = Unit("Rewarded");
    auto mediation = RewardedProvider<Ads::DummyProvider::DummyMediationRewardedProvider>();
    ASSERT_NE(mediation, nullptr);
    mediation->Reset();  // not ready: the state call prepares
    Press(rewarded, "Prepare()");
    // Checked before any time passes: the call's own line must be there alone, ahead of whatever
    // the controller answers.
    EXPECT_EQ(Lines(rewarded), (std::vector<std::string>{"\xE2\x86\x92 Called: Prepare(\"default\");"}));
    world.Advance(1.0f);
    EXPECT_TRUE(Rewarded()->IsReady());
    EXPECT_EQ(Lines(rewarded).back(), "\xE2\x86\x90 Ready event");

    Press(rewarded, "Show()", 1);
    EXPECT_TRUE(HasLineStartingWith(rewarded, "\xE2\x86\x92 Called: Show(OnShowResult,\"default\");"));
    world.Advance(6.0f);  // the simulated video, then its close button
    // The close button lives on the simulated ad's own screen, outside the tester panel, so it is
    // reached through the provider's display handler. The show finishes, with its reward, once
    // that button is invoked.
    auto* display = dynamic_cast<Ads::DummyProvider::AdvertisementsDummyUI*>(mediation->DisplayHandler().get());
    ASSERT_NE(display, nullptr);
    display->closeButton->onClick.Invoke();
    world.StepFrames(2);
    EXPECT_TRUE(HasLineStartingWith(rewarded, "\xE2\x86\x90 ShowResult Callback: Rewarded WasRewarded:True"));
    EXPECT_TRUE(HasLineStartingWith(rewarded,
                                    "\xE2\x86\x90 Finished Success:True Rewarded:True Clicked:False \nDummyMediationRewardedProvider"));
    const std::string header = LogHeader(rewarded);
    // Counter and rows agree here because the unit stayed open and Clear was not pressed.
    EXPECT_EQ(header, "Logs (" + std::to_string(Lines(rewarded).size()) + ")");
}

// The header counts the lines written since the panel was built, while the rows are what is left
// on display. Traced: one line gives 1, the collapsed press adds nothing, the next gives 2, Clear
// removes the rows but leaves 2, and Destroy gives 3 with a single row showing.
TEST_F(AdUnitTesterTest, ACollapsedUnitLosesItsLinesAndClearKeepsTheCount) {
    StartPackaged();
    Foldout& banner = Unit("Banner");
    Press(banner, "Hide()");
    banner.SetValue(false);
    Press(banner, "Hide()");
    EXPECT_EQ(LogHeader(banner), "Logs (1)") << "a line while collapsed is lost, not counted";
    EXPECT_EQ(Lines(banner).size(), 1u);
    banner.SetValue(true);
    Press(banner, "Hide()");
    Logs(banner).header().Q<Button>()->Click();
    EXPECT_EQ(Logs(banner).childCount(), 0u);
    EXPECT_EQ(LogHeader(banner), "Logs (2)") << "Clear keeps the count";
    Press(banner, "Destroy()");
    EXPECT_EQ(LogHeader(banner), "Logs (3)");
    EXPECT_EQ(Lines(banner).size(), 1u);
}

TEST_F(AdUnitTesterTest, ANewLineFlashesTheLogAndItSettlesAtItsRestingOpacity) {
    StartPackaged();
    Foldout& interstitial = Unit("Interstitial");
    Foldout& logs = Logs(interstitial);
    // Without this wait a late start-up line could restart the fade in the middle of the
    // measurement and add to the line count.
    world.Advance(1.0f);  // the start-up prepare's events are in
    // Ready already: the callback form answers at once, and nothing follows.
    const std::size_t before = Lines(interstitial).size();
    Press(interstitial, "Prepare()", 1);
    // The first sample is taken before any frame is stepped, so index 0 is the moment of the press
    // and index n the state after n frames.
    std::vector<float> opacity{logs.style.opacity};
    for (int frame = 0; frame < 40; ++frame) {
        world.StepFrame();
        opacity.push_back(logs.style.opacity);
    }
    EXPECT_FLOAT_EQ(opacity[0], 1.0f) << "full in the line's own frame";
    // From 1.0 down to 0.7 in steps of 0.01 takes 30 frames. Rounding may leave the value a hair
    // above 0.7 and cause one more step, so frame 31 is not checked here and the resting value is
    // allowed to be 0.011 off.
    for (int frame = 1; frame <= 30; ++frame) EXPECT_NEAR(opacity[frame], opacity[frame - 1] - 0.01f, 1e-4f) << frame;
    // Exact equality is intended: once at rest the value must not move at all.
    for (int frame = 32; frame <= 40; ++frame) EXPECT_EQ(opacity[frame], opacity[31]) << frame;
    EXPECT_NEAR(opacity[40], 0.7f, 0.011f);
    ASSERT_EQ(Lines(interstitial).size(), before + 2) << "the call and its answer, in one frame";
    EXPECT_TRUE(Lines(interstitial).back().starts_with("\xE2\x86\x90 PrepareResult Callback for Interstitial Ready : True (t="));
    Press(interstitial, "Prepare()", 1);
    EXPECT_FLOAT_EQ(logs.style.opacity, 1.0f) << "a new line starts again";

    // The game paused: the fade runs on unscaled time.
    world.time().SetTimeScale(0.0f);
    // The press above put the opacity back to 1, so reaching the resting value with a time scale
    // of 0 shows that the fade does not depend on game time.
    world.Advance(1.0f);
    EXPECT_NEAR(logs.style.opacity, 0.7f, 0.011f);
}

TEST_F(AdUnitTesterTest, TheStatusFollowsTheActiveProviderAndEachProviderRow) {
    StartPackaged();
    Foldout& rewarded = Unit("Rewarded");
    Foldout& status = Status(rewarded);
    // Each provider takes three elements: its name, a row of buttons, and its status. Four
    // providers fill indexes 0 to 11, the heading is 12 and the controller's text 13. Provider n
    // therefore starts at 3n, which puts the second one's name at 3, its buttons at 4 and its
    // status at 5.
    EXPECT_EQ(Texts(status), (std::vector<std::string>{"DummyMediation", "VisualElement", "Status: ", "DummyCrossPromo",
                                                        "VisualElement", "Status: ", "AlMax", "VisualElement", "Status: ",
                                                        "CrossPromo", "VisualElement", "Status: ", "Controller status:", ""}));
    Label& controllerStatus = *dynamic_cast<Label*>(status.ElementAt(13));
    Label& mediationName = *dynamic_cast<Label*>(status.ElementAt(0));
    Label& crossName = *dynamic_cast<Label*>(status.ElementAt(3));
    EXPECT_EQ(mediationName.style.marginRight, Engine::DocUi::Length::Percent(25.0f));
    EXPECT_FLOAT_EQ(mediationName.style.opacity, 0.7f);
    world.Advance(0.2f);
    EXPECT_EQ(controllerStatus.text, "") << "nothing while the status panel is closed";

    status.SetValue(true);
    Press(rewarded, "Prepare()");
    world.Advance(0.1f);
    EXPECT_EQ(controllerStatus.text, "Active provider: [DummyMediation]\n[Ready:True] [State:Ready]");
    // The active provider is marked by a coloured name; the other keeps a fully transparent
    // background.
    EXPECT_EQ(mediationName.style.backgroundColor, Engine::Color(0.6f, 0.3f, 0.7f, 0.8f));
    EXPECT_EQ(crossName.style.backgroundColor.a, 0.0f);

    // The rows reach their provider directly.
    auto cross = RewardedProvider<Ads::DummyProvider::DummyCrossPromoRewardedProvider>();
    cross->Reset();
    auto* crossRow = status.ElementAt(4);
    // This click bypasses the controller, so the prepare carries the placement "testergui" and not
    // the unit's "default".
    Child<Button>(*crossRow, "Prepare")->Click();
    EXPECT_TRUE(log.Contains("[DummyCrossPromoRewardedProvider] Prepare called with placement testergui."));
    world.Advance(1.0f);
    for (std::size_t at : {2u, 5u}) EXPECT_EQ(TextOf(*status.ElementAt(at)), "   Status: [Ready]\n   [Ready:True]") << at;

    // Closed, the texts stay as they were.
    status.SetValue(false);
    // Changes the real state while the panel is closed; the texts checked below still say Ready
    // because nothing refreshes them.
    RewardedProvider<Ads::DummyProvider::DummyMediationRewardedProvider>()->Reset();
    world.Advance(0.3f);
    EXPECT_EQ(controllerStatus.text, "Active provider: [DummyMediation]\n[Ready:True] [State:Ready]");
    EXPECT_EQ(TextOf(*status.ElementAt(2)), "   Status: [Ready]\n   [Ready:True]");
}

TEST_F(AdUnitTesterTest, WithoutAPrepareThereIsNoActiveProvider) {
    StartPackaged({}, [](nlohmann::json& config) {
        // Each entry is a list of pairs beginning with a string, which the JSON library turns into
        // one object. "Banner", for example, yields the result type "IBannerAdResult". With
        // autoPrepare off for all three formats, no controller chooses a provider at start-up.
        auto& units = config["AdvertisementsConfigNode"]["adUnitConfigs"];
        for (const char* format : {"Banner", "Interstitial", "Rewarded"})
            units.push_back({{"adUnitName", format},
                             {"adUnitResultType", std::string("I") + format + "AdResult"},
                             {"selectorType", "Lumora.Advertisements.Selectors.FirstReadySelector`1"},
                             {"autoPrepare", false}});
    });
    Foldout& rewarded = Unit("Rewarded");
    Foldout& status = Status(rewarded);
    status.SetValue(true);
    world.Advance(0.1f);
    // The controller's text is the last child, so it can be found without knowing how many
    // providers are listed.
    EXPECT_EQ(TextOf(*status.Children().back()), "No active provider: [Null] [State:Default]");
    // Collapsing the unit stops the controller's refresh too.
    rewarded.SetValue(false);
    // The prepare itself still goes out; what must stay unchanged is the text, although the status
    // foldout inside the collapsed unit was left open.
    Press(rewarded, "Prepare()");
    world.Advance(1.0f);
    EXPECT_EQ(TextOf(*status.Children().back()), "No active provider: [Null] [State:Default]");
}

TEST(AdTesterTextsTest, UnitAndProviderNamesLoseTheFormatAndTheWordProvider) {
    using Ads::TesterGUI::AdTesterTexts;
    struct NameCase {
        const char* resultInterface;
        const char* provider;
        const char* shortName;
        const char* label;
    };
    const NameCase cases[] = {
        {"IRewardedAdResult", "DummyMediationRewardedProvider", "Rewarded", "DummyMediation"},
        {"IRewardedAdResult", "AlMaxRewardedProvider", "Rewarded", "AlMax"},
        {"IBannerAdResult", "DummyCrossPromoBannerProvider", "Banner", "DummyCrossPromo"},
        {"IMoreGamesAdResult", "CrossPromoMoreGamesProvider", "MoreGames", "CrossPromo"},
        {"IInterstitialAdResult", "InterstitialProvider", "Interstitial", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.provider);
        EXPECT_EQ(AdTesterTexts::ShortUnitName(c.resultInterface), c.shortName);
        EXPECT_EQ(AdTesterTexts::ProviderLabel(c.provider, c.shortName), c.label);
    }
}

TEST_F(AdUnitTesterTest, ATesterWithoutASourceFactoryAnswersAnEmptyFoldout) {
    StartPackaged();
    Ads::TesterGUI::TesterGUIAdUnitTester<Ads::IRewardedAdResult> tester;
    // The empty first argument leaves the tester without a factory. It must log that and still
    // hand out a usable element, so a caller can add it to a panel without a null check.
    tester.Construct({}, "Rewarded");
    auto element = tester.GetVisualElement();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->childCount(), 0u);
    EXPECT_EQ(element.get(), tester.GetVisualElement().get()) << "built once";
    EXPECT_TRUE(log.Contains("no source IElementFactory"));
}

}  // namespace
