// Button presses on the interface and taps on world buttons.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/kit/CanvasImagePopperOnClick.h"
#include "game/core/kit/ObjectButton.h"
#include "game/ftue/FTUEManager.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

using Engine::Vector3;

// A buy button in the middle of the screen and the not-enough-money popup.
class ButtonPopperTest : public ::testing::Test {
protected:
    // Build creates the objects first, and the frame stepped after it lets them start before a
    // test presses anything. The canvas is fitted to the screen size that the event system
    // reports, so the button ends up in the middle of the area that taps are aimed at.
    ButtonPopperTest() {
        world.Build([&] {
            Engine::GameObject& canvas = world.CreateGameObject("Canvas");
            canvas.SetLayer(Engine::kUiLayer);
            canvas.AddComponent<Engine::RectTransform>();
            canvas.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
            Engine::GameObject& buy = world.CreateGameObject("BuyButton", &canvas.transform());
            buy.SetLayer(Engine::kUiLayer);
            buy.AddComponent<Engine::RectTransform>().SetSizeDelta({300, 120});
            buy.AddComponent<Engine::Image>();
            button = &buy.AddComponent<Engine::Button>();
            popper = &buy.AddComponent<CanvasImagePopperOnClick>();
            // This flag lets a press on a non-interactable button ask for the popup. The tests
            // start with it on and clear it to see the request stop.
            popper->canShowNotEnoughMoney = true;

            Engine::GameObject& popupObject = world.CreateGameObject("NotEnoughPopup", &canvas.transform());
            popupObject.AddComponent<Engine::RectTransform>();
            popup = &popupObject.AddComponent<Engine::CanvasGroup>();
            title = &world.CreateGameObject("Title", &popupObject.transform()).AddComponent<Engine::Text>();
            // The popup starts hidden, so finding it active later means that a press opened it.
            popupObject.SetActive(false);
            auto& manager = world.CreateGameObject("NotEnough").AddComponent<NotEnoughMoneyPopUpManager>();
            manager.notEnoughPopupCanvas = popup;
            manager.notenoughText = title;
            tutorials = &world.CreateGameObject("FTUE").AddComponent<FTUEManager>();
        });
        world.StepFrame();
    }
    // Taps (540, 960), a point on the 300 by 120 button in the middle of the screen. The two
    // frames let the injected tap be handled and the punch begin, so a caller can check the result
    // straight away.
    void Press() {
        world.GetSystem<Engine::Input>().InjectTap({540, 960});
        world.StepFrames(2);
    }
    Engine::Vector3 Scale() const { return button->transform().localScale(); }

    Engine::Testing::TestWorld world;
    Engine::Button* button = nullptr;
    CanvasImagePopperOnClick* popper = nullptr;
    Engine::CanvasGroup* popup = nullptr;
    Engine::Text* title = nullptr;
    FTUEManager* tutorials = nullptr;
};

