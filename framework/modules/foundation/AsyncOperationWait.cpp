/*
 * Polls a scene load once a frame from a coroutine and reports changes in its progress; a missing
 * operation ends the wait at once.
 */
#include "framework/modules/foundation/AsyncOperationWait.h"

#include "engine/core/World.h"
#include "engine/time/RoutineWaits.h"

namespace Lumora {

Engine::Routine AsyncOperationWait::Wait() {
    if (!operation_) co_return;
    // The starting value is not announced; only later changes are.
    float last = operation_->progress();
    while (!operation_->isDone()) {
        co_await Engine::NextFrame();
        if (operation_->progress() != last) {
            last = operation_->progress();
            progressChangedTo_.Invoke(last);
        }
    }
}

WaitForSceneLoad::WaitForSceneLoad(Engine::World& world, int buildIndex)
    : AsyncOperationWait(world.LoadSceneAsync(buildIndex)) {}

}  // namespace Lumora
