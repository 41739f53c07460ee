/*
 * Teaches unlocking a machine through a waiting customer who wishes for its food. Execute takes
 * over the held customer if the machine is locked and affordable, then StartFTUE runs now or when
 * its turn in the line comes. WishRoutine plays the customer's wave and speech bubble, ShowSign
 * points at the buy sign, and the sign's hook leads to AfterPurchasingArea and FinishFTUE. Once
 * taken, the customer must be let go through LetCustomerOrder, which both the refused start and
 * the normal finish call.
 */
#include "game/ftue/steps/UnlockAreasFTUE.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/core/save/FoodType.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerAnimationStrings.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/steps/TutorialCameraMoves.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagerTypes.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/missions/MissionHUD.h"

#include <algorithm>

namespace Game {

void UnlockAreasFTUE::Start() {
    ftueManager = FTUEManager::Instance();
    frame.hud = FeatureTutorialFrame::HudMode::ButtonsOff;
    frame.supply = true;
    Engine::Ref<UnlockAreasFTUE> self(this);
    // The customer is read when the callback runs, not here, because Execute sets it only later.
    frame.camera = [self] {
        if (!self) return;
        // Followed, not parented: a customer that leaves must not take the camera target with it.
        if (Customer* waiting = self->customer.Get())
            TutorialCameraMoves::Follow(self->cameraTargetMover.Get(), waiting->transform(), FollowZoom);
    };
}

// The free manager's name does not match the food just bought: Fries brings BurgerManager, Donut
// brings FriesManager and Tacos brings SodaManager. Other types give nullopt, which means no gift.
std::optional<ManagerTypes> UnlockAreasFTUE::FreeManagerFor(std::int32_t foodType) {
    switch (static_cast<FoodType>(foodType)) {
    case FoodType::Fries: return ManagerTypes::BurgerManager;
    case FoodType::Donut: return ManagerTypes::FriesManager;
    case FoodType::Tacos: return ManagerTypes::SodaManager;
    default: return std::nullopt;
    }
}

bool UnlockAreasFTUE::Explained(std::int32_t foodType) {
    const auto type = static_cast<FoodType>(foodType);
    // Coffee and Milkshake get the narrator's text although they bring no free manager, so this
    // test is wider than FreeManagerFor.
    return FreeManagerFor(foodType).has_value() || type == FoodType::Coffee || type == FoodType::Milkshake;
}

bool UnlockAreasFTUE::MachineUnlocked() const {
    const FoodProductionMachineBuyButton* sign = foodProductionMachineBuyButton.Get();
    const SaveDatasManager* save = SaveDatasManager::Instance();
    // False can also mean that the sign or the save is missing. A missing sign still stops the
    // tutorial, because Affordable then returns false as well.
    if (sign == nullptr || save == nullptr) return false;
    const auto& unlocked = save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices;
    return std::find(unlocked.begin(), unlocked.end(), static_cast<std::int32_t>(sign->foodType)) != unlocked.end();
}

bool UnlockAreasFTUE::Affordable() const {
    const FoodProductionMachineBuyButton* sign = foodProductionMachineBuyButton.Get();
    const EconomyManager* wallet = EconomyManager::Instance();
    // The exact price is enough: cash 500 covers a cost of 500, while 499 does not.
    return sign != nullptr && wallet != nullptr && wallet->CashCount() >= static_cast<double>(sign->costToBuyThisMachine);
}

void UnlockAreasFTUE::Decline(const char* why) {
    // Only the first reason is logged; later refusals pass silently, even for another reason.
    if (declineLogged_) return;
    declineLogged_ = true;
    Engine::Log::Info(std::string("Machine unlock tutorial not started: ") + why + "; the customer orders", name());
}

void UnlockAreasFTUE::LetCustomerOrder() {
    // The static reference is cleared only after the check has run, and both references are
    // cleared even when the customer is already gone.
    Engine::Ref<Customer> held = FTUEManager::customer;
    // Still held: its own check lets it order at once.
    if (Customer* waiting = held.Get())
        if (CustomerMover* mover = waiting->customerMover.Get()) mover->CheckCanOrder();
    FTUEManager::customer = nullptr;
    customer = nullptr;
}

void UnlockAreasFTUE::Execute() {
    FTUEManager* ftue = FTUEManager::Instance();
    // Declining leaves the customer to the sequencer, which lets it order.
    if (ftue == nullptr || MachineUnlocked()) return;
    if (!FTUEManager::customer) return Decline("no customer waits");
    if (!Affordable()) return Decline("the cash does not cover the machine");
    // From here the customer is this step's to release. The member keeps it for the routine, while
    // LetCustomerOrder works from the static one.
    ftue->TakeHeldCustomer();
    customer = FTUEManager::customer;
    if (!ftue->ftueIsBeingShown) {
        StartFTUE();
        return;
    }
    Engine::Ref<UnlockAreasFTUE> self(this);
    StartRoutine(ftue->LineUpFTUEForLater([self] {
        if (self) self->StartFTUE();
    }));
}

// Fills only the parts that are not set yet, so assigned references win. Without
// CameraFocusOnPoints it returns at once, and the camera target mover is not searched for either.
void UnlockAreasFTUE::FindParts() {
    const CameraFocusOnPoints* points = CameraFocusOnPoints::Instance();
    if (points == nullptr) return;
    if (!cameraTarget) cameraTarget = points->cameraTarget;
    if (!cameraTargetMover) cameraTargetMover = world().FindObjectOfType<CameraTargetMover>(true);
    const FoodProductionMachineBuyButton* sign = foodProductionMachineBuyButton.Get();
    // With no sign the index is set to the list's size, so the range test below fails: with 10
    // focus points, 10 < 10 is false and the focus point stays as it was.
    const auto index = sign != nullptr ? static_cast<std::size_t>(sign->foodType) : points->productionMachineFocusPoints.size();
    if (!areaFocusPoint && index < points->productionMachineFocusPoints.size())
        areaFocusPoint = points->productionMachineFocusPoints[index];
}

void UnlockAreasFTUE::StartFTUE() {
    FindParts();
    // Execute's checks are repeated because waiting in line takes time: the machine may be bought,
    // the cash spent or the customer gone. The trigger mark is set only once they pass.
    if (MachineUnlocked() || !customer || !Affordable()) {
        // Things changed while it waited in line.
        LetCustomerOrder();
        return;
    }
    ftueTriggerred = true;
    Engine::Log::Info("Machine unlock tutorial started", name());
    frame.Enter(*this);
    StartRoutine(WishRoutine());
}

// The customer is tested anew after each wait, since it may leave while the routine sleeps. Its
// turns, wave and bubble are then skipped, but the camera release and ShowSign run in either case,
// so the lesson still reaches the sign.
Engine::Routine UnlockAreasFTUE::WishRoutine() {
    co_await Engine::Seconds(WishFirstWait);
    if (customer) {
        Engine::Tweens::DORotate(customer->transform(), {0.0f, FacingYaw, 0.0f}, TurnSeconds);
        co_await Engine::Seconds(TurnWait);
    }
    if (Customer* waiting = customer.Get()) {
        if (CustomerMover* mover = waiting->customerMover.Get()) mover->PlayAnimation(CustomerAnimationStrings::Wave_Hand, WaveCrossFade);
        if (Engine::GameObject* bubble = speechBubble.Get()) {
            // The bubble is placed and given its text before it is switched on, so it never shows
            // at an old spot or with old words.
            bubble->transform().SetPosition(waiting->transform().position() + Engine::Vector3{0.0f, BubbleHeight, 0.0f});
            if (Engine::Text* label = demandText.Get()) label->SetText(demand);
            bubble->SetActive(true);
        }
        co_await Engine::Seconds(BubbleSeconds);
    }
    if (Customer* waiting = customer.Get()) {
        if (CustomerMover* mover = waiting->customerMover.Get()) mover->canCheckSpeed = true;
        Engine::Tweens::DORotate(waiting->transform(), {0.0f, BackYaw, 0.0f}, TurnSeconds);
    }
    // The camera stops following the customer (gone or not).
    TutorialCameraMoves::Release(cameraTargetMover.Get());
    if (Engine::GameObject* bubble = speechBubble.Get()) bubble->SetActive(false);
    // This wait gives the customer time to turn back; with nobody there the sign comes at once.
    if (customer) co_await Engine::Seconds(BackWait);
    ShowSign();
}

void UnlockAreasFTUE::ShowSign() {
    TutorialCameraMoves::FocusOn(areaFocusPoint.Get());
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue != nullptr && buyAreaHandTargetPosition) ftue->ShowHandTapInWorld(*buyAreaHandTargetPosition, false, {60.0f, -70.0f});
    FoodProductionMachineBuyButton* sign = foodProductionMachineBuyButton.Get();
    if (sign == nullptr) return;
    sign->gameObject().SetActive(true);
    Engine::Ref<UnlockAreasFTUE> self(this);
    // The hook is set before the buy button becomes interactable, so a purchase through that
    // button finds it in place.
    sign->afterPurchasingMachineFTUE = [self] {
        if (self) self->AfterPurchasingArea();
    };
    if (Engine::Button* button = buyButton.Get()) button->SetInteractable(true);
}

