/*
 * Shared camera and HUD moves with no state of their own: the singletons are looked up when they
 * are used, and a missing one only drops its part of the move. Follow and Release form a pair
 * around the camera target. GiveBackScreen undoes the camera lock and the HUD changes of Refocus,
 * but does not reopen panels or show the mission hand.
 */
#include "game/ftue/steps/TutorialCameraMoves.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/missions/MissionHUD.h"

namespace Game {

void TutorialCameraMoves::FocusOn(const CameraFocusPoint* point) {
    CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
    if (camera != nullptr && point != nullptr) camera->TweenCameraFocus(*point, TweenSeconds);
}

void TutorialCameraMoves::HideMissionHand() {
    const FTUEManager* ftue = FTUEManager::Instance();
    const MissionHUD* strip = ftue != nullptr ? ftue->missionHUDScr.Get() : nullptr;
    if (strip != nullptr && strip->handAnimTarget) strip->handAnimTarget->gameObject().SetActive(false);
}

void TutorialCameraMoves::Refocus(Engine::Component& owner, const Engine::Ref<CameraFocusPoint>& point) {
    // The delayed callback needs its own copy, because the caller's reference may be gone when it
    // runs 0.03 s later.
    Engine::Ref<CameraFocusPoint> target = point;
    owner.Invoke(RefocusDelay, [target] {
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) {
            registry->CloseAllPanels(false);
            registry->FadeOutOnScreenButtons();
            registry->EnableOrDisableActiveHUDButtonsInteractable(false);
        }
        if (CameraMover* mover = CameraMover::Instance()) mover->canMove = false;
        HideMissionHand();
        FocusOn(target.Get());
    });
}

void TutorialCameraMoves::Follow(CameraTargetMover* mover, Engine::Transform& target, float zoom) {
    if (mover != nullptr) mover->target = target;
    if (CameraMover* camera = CameraMover::Instance()) camera->ChangeZoom(zoom);
}

void TutorialCameraMoves::Release(CameraTargetMover* mover) {
    if (mover == nullptr) return;
    mover->target = nullptr;
    // Without the focus points the follow has still ended, but the object keeps its current
    // parent.
    if (CameraFocusOnPoints* points = CameraFocusOnPoints::Instance())
        mover->transform().SetParent(&points->transform(), true);
}

void TutorialCameraMoves::GiveBackScreen() {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) {
        registry->FadeInOnScreenButtons();
        registry->EnableOrDisableActiveHUDButtonsInteractable(true);
    }
    if (CameraMover* camera = CameraMover::Instance()) camera->canMove = true;
}

bool TutorialCameraMoves::ClickHud(std::string_view name) {
    const GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    // A negative index would become a huge size_t and fail the range test below, so one comparison
    // covers both ends.
    const auto index = static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex(name));
    if (registry == nullptr || index >= registry->hudButtons.size() || !registry->hudButtons[index]) return false;
    Engine::Button* button = registry->hudButtons[index]->GetComponent<Engine::Button>();
    if (button == nullptr) return false;
    // The result says that the button was found and its listeners invoked, not what they achieved.
    button->onClick.Invoke();
    return true;
}

}  // namespace Game
