/*
 * Checks the two ways a refused purchase is shown: a popup with matching content for cash or gems,
 * and a floating label that rises, fades and hides itself. The fixture wires a small canvas to the
 * manager by hand and counts requests to close the other panels through a callback. The tests
 * advance the world in slices and read alpha, height and active state between them, so they depend
 * on the lengths of the animations.
 */
#include "game/core/NotEnoughMoneyPopUpManager.h"

#include "engine/testing/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
namespace {

class NotEnoughMoneyPopUp : public ::testing::Test {
protected:
    NotEnoughMoneyPopUp() {
        world->Build([&] {
            Engine::GameObject& canvas = world->CreateGameObject("Canvas");
            canvas.AddComponent<Engine::RectTransform>();
            Engine::GameObject& labelObject = world->CreateGameObject("Floating", &canvas.transform());
            placement = &labelObject.AddComponent<Engine::RectTransform>();
            label = &labelObject.AddComponent<Engine::Text>();
            // Label and popup both start inactive, so finding one active later proves that the
            // manager switched it on.
            labelObject.SetActive(false);

            Engine::GameObject& popupObject = world->CreateGameObject("Popup", &canvas.transform());
            popup = &popupObject.AddComponent<Engine::CanvasGroup>();
            cashPack = &world->CreateGameObject("CashPack", &popupObject.transform());
            gemsPack = &world->CreateGameObject("GemsPack", &popupObject.transform());
            title = &world->CreateGameObject("Title", &popupObject.transform()).AddComponent<Engine::Text>();
            cashImage = &world->CreateGameObject("CashImage", &popupObject.transform()).AddComponent<Engine::Image>();
            gemsImage = &world->CreateGameObject("GemsImage", &popupObject.transform()).AddComponent<Engine::Image>();
            popupObject.SetActive(false);
            center = &world->CreateGameObject("Center").transform();
            // The mechanic message takes no position, and its label is expected at this height of
            // 640.
            center->SetPosition({0, 640, 0});

            manager = &world->CreateGameObject("NotEnough").AddComponent<NotEnoughMoneyPopUpManager>();
            manager->notEnoughMoneyText = label;
            manager->notEnoughMoneyTextRT = placement;
            manager->centerPoint = center;
            manager->notEnoughPopupCanvas = popup;
            manager->cashPack = cashPack;
            manager->gemsPack = gemsPack;
            manager->notenoughText = title;
            manager->notEnoughMoneyImage = cashImage;
            manager->notEnoughGemsImage = gemsImage;
            manager->closeAllPanels = [this] { ++panelsClosed; };
        });
        world->StepFrame();
    }
    // The world is destroyed by hand because members outlive the destructor's body; without the
    // reset the manager would still exist when the instance is checked.
    ~NotEnoughMoneyPopUp() override {
        world.reset();
        EXPECT_EQ(NotEnoughMoneyPopUpManager::Instance(), nullptr);
    }

