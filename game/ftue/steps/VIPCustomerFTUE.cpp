/*
 * Runs the first-VIP tutorial as a chain of callbacks. Execute wakes the VIP and hooks its
 * seating; ShowFrame opens the tutorial frame; after that the order, the intro text, the tap on
 * the VIP and the accepted offer each lead to the next step, up to TheEnd, which gives the screen
 * back. The hooks sit on the customer, its mover and the popup class, so they hold a Ref to this
 * step and test it before calling back.
 */
#include "game/ftue/steps/VIPCustomerFTUE.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerMover.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/steps/TutorialCameraMoves.h"
#include "game/ftue/steps/TutorialHandPoint.h"
#include "game/upgrades/rv/RvManager.h"
#include "game/upgrades/rv/VipCustomerRvPopup.h"

namespace Game {

void VIPCustomerFTUE::Start() {
    TutorialStep::Start();
    frame.hud = FeatureTutorialFrame::HudMode::Both;
    frame.images = true;
    frame.cameraAtOnce = true;
    Engine::Ref<VIPCustomerFTUE> self(this);
    // The camera target is read when the frame calls this, not now, so a VIP that is gone by then
    // simply leaves the camera alone.
    frame.camera = [self] {
        if (self && self->vipCustomer)
            TutorialCameraMoves::Follow(self->cameraTargetMover.Get(), self->vipCustomer->transform(), FollowZoom);
    };
}

VipCustomerRvPopup* VIPCustomerFTUE::Popup() const {
    const RvManager* offers = RvManager::Instance();
    return offers != nullptr && offers->vipCustomerRvPopup ? offers->vipCustomerRvPopup->GetComponent<VipCustomerRvPopup>()
                                                            : nullptr;
}

// Exactly one of the two buttons is meant to show: true gives the free one for the tutorial, false
// the video one. ShowFrame passes true and TheEnd must pass false to undo it.
void VIPCustomerFTUE::SetPopupButtons(bool tutorial) {
    VipCustomerRvPopup* popup = Popup();
    if (popup == nullptr) return;
    if (popup->freeButton) popup->freeButton->gameObject().SetActive(tutorial);
    if (popup->videoButton) popup->videoButton->gameObject().SetActive(!tutorial);
}

// Switches all colliders on the VIP's own object. They stay off from ShowFrame until
// ColliderBackAfter has passed in AfterIntro, which sets the tap hook before it starts that wait.
void VIPCustomerFTUE::SetVipTappable(bool tappable) {
    if (Customer* vip = vipCustomer.Get())
        for (Engine::Collider* collider : vip->gameObject().GetComponents<Engine::Collider>()) collider->SetEnabled(tappable);
}

void VIPCustomerFTUE::Execute() {
    Customer* vip = vipCustomer.Get();
    if (vip == nullptr) {
        Missing("tutorial VIP");
        return;
    }
    // Marked before it wakes: its mover then walks it to the tutorial seat.
    vip->isFTUECustomer = true;
    vip->MakeCustomerVip();
    Engine::Ref<VIPCustomerFTUE> self(this);
    vip->gameObject().SetActive(true);
    if (CustomerMover* mover = vip->customerMover.Get())
        mover->AfterGettingSeatFTUE = [self] {
            if (self) self->AfterGettingSeat();
        };
}

// Opens the frame at once when no tutorial is showing or there is no manager; otherwise the
// manager's queue calls ShowFrame later, and the VIP may order in the meantime.
void VIPCustomerFTUE::AfterGettingSeat() {
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue == nullptr || !ftue->ftueIsBeingShown) {
        ShowFrame();
        return;
    }
    Engine::Ref<VIPCustomerFTUE> self(this);
    StartRoutine(ftue->LineUpFTUEForLater([self] {
        if (self) self->ShowFrame();
    }));
}

void VIPCustomerFTUE::ShowFrame() {
    Customer* vip = vipCustomer.Get();
    if (vip == nullptr) return;
    frame.Enter(*this);
    Engine::Ref<VIPCustomerFTUE> self(this);
    vip->AfterOrderingFoodFTUE = [self] {
        if (self) self->AfterOrdering();
    };
    SetPopupButtons(true);
    SetVipTappable(false);
    // Seated and started before the frame came: the hook would never run.
    if (vip->canDoTimerCheck) {
        // The hook is cleared before the direct call so that AfterOrdering cannot run a second
        // time.
        vip->AfterOrderingFoodFTUE = nullptr;
        AfterOrdering();
    }
}

void VIPCustomerFTUE::AfterOrdering() {
    Engine::Ref<VIPCustomerFTUE> self(this);
    // The narrator box runs AfterIntro as its callback. Without a box the step is called directly,
    // so the tutorial still moves on.
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox)
        box->ShowTextInChatBox(
            introToVIPCustomerText,
            [self] {
                if (self) self->AfterIntro();
            },
            false, false, false, true);
    else AfterIntro();
    TutorialCameraMoves::Release(cameraTargetMover.Get());
}

void VIPCustomerFTUE::AfterIntro() {
    NarratorChatBox* box = NarratorChatBox::narratorChatBox;
    if (box != nullptr) box->ShowTextInChatBox(whatToDoText, nullptr, false, true, false, false);
    Customer* vip = vipCustomer.Get();
    // With no VIP left the hand gets a null target, and the tap hook below is not set.
    PointAtWorld(vip != nullptr ? &TutorialHandPoint::On(vip->gameObject()) : nullptr, false, {50.0f, -20.0f});
    if (box != nullptr) box->DisableChatSkip();
    Engine::Ref<VIPCustomerFTUE> self(this);
    if (vip != nullptr)
        vip->AfterTappingVipFTUE = [self] {
            if (self) self->AfterTappingVip();
        };
    InvokeRealtime(ColliderBackAfter, [self] {
        if (self) self->SetVipTappable(true);
    });
}

void VIPCustomerFTUE::ReCloseLater() {
    // The lambda works on the registry singleton alone, looked up after the wait, so it needs no
    // Ref to this step.
    InvokeRealtime(ReCloseAfter, [] {
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) {
            registry->CloseAllPanels(false);
            registry->FadeOutOnScreenButtons();
            registry->EnableOrDisableActiveHUDButtonsInteractable(false);
        }
    });
}

void VIPCustomerFTUE::AfterTappingVip() {
    HideHand();
    CloseBox();
    VipCustomerRvPopup* popup = Popup();
    PointAt(popup != nullptr ? popup->freeButton.Get() : nullptr, false, {220.0f, -40.0f});
    Engine::Ref<VIPCustomerFTUE> self(this);
    // This hook is a static member of the popup class, not of one popup, so it can be set even
    // when Popup() returns null.
    VipCustomerRvPopup::AfterAcceptingVipOrderFTUE = [self] {
        if (self) self->AfterAccepting();
    };
    ReCloseLater();
}

void VIPCustomerFTUE::AfterAccepting() {
    CloseBox();
    HideHand();
    Engine::Ref<VIPCustomerFTUE> self(this);
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox)
        box->ShowTextInChatBox(
            hurryUp,
            [self] {
                if (self) self->TheEnd();
            },
            false, false, false, true);
    else TheEnd();
    ReCloseLater();
}

void VIPCustomerFTUE::TheEnd() {
    TutorialCameraMoves::GiveBackScreen();
    TutorialCameraMoves::Release(cameraTargetMover.Get());
    frame.Leave(*this, "");
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->VIPCustomersFTUEFinished();
    GameAnalyticsController::NewDesignEvent(world(), DesignEvent);
    SetPopupButtons(false);
}

}  // namespace Game
