// The kit's panel mover, fader and button presser on the restaurant's own
// HUD, built from the scene data file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/CanvasImagePopperOnClick.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

// Plays the sliding panel, the fader and the button punch on the launched restaurant's HUD.
// Buttons are pressed by their screen paths, and results are read from the settings slider and
// from the fader held by the global registry. The heights to compare with are read from the scene
// data, so the checks follow that data. The fixture may fail to find the slider or the registry,
// so tests assert the pointers they need before using them.
constexpr const char* SettingsButton = "HUD/SafeArea/OnScreenButtons/SettingsButton";
constexpr const char* CloseButton = "HUD/SafeArea/Settings/Close";

// The heights the scene data gives sliding panels.
struct PanelHeights {
    // Both heights start out equal, so if the section is not read, Open() and Closed() stay the
    // same and the first test stops at its check that they differ.
    float panelOpenHeight = 1.0f;
    float panelClosedHeight = 1.0f;
    ENGINE_FIELDS(PanelHeights, panelOpenHeight, panelClosedHeight)
};

class RestaurantHudKitTest : public ::testing::Test {
protected:
    // Uses EXPECT because googletest's ASSERT macros return from the function and cannot be used
    // in a constructor. A failed lookup leaves a null pointer for the tests to assert on.
    RestaurantHudKitTest() {
        auto file = SceneDataFile::Load(RestaurantScene::SceneFile(*world));
        EXPECT_TRUE(file && file->ReadSection("uiKit", heights));
        // The settings object starts hidden, so the search has to reach inactive objects as well.
        for (auto* slider : world->FindObjectsOfType<SlideInAndOutUIPanel>(true))
            if (slider->gameObject().name() == "Settings") settings = slider;
        registry = GlobalVariablesContainer::Instance();
        if (settings == nullptr) return;
        // Each notes whether the panel had arrived when it ran.
        settings->OnSlideInDoneEvent.AddPersistent(
            [this] { events.push_back(Height() == Open() ? "in-arrived" : "in"); });
        settings->OnDoneEvent.AddPersistent([this] { events.push_back(Shown() ? "out" : "out-hidden"); });
    }
    // A failed ASSERT here leaves only this helper, and the calling test carries on. The two
    // frames let the press take effect before the caller looks at the result.
    void Press(const char* id) {
        ASSERT_TRUE(Engine::ScreenDump::Press(*world, id)) << id;
        world->StepFrames(2);
    }
    bool Shown() const { return settings->gameObject().activeSelf(); }
    float Height() const { return settings->panelToSlide->anchoredPosition().y; }
    float Open() const { return heights.panelOpenHeight; }
    float Closed() const { return heights.panelClosedHeight; }
    // Dereferences both the registry and its fader, so a test must assert the two before calling
    // this or OnScreenGroup().
    CanvasGroupDoFader& OnScreen() const { return *registry->onScreenButtonsFader; }
    Engine::CanvasGroup& OnScreenGroup() const { return *OnScreen().GetComponent<Engine::CanvasGroup>(); }

    // Declared before the world so that it is constructed first. The checks for zero errors then
    // cover the launch of the restaurant too.
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world = TestSupport::LaunchRestaurant();
    PanelHeights heights;
    SlideInAndOutUIPanel* settings = nullptr;
    GlobalVariablesContainer* registry = nullptr;
    std::vector<const char*> events;
};

