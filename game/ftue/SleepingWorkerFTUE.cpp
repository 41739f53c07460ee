#include "game/ftue/SleepingWorkerFTUE.h"

#include "engine/log/Log.h"
#include "game/kitchen/rest/CharacterSleepManager.h"

namespace Game {

void SleepingWorkerFTUE::ShowSleepingWorkerFTUE(CharacterSleepManager& worker) {
    sleepingCharacter = worker;
    ++requests;
    if (requests == 1)
        Engine::Log::Info("Sleeping-worker tutorial asked for " + worker.name() + "; the tutorial is not built yet",
                          name());
}

}  // namespace Game
