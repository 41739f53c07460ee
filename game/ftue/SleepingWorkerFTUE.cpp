#include "game/ftue/SleepingWorkerFTUE.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/camera/CameraTargetMover.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/steps/TutorialCameraMoves.h"
#include "game/ftue/steps/TutorialHandPoint.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/missions/MissionHUD.h"

namespace Game {

void SleepingWorkerFTUE::Start() {
    frame.hud = FeatureTutorialFrame::HudMode::Both;
    frame.cameraAtOnce = true;
    Engine::Ref<SleepingWorkerFTUE> self(this);
    frame.camera = [self] {
        if (self && self->sleepingCharacter)
            TutorialCameraMoves::Follow(self->cameraTargetMover.Get(), self->sleepingCharacter->transform(), FollowZoom);
    };
}

void SleepingWorkerFTUE::ShowSleepingWorkerFTUE(CharacterSleepManager& worker) {
    // One request at a time: a second would start another screen over this one.
    if (requested_) return;
    requested_ = true;
    sleepingCharacter = worker;
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue == nullptr || !ftue->ftueIsBeingShown) {
        StartFTUE();
        return;
    }
    Engine::Ref<SleepingWorkerFTUE> self(this);
    StartRoutine(ftue->LineUpFTUEForLater([self] {
        if (self) self->StartFTUE();
    }));
}

void SleepingWorkerFTUE::StartFTUE() {
    CharacterSleepManager* worker = sleepingCharacter.Get();
    if (worker == nullptr) {
        // Gone while it waited in line: dropped, the key stays 0 for the next forced sleep.
        requested_ = false;
        Engine::Log::Info("Sleeping-worker tutorial dropped: the worker is gone", name());
        return;
    }
    world().prefs().SetInt(TutorialKeys::SleepingWorkerFTUE, 1);
    ftueTriggerred = true;
    frame.Enter(*this);
    NarratorChatBox* box = NarratorChatBox::narratorChatBox;
    if (box != nullptr) box->ShowTextInChatBox(sleepingWorkerText, nullptr, false, true, false, false);
    if (FTUEManager* ftue = FTUEManager::Instance()) ftue->ShowHandTapInWorld(TutorialHandPoint::On(worker->gameObject()), false, {60.0f, 220.0f});
    Engine::Ref<SleepingWorkerFTUE> self(this);
    worker->OnWakeUpFTUE = [self] {
        if (self) self->AfterWakingUp();
    };
    if (box != nullptr) box->DisableChatSkip();
    // Woken while it waited: asleep again, or there is nothing to tap (the key is set, no second request).
    if (!worker->sleeping) worker->ForceSleep();
    MissionHUD::updateHud.Invoke();
}

void SleepingWorkerFTUE::AfterWakingUp() {
    TutorialCameraMoves::GiveBackScreen();
    TutorialCameraMoves::Release(cameraTargetMover.Get());
    frame.Leave(*this, DesignEvent);
    MissionHUD::updateHud.Invoke();
    requested_ = false;
}

}  // namespace Game
