#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "game/ftue/FeatureTutorialFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class AutoProductionRvPopup;
class CameraFocusPoint;
class ManagerCharacter;

// A manager offered for a free first run of automatic production: the player
// taps it and starts the run from its popup's free button. That run lasts
// 60 s, every later one the usual 300 s. Its key is written at the start.
class AutoproductionFTUE : public Engine::Component {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_auto_production_finished";
    static constexpr float TutorialRunSeconds = 60.0f;
    static constexpr float UsualRunSeconds = 300.0f;
    static constexpr float HandDelay = 0.5f;

    // True while the tutorial runs: the manager's tap goes through then.
    static inline bool IsAutoProductionFTUEShowing = false;

    std::string introToAutoProductionCharacter;
    Engine::Ref<ManagerCharacter> managerCharacter;
    std::vector<Engine::Ref<Engine::Transform>> handtapTargetPositions;
    std::vector<Engine::Ref<CameraFocusPoint>> areaFocusPoints;
    std::int32_t managerIndex = 0;
    FeatureTutorialFrame frame;
    bool ftueTriggerred = false;

    void Start() override;
    void OnDestroy() override;

    void ShowAutoProdcutionFTUE(std::int32_t index);
    void StartFTUE();
    void AfterTappingManager();
    void AfterStartingProduction();

private:
    AutoProductionRvPopup* Popup() const;
    void SetPopupButtons(bool tutorial);
    Engine::Subscription request_;
};

}  // namespace Game