TEST_F(RestaurantHudKitTest, TheSettingsPanelSlidesInFromItsButtonAndOutFromClose) {
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(registry->onScreenButtonsFader);
    ASSERT_NE(Open(), Closed());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Height(), Closed());

    Press(SettingsButton);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(events, (std::vector<const char*>{"in"}));
    // An open panel fades the on-screen buttons out.
    EXPECT_FALSE(OnScreenGroup().interactable());
    world->Advance(0.18f);
    EXPECT_EQ(Height(), Open());
    EXPECT_EQ(OnScreenGroup().alpha(), 0.0f);

    events.clear();
    Press(CloseButton);
    EXPECT_EQ(events, (std::vector<const char*>{"out"}));
    EXPECT_TRUE(OnScreenGroup().interactable());
    // The slide out and the fade in run side by side but end at different times. The panel is
    // still shown after this short step, is hidden 0.06 s later, and the buttons get another 0.1 s
    // to reach full alpha.
    world->Advance(0.02f);
    EXPECT_TRUE(Shown());
    world->Advance(0.06f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Height(), Closed());
    world->Advance(0.1f);
    EXPECT_EQ(OnScreenGroup().alpha(), 1.0f);
    EXPECT_NE(Engine::ScreenDump::Find(*world, SettingsButton), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(RestaurantHudKitTest, ReopeningTheSettingsPanelBeforeItHasSlidOutKeepsItShown) {
    ASSERT_NE(settings, nullptr);
    Press(SettingsButton);
    world->Advance(0.2f);
    Press(CloseButton);
    // The on-screen buttons take presses again at once, while they still fade in.
    Press(SettingsButton);
    // Long enough for the first slide out to have ended, so a hide left over from it would show
    // here.
    world->Advance(0.5f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Height(), Open());
    EXPECT_NE(Engine::ScreenDump::Find(*world, CloseButton), nullptr);
}

TEST_F(RestaurantHudKitTest, TheOnScreenButtonsFadeThroughTheFaderAndIgnorePressesWhileFadedOut) {
    ASSERT_NE(registry, nullptr);
    ASSERT_TRUE(registry->onScreenButtonsFader);
    int fadedIn = 0;
    int fadedOut = 0;
    int hooked = 0;
    OnScreen().OnFadeInDone.AddPersistent([&] { ++fadedIn; });
    OnScreen().OnFadeOutDone.AddPersistent([&] { ++fadedOut; });
    OnScreen().AfterFadingInFTUE = [&] { ++hooked; };

    registry->FadeOutOnScreenButtons();
    EXPECT_FALSE(OnScreenGroup().interactable());
    // The fade has only just begun, but the group stopped being interactable at its start, so the
    // press must already do nothing.
    Press(SettingsButton);
    EXPECT_FALSE(Shown());
    world->Advance(0.16f);
    EXPECT_EQ(fadedOut, 1);
    EXPECT_EQ(OnScreenGroup().alpha(), 0.0f);

    registry->FadeInOnScreenButtons();
    EXPECT_TRUE(OnScreenGroup().interactable());
    EXPECT_EQ(hooked, 1);
    EXPECT_FALSE(OnScreen().AfterFadingInFTUE);
    // The hook has run while the done event has not: the one belongs to the start of the fade, the
    // other to its end.
    EXPECT_EQ(fadedIn, 0);
    world->Advance(0.16f);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(OnScreenGroup().alpha(), 1.0f);
    // The same press that was ignored while faded out now opens the panel, which shows that the
    // fade was what blocked it.
    Press(SettingsButton);
    EXPECT_TRUE(Shown());
}

TEST_F(RestaurantHudKitTest, HudAndPanelButtonsPunchOnceAtATimeAndComeBackToTheirSize) {
    ASSERT_NE(registry, nullptr);
    // The rating button is switched on by name first, so that it is there to be found and pressed.
    registry->EnableGivenHUDButton("Rating");
    const std::string rating = "HUD/SafeArea/OnScreenButtons/Rating";
    for (const std::string& id : {rating, std::string(SettingsButton)}) {
        SCOPED_TRACE(id);
        Engine::GameObject* button = Engine::ScreenDump::Find(*world, id);
        ASSERT_NE(button, nullptr);
        auto* popper = button->GetComponent<CanvasImagePopperOnClick>();
        ASSERT_NE(popper, nullptr);
        Press(id.c_str());
        EXPECT_TRUE(popper->popping);
        EXPECT_NE(button->transform().localScale(), Engine::Vector3::one());
        world->Advance(0.15f);
        EXPECT_FALSE(popper->popping);
        EXPECT_EQ(button->transform().localScale(), Engine::Vector3::one());
        // Each press also opens a panel, and an open panel can leave the on-screen buttons unable
        // to take presses. It is closed again, and the wait below gives the HUD time to return
        // before the next button.
        if (id == SettingsButton) Press(CloseButton);
        if (id == rating) Press("HUD/RatingsPanel/Close");
        world->Advance(0.3f);
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace Game