void UnlockAreasFTUE::AfterPurchasingArea() {
    FoodProductionMachineBuyButton* sign = foodProductionMachineBuyButton.Get();
    // Only this purchase: the sign keeps its hook, later unlocks are not ours.
    if (sign != nullptr) sign->afterPurchasingMachineFTUE = nullptr;
    if (OrderAndPayMachineManager* kiosks = OrderAndPayMachineManager::Instance()) kiosks->IncreaseAndSaveCustomerOrderedCount();
    const std::int32_t type = sign != nullptr ? static_cast<std::int32_t>(sign->foodType) : -1;
    if (const std::optional<ManagerTypes> free = FreeManagerFor(type)) {
        if (ManagersManager* managers = ManagersManager::Instance()) {
            const auto index = static_cast<std::size_t>(*free);
            // A slot that is out of range or empty counts as not hired, and the call is still
            // made. A manager already hired is left alone, because the same call can also upgrade.
            const bool hired = index < managers->managerCharacters.size() && managers->managerCharacters[index] &&
                               managers->managerCharacters[index]->isHired;
            if (!hired) managers->UnlockOrUpgradeMangerProductionMachine(*free, "", true);
        }
    }
    // Hidden before the finish: finishing can start the next tutorial in line, whose hand this is then.
    if (FTUEManager* ftue = FTUEManager::Instance())
        if (ftue->handAnimTarget) ftue->handAnimTarget->gameObject().SetActive(false);
    Engine::Ref<UnlockAreasFTUE> self(this);
    NarratorChatBox* box = NarratorChatBox::narratorChatBox;
    // With a text to read, the finish waits for the box's callback. For other foods, or without a
    // box, it runs right here.
    if (Explained(type) && box != nullptr)
        box->ShowTextInChatBox(
            machineAutoModeText,
            [self] {
                if (self) self->FinishFTUE();
            },
            false, false, false, true);
    else FinishFTUE();
    // On the text path this event goes out as soon as the box is asked to show, without waiting
    // for FinishFTUE.
    GameAnalyticsController::NewDesignEvent(world(), analyticsString);
}

// The screen is given back and the frame left before the customer is let go, and the trigger mark
// falls only after that.
void UnlockAreasFTUE::FinishFTUE() {
    TutorialCameraMoves::GiveBackScreen();
    frame.Leave(*this, "");
    MissionHUD::updateHud.Invoke();
    LetCustomerOrder();
    ftueTriggerred = false;
    // The HUD buttons are switched on and faded in a second time after the delay. The callback
    // captures nothing from the step and looks up the registry when it runs.
    Invoke(HudAgainAfter, [] {
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) {
            registry->EnableOrDisableActiveHUDButtonsInteractable(true);
            registry->FadeInOnScreenButtons();
        }
    });
}

}  // namespace Game
