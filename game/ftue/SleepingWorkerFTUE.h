#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class CharacterSleepManager;

// The sleeping-worker tutorial as far as the sleepers need it: it takes the
// worker it is asked for. The tutorial's steps come later; until then it only
// notes the request (logged once) and writes no flag.
class SleepingWorkerFTUE : public Engine::Component {
public:
    Engine::Ref<CharacterSleepManager> sleepingCharacter;
    bool ftueTriggerred = false;
    int requests = 0;

    void ShowSleepingWorkerFTUE(CharacterSleepManager& worker);
};

}  // namespace Game