    // Reads the world position, which can be compared directly with the position passed to the
    // manager.
    float LabelHeight() const { return placement->transform().position().y; }
    bool LabelShown() const { return label->gameObject().activeSelf(); }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    NotEnoughMoneyPopUpManager* manager = nullptr;
    Engine::RectTransform* placement = nullptr;
    Engine::Text* label = nullptr;
    Engine::CanvasGroup* popup = nullptr;
    Engine::GameObject* cashPack = nullptr;
    Engine::GameObject* gemsPack = nullptr;
    Engine::Text* title = nullptr;
    Engine::Image* cashImage = nullptr;
    Engine::Image* gemsImage = nullptr;
    Engine::Transform* center = nullptr;
    int panelsClosed = 0;
};

TEST_F(NotEnoughMoneyPopUp, CashAndGemsOpenThePopupWithTheirOwnContent) {
    EXPECT_EQ(NotEnoughMoneyPopUpManager::Instance(), manager);
    // As a fade-out leaves the panel: transparent and not interactable.
    popup->SetAlpha(0.0f);
    popup->SetInteractable(false);
    // The order matters: cash fades in from alpha 0, then gems arrive while the popup is open at
    // alpha 1. Both rounds share one world, so the second also proves that the cash content is
    // switched off again.
    for (bool cash : {true, false}) {
        SCOPED_TRACE(cash);
        const float alphaBefore = popup->alpha();
        manager->ShowPopUp(cash ? ButtonStateType::CASH : ButtonStateType::GEMS, {0, 100, 0});
        EXPECT_TRUE(popup->interactable());
        // The fade starts from the current alpha: an open popup does not flicker.
        EXPECT_FLOAT_EQ(popup->alpha(), alphaBefore);
        EXPECT_TRUE(popup->gameObject().activeSelf());
        EXPECT_EQ(cashPack->activeSelf(), cash);
        EXPECT_EQ(gemsPack->activeSelf(), !cash);
        EXPECT_EQ(cashImage->gameObject().activeSelf(), cash);
        EXPECT_EQ(gemsImage->gameObject().activeSelf(), !cash);
        EXPECT_EQ(title->text(), cash ? "NOT ENOUGH CASH!" : "NOT ENOUGH GEMS!");
        world->Advance(0.2f);
        EXPECT_FLOAT_EQ(popup->alpha(), 1.0f);
        EXPECT_FALSE(LabelShown());
    }
    // One close request per popup shown.
    EXPECT_EQ(panelsClosed, 2);
}

TEST_F(NotEnoughMoneyPopUp, MaxedShowsOnlyTheRisingMessage) {
    // These two types have neither a popup nor a message.
    for (ButtonStateType nothing : {ButtonStateType::RV, ButtonStateType::COIN}) manager->ShowPopUp(nothing, {0, 100, 0});
    EXPECT_FALSE(LabelShown());

    manager->ShowPopUp(ButtonStateType::MAXED, {30, 100, 0});
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(label->text(), "MaxedOut!");
    // The given x of 30 is dropped and the label is centred, while the given height of 100 is
    // kept.
    EXPECT_FLOAT_EQ(placement->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(LabelHeight(), 100.0f);
    world->Advance(0.5f);
    EXPECT_GT(label->color().a, 0.99f);
    world->Advance(0.4f);  // 0.9 s: fading since 0.7 s
    EXPECT_LT(label->color().a, 0.9f);
    EXPECT_TRUE(LabelShown());
    world->Advance(0.1f);  // the fade ended at 0.95 s
    EXPECT_FALSE(LabelShown());
    world->Advance(0.1f);
    // The full rise is 250 units: 100 + 250 = 350, read at 1.1 s when the label is already hidden.
    EXPECT_FLOAT_EQ(LabelHeight(), 350.0f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(panelsClosed, 0);
}

TEST_F(NotEnoughMoneyPopUp, ANewMessageRestartsTheLabelFromTheBottom) {
    manager->ShowRVNotAvailablePopUp({0, 200, 0});
    world->Advance(0.6f);
    // At 0.6 s the label has covered more than 100 of its 250 units and the first fade is under
    // way, so the second call interrupts both animations.
    EXPECT_GT(LabelHeight(), 300.0f);
    manager->ShowRVNotAvailablePopUp({0, 200, 0});
    // The jump back happens within the call, before another frame runs.
    EXPECT_FLOAT_EQ(LabelHeight(), 200.0f);
    // The first fade would have ended at 0.7 s and the clock now reads 1.1 s, so a visible label
    // shows that the old fade was cancelled. The second one ends at 0.6 + 0.7 = 1.3 s.
    world->Advance(0.5f);  // the first message's fade would have hidden it by now
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(label->text(), "AD Not Available!");
    world->Advance(0.25f);  // 0.45 s delay + 0.25 s fade
    EXPECT_FALSE(LabelShown());
    EXPECT_FLOAT_EQ(LabelHeight(), 450.0f);

    manager->ShowMechanicIsBusyPopUp();
    EXPECT_EQ(label->text(), "Mechanic Is Busy!");
    EXPECT_FLOAT_EQ(LabelHeight(), 640.0f);
    // Just past the 0.7 s a message stays on screen.
    world->Advance(0.75f);
    EXPECT_FALSE(LabelShown());
}

}  // namespace
}  // namespace Game