TEST_F(ButtonPopperTest, AnInteractableButtonPunchesOnceAtATimeAndComesBackToItsSize) {
    Press();
    EXPECT_TRUE(popper->popping);
    EXPECT_NE(Scale(), Vector3::one());
    Press();  // ignored while the first press plays
    // The wait is counted from the second press, and 0.15 s is enough for the punch to be over.
    // The scale is compared exactly, so the punch has to end on one rather than near it.
    world.Advance(0.15f);
    EXPECT_FALSE(popper->popping);
    EXPECT_EQ(Scale(), Vector3::one());
    // The popup permission is on here too, yet a press on an interactable button must not ask for
    // the popup.
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(ButtonPopperTest, ANonInteractableCashButtonAsksForThePopupUnlessATutorialHoldsTheScreen) {
    button->SetInteractable(false);
    // The first press differs from the next one only in this flag, so a popup that stays hidden
    // here and opens below shows that the tutorial was what held it back.
    tutorials->ftueIsBeingShown = true;
    Press();
    EXPECT_FALSE(popup->gameObject().activeSelf());

    tutorials->ftueIsBeingShown = false;
    Press();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(title->text(), "NOT ENOUGH CASH!");
    // A refused press asks for the popup and does not punch, so the button must be neither popping
    // nor scaled.
    EXPECT_FALSE(popper->popping);
    EXPECT_EQ(Scale(), Vector3::one());

    // Without the scene's permission no popup is asked for.
    popup->gameObject().SetActive(false);
    popper->canShowNotEnoughMoney = false;
    Press();
    // The popup opened by the earlier press was hidden by hand before this one, so this check sees
    // only what the last press did.
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

// A world button on the real restaurant floor, tapped through the camera.
class ObjectButtonTest : public ::testing::Test {
protected:
    // The restaurant is already running when this body executes, because the world member's
    // initializer launches it. The kiosk is added to that live world, and one frame is stepped
    // before the camera mover is looked up.
    ObjectButtonTest() {
        world->Build([&] {
            Engine::GameObject& kiosk = world->CreateGameObject("Kiosk");
            kiosk.transform().SetPosition({0, 0, 0});
            kiosk.AddComponent<Engine::BoxCollider>().SetSize({2, 2, 2});
            button = &kiosk.AddComponent<ObjectButton>();
            // The button punches its own transform, so its local scale shows both the punch and
            // the reset.
            button->punchScalableObject = &kiosk.transform();
            button->OnClickEvent.AddPersistent([this] { ++clicks; });
        });
        world->StepFrame();
        mover = CameraMover::Instance();
    }
    // Hands the button's object to the world tap detector. Where a tap should be ignored, the
    // tests look at the click count and not at this result.
    bool Tap() { return world->GetSystem<Engine::WorldTapDetector>().TapObject(button->gameObject()); }

    std::unique_ptr<Engine::Testing::TestWorld> world = TestSupport::LaunchRestaurant();
    ObjectButton* button = nullptr;
    CameraMover* mover = nullptr;
    int clicks = 0;
};

TEST_F(ObjectButtonTest, ATapClicksPunchesAndResetsTheScaleWhileRepeatsWait) {
    ASSERT_TRUE(Tap());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->popping);
    // No time passes between the two taps, so the button is still popping and the click event must
    // not fire again.
    Tap();
    EXPECT_EQ(clicks, 1);
    world->Advance(0.25f);
    EXPECT_FALSE(button->popping);
    EXPECT_EQ(button->transform().localScale(), Vector3::one());
    Tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ObjectButtonTest, TapsAfterCameraMovementOrDuringATutorialAreIgnored) {
    ASSERT_NE(mover, nullptr);
    // A delta just above the threshold counts as a camera movement. The delta is later set to
    // exactly the threshold, and the tap counted at the end of the tutorial steps shows that the
    // limit itself still allows taps.
    mover->moveDelta = mover->moveDeltaTapDetectThreshold + 0.01f;
    Tap();
    EXPECT_EQ(clicks, 0);
    mover->moveDelta = mover->moveDeltaTapDetectThreshold;
    // The restaurant's own tutorial manager.
    ASSERT_NE(FTUEManager::Instance(), nullptr);
    FTUEManager& tutorial = *FTUEManager::Instance();
    tutorial.ftueIsBeingShown = true;
    Tap();
    EXPECT_EQ(clicks, 0);
    tutorial.ftueIsBeingShown = false;
    Tap();
    EXPECT_EQ(clicks, 1);
    // Lets the punch of the counted tap finish. Otherwise the next tap would be ignored because
    // the button is still popping, and the panel would prove nothing.
    world->Advance(0.3f);

    // A panel over the whole screen takes the press.
    Engine::GameObject& panel = world->CreateGameObject("Panel");
    panel.SetLayer(Engine::kUiLayer);
    panel.AddComponent<Engine::RectTransform>();
    panel.AddComponent<Engine::Canvas>().FitScreen(world->GetSystem<Engine::EventSystem>().screenSize());
    Engine::GameObject& cover = world->CreateGameObject("Cover", &panel.transform());
    cover.SetLayer(Engine::kUiLayer);
    // The image is sized 1080 by 1920 to cover the screen, so the kiosk lies behind interface
    // wherever it is tapped.
    cover.AddComponent<Engine::RectTransform>().SetSizeDelta({1080, 1920});
    cover.AddComponent<Engine::Image>();
    Tap();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Game
