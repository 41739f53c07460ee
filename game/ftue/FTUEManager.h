#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game {

// The tutorial manager, one per scene. Other areas read only its flags here;
// the tutorials themselves fill it in.
class FTUEManager : public Engine::Component {
public:
    static inline FTUEManager* ftueManager = nullptr;
    static FTUEManager* Instance() { return ftueManager; }

    // The onboarding tutorial runs.
    bool inFTUE = false;
    // A tutorial step holds the screen.
    bool ftueIsBeingShown = false;
    // The tutorial hand pointer.
    Engine::Ref<Engine::GameObject> handAnimTarget;

    void Awake() override;
    void OnDestroy() override;

    // True while the onboarding runs or a step is on screen; false without a manager.
    static bool InFTUE() { return ftueManager && ftueManager->inFTUE; }
    static bool StepShown() { return ftueManager && ftueManager->ftueIsBeingShown; }
};

}  // namespace Game
