/*
 * Runs one tutorial as a chain of callbacks. Execute either marks the step done, puts it off, or
 * enters the frame and hangs AfterBuyingArea on the buy sign. The purchase starts the
 * FollowFirstCar routine, the followed car's order leads to AfterPlacingOrder, and the Orders
 * panel's fade-in leads to AfterOpeningOrders, which leaves the frame again. The callbacks sit in
 * other objects, so they hold a Ref to this step and do nothing once it is gone.
 */
#include "game/ftue/steps/DriveThruFTUE.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/OrdersPanel.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/customers/drivethru/DriveThruCarSpawner.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/steps/TutorialCameraMoves.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"

#include <memory>

namespace Game {

void DriveThruFTUE::Start() {
    TutorialStep::Start();
    frame.hud = FeatureTutorialFrame::HudMode::FadeThenButtonsOff;
    Engine::Ref<DriveThruFTUE> self(this);
    frame.camera = [self] {
        if (self) TutorialCameraMoves::FocusOn(self->driveThruFocusPoint.Get());
    };
}

// Fills only the references that are still empty: one set beforehand is kept, and one not found
// now is looked for again when a later check calls Execute.
void DriveThruFTUE::FindParts() {
    if (!driveThruFocusPoint)
        if (const CameraFocusOnPoints* points = CameraFocusOnPoints::Instance()) driveThruFocusPoint = points->driveThruFocusPoint;
    if (!cameraTargetMover) cameraTargetMover = world().FindObjectOfType<CameraTargetMover>(true);
    if (const OrdersPanel* orders = OrdersPanel::Instance()) {
        if (!canvasGroupDoFader) canvasGroupDoFader = orders->canvasGroupDoFader;
        if (!orderTabSwitcher) orderTabSwitcher = orders->uITabSwitcher;
    }
}

void DriveThruFTUE::Execute() {
    FindParts();
    FTUEManager* ftue = FTUEManager::Instance();
    const PackingAreaDataManager* areas = PackingAreaDataManager::Instance();
    // This test comes before the cash test, or a player who already owns the area would be kept
    // waiting for its price.
    if (areas != nullptr && areas->IsAreaUnlocked(AreaIndex)) {
        // Bought outside the tutorial: nothing left to lead to.
        world().prefs().SetInt(TutorialKeys::DriveThruFTUEFinished, 1);
        if (ftue != nullptr) ftue->DriveThruFTUEFinished();
        return;
    }
    PackageAreaBuyButton* sign = driveThruAreaBuyButton.Get();
    const EconomyManager* wallet = EconomyManager::Instance();
    // With a price of 500, cash of 499 puts the step off and exactly 500 lets it run. A missing
    // sign or wallet puts it off too.
    if (sign == nullptr || wallet == nullptr || wallet->CashCount() < static_cast<double>(sign->costOfThisPackingArea)) {
        // A purchase the player cannot make would hold the screen for good: a later check asks again.
        ftueTriggerred = false;
        // Execute can come through here on many checks, so the flag limits the message to one for
        // this object.
        if (!cashShortLogged_) {
            cashShortLogged_ = true;
            Engine::Log::Info("Drive-thru tutorial waits until the cash covers the area", name());
        }
        return;
    }
    // Entered only after both early returns, because only AfterOpeningOrders leaves the frame: a
    // step put off must not have taken over the screen.
    frame.Enter(*this);
    NarratorChatBox* box = NarratorChatBox::narratorChatBox;
    if (box != nullptr) box->ShowTextInChatBox(tapToUnlockDriveThru, nullptr, false, true, false, false);
    PointAtWorld(driveThruBuyHandPos.Get(), false, {60.0f, -70.0f});
    if (box != nullptr) box->DisableChatSkip();
    sign->gameObject().SetActive(true);
    sign->SetEnabled(true);
    for (Engine::Collider* collider : sign->gameObject().GetComponents<Engine::Collider>()) collider->SetEnabled(true);
    Engine::Ref<DriveThruFTUE> self(this);
    sign->AfterBuyingThisAreaFTUE = [self] {
        if (self) self->AfterBuyingArea();
    };
    TutorialCameraMoves::Refocus(*this, driveThruFocusPoint);
}

// The key is written while the car and Orders steps are still ahead, so quitting during them
// leaves it set. FTUEManager hears of the end only in AfterOpeningOrders.
void DriveThruFTUE::AfterBuyingArea() {
    HideHand();
    CloseBox();
    TutorialCameraMoves::Refocus(*this, driveThruFocusPoint);
    StartRoutine(FollowFirstCar());
    world().prefs().SetInt(TutorialKeys::DriveThruFTUEFinished, 1);
}

Engine::Routine DriveThruFTUE::FollowFirstCar() {
    co_await Engine::Seconds(FollowWait);
    for (;;) {
        const DriveThruCarSpawner* spawner = DriveThruCarSpawner::Instance();
        // Read anew on each pass, since the spawner may have no car yet or a newer one than last
        // time.
        CarMover* car = spawner != nullptr ? spawner->recentlySpawnedCar.Get() : nullptr;
        if (car == nullptr) {
            co_await Engine::Seconds(FollowPoll);
            continue;
        }
        TutorialCameraMoves::Follow(cameraTargetMover.Get(), car->transform(), FollowZoom);
        if (car->thisCustomersFoodOrder) {
            // It ordered before the follow found it: its hook would never run.
            AfterPlacingOrder();
            co_return;
        }
        Engine::Ref<DriveThruFTUE> self(this);
        // The car keeps the callback and may outlive this routine, so the flag is shared between
        // them. A reference to a local could dangle.
        auto ordered = std::make_shared<bool>(false);
        car->AfterPlacingOrderFTUE = [self, ordered] {
            *ordered = true;
            if (self) self->AfterPlacingOrder();
        };
        // The loop ends when the car is gone or has ordered, and the flag tells which: a car that
        // orders and vanishes within one poll still counts as ordered.
        Engine::Ref<CarMover> followed(*car);
        // A car gone before ordering: the next one is followed instead.
        while (followed && !*ordered) co_await Engine::Seconds(FollowPoll);
        if (*ordered) co_return;
    }
}

void DriveThruFTUE::AfterPlacingOrder() {
    TutorialCameraMoves::Release(cameraTargetMover.Get());
    GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    if (registry != nullptr) {
        registry->CloseAllPanels(false);
        registry->FadeInOnScreenButtons();
        registry->EnableGivenHUDButton("DeliveryUpgrades");
        // Has to come before Orders is made interactable below; the other way round, this call
        // could switch that button off with the rest.
        registry->EnableOrDisableActiveHUDButtonsInteractable(false);
    }
    ShowHudButtonTwice("Orders");
    if (Engine::Button* orders = HudButton("Orders")) orders->SetInteractable(true);
    if (FTUEManager* ftue = FTUEManager::Instance()) PointAt(HudButton("Orders"), true, ftue->handOffsetForHudButton, true);
    Engine::Ref<DriveThruFTUE> self(this);
    if (CanvasGroupDoFader* panel = canvasGroupDoFader.Get())
        panel->AfterFadingInFTUE = [self] {
            if (self) self->AfterOpeningOrders();
        };
    else Missing("Orders panel");
}

void DriveThruFTUE::AfterOpeningOrders() {
    if (CameraMover* camera = CameraMover::Instance()) camera->canMove = false;
    TutorialCameraMoves::FocusOn(driveThruFocusPoint.Get());
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue != nullptr) ftue->DriveThruFTUEFinished();
    CloseBox();
    if (UITabSwitcher* tabs = orderTabSwitcher.Get()) tabs->SwitchTab(OrdersTab);
    frame.Leave(*this, DesignEvent);
}

}  // namespace Game
