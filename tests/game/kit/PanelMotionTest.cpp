// Sliding panels and fading groups, stepped frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"

namespace Game {
namespace {

// Checks panels that slide and groups that fade, with attention to when their events fire relative
// to the motion. The fixture's panel starts hidden at -1500, and its listeners record the panel's
// state at the moment they run, so one string proves both the event and its timing. The fader test
// builds its own world and counts events instead. Both also reverse a motion halfway to see that
// the abandoned one has no late effect.
class SlidingPanelTest : public ::testing::Test {
protected:
    SlidingPanelTest() {
        Engine::GameObject& panelObject = world.CreateGameObject("UpgradePanel");
        panel = &panelObject.AddComponent<Engine::RectTransform>();
        panel->SetAnchoredPosition({0, -1500});
        panelObject.SetActive(false);
        // The slider sits on an object of its own, so hiding the panel does not deactivate the
        // component that moves it.
        slider = &world.CreateGameObject("Slider").AddComponent<SlideInAndOutUIPanel>();
        slider->panelToSlide = panel;
        // Each notes whether the panel had already arrived when it ran.
        slider->OnSlideInDoneEvent.AddPersistent(
            [this] { events.push_back(panel->anchoredPosition().y == 0 ? "in-arrived" : "in"); });
        slider->OnDoneEvent.AddPersistent(
            [this] { events.push_back(panel->gameObject().activeSelf() ? "out" : "out-hidden"); });
    }
    bool Shown() const { return panel->gameObject().activeSelf(); }

    Engine::Testing::TestWorld world;
    Engine::RectTransform* panel = nullptr;
    SlideInAndOutUIPanel* slider = nullptr;
    std::vector<const char*> events;
};

TEST_F(SlidingPanelTest, InFiresAtTheStartAndOutFiresAtOnceAndHidesAtTheEnd) {
    int hooked = 0;
    slider->OnPanelOpenActionFTUE = [&] { ++hooked; };
    slider->SlideInPanel(0.0f);
    EXPECT_TRUE(Shown());
    // Plain "in" means that the event ran while the panel was still on its way.
    EXPECT_EQ(events, (std::vector<const char*>{"in"}));
    EXPECT_EQ(hooked, 1);
    EXPECT_FALSE(slider->OnPanelOpenActionFTUE);
    world.Advance(0.18f);
    EXPECT_EQ(panel->anchoredPosition().y, 0.0f);

    slider->SlideInPanel(0.0f);  // the hook ran once only
    EXPECT_EQ(hooked, 1);

    // The repeated slide in fires its event as well, so the list is emptied before the slide out
    // is checked.
    events.clear();
    slider->SlideOutPanel(-1500.0f);
    EXPECT_EQ(events, (std::vector<const char*>{"out"}));
    world.Advance(0.05f);
    EXPECT_TRUE(Shown());
    // That makes 0.11 s since the slide out began: the panel was still shown at 0.05 s and is
    // hidden once it has arrived.
    world.Advance(0.06f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(panel->anchoredPosition().y, -1500.0f);
}

TEST_F(SlidingPanelTest, OutThenInBeforeTheOutEndsKeepsThePanelShown) {
    slider->SlideInPanel(0.0f);
    world.Advance(0.2f);
    slider->SlideOutPanel(-1500.0f);
    world.Advance(0.05f);
    slider->SlideInPanel(0.0f);
    // Half a second is far longer than the slide out needs, so a hide left over from it would have
    // happened by now.
    world.Advance(0.5f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel->anchoredPosition().y, 0.0f);
}

TEST(FaderTest, InIsInteractableAtOnceAndReportsAtTheEndOutTheOtherWay) {
    Engine::Testing::TestWorld world;
    Engine::GameObject& hud = world.CreateGameObject("OnScreenButtons");
    auto& group = hud.AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    auto& fader = hud.AddComponent<CanvasGroupDoFader>();
    int fadedIn = 0;
    int fadedOut = 0;
    fader.OnFadeInDone.AddPersistent([&] { ++fadedIn; });
    fader.OnFadeOutDone.AddPersistent([&] { ++fadedOut; });
    // A hook that arms itself again while it runs keeps the new arming.
    int hooked = 0;
    fader.AfterFadingInFTUE = [&] {
        ++hooked;
        fader.AfterFadingInFTUE = [&] { hooked += 10; };
    };
    world.StepFrame();

    fader.FadeInGroup();
    EXPECT_TRUE(group.interactable());
    // The hook runs when the fade in starts, whereas OnFadeInDone waits for the end, between 0.1
    // and 0.16 s.
    EXPECT_EQ(hooked, 1);
    world.Advance(0.1f);
    EXPECT_EQ(fadedIn, 0);
    EXPECT_GT(group.alpha(), 0.0f);
    world.Advance(0.06f);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(group.alpha(), 1.0f);

    fader.FadeOutGroup();
    EXPECT_FALSE(group.interactable());
    // Fading in again before the out ends: the out never reports.
    world.Advance(0.05f);
    fader.FadeInGroup();
    // The first hook added 1 and armed a second that adds 10, giving 11. The used hook must
    // therefore be cleared before it is called, since clearing it afterwards would wipe the new
    // arming.
    EXPECT_EQ(hooked, 11);
    world.Advance(0.2f);
    // By now 0.25 s have passed since the fade out began, more than a full fade takes, so a fade
    // out that was still alive would have reported.
    EXPECT_EQ(fadedOut, 0);
    EXPECT_EQ(fadedIn, 2);
    fader.FadeOutGroup();
    world.Advance(0.16f);
    EXPECT_EQ(fadedOut, 1);
    EXPECT_EQ(group.alpha(), 0.0f);
}

}  // namespace
}  // namespace Game
