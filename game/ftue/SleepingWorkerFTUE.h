#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ftue/FeatureTutorialFrame.h"

#include <string>

namespace Game {

class CameraTargetMover;
class CharacterSleepManager;

// The first sleeping worker: the camera follows it and the hand asks for a
// tap to wake it. Requested by the worker's first forced sleep; its key is
// written at the start, so it shows once.
class SleepingWorkerFTUE : public Engine::Component {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_sleeping_finished";
    static constexpr float FollowZoom = 8.0f;

    Engine::Ref<CameraTargetMover> cameraTargetMover;
    std::string sleepingWorkerText;
    Engine::Ref<CharacterSleepManager> sleepingCharacter;
    FeatureTutorialFrame frame;
    bool ftueTriggerred = false;

    void Start() override;

    // Ignored while one is lined up or on screen.
    void ShowSleepingWorkerFTUE(CharacterSleepManager& worker);
    void StartFTUE();
    void AfterWakingUp();

    bool Requested() const { return requested_; }

private:
    bool requested_ = false;
};

}  // namespace Game
