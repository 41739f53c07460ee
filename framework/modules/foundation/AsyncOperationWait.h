#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/time/Routine.h"

namespace Engine {
class World;
}

namespace Lumora {

// Waits frame by frame until a scene operation is done, raising
// ProgressChangedTo whenever its progress moved since the last look.
// Await Wait() inside a routine.
class AsyncOperationWait {
public:
    explicit AsyncOperationWait(std::shared_ptr<Engine::SceneLoadOperation> operation) : operation_(std::move(operation)) {}
    virtual ~AsyncOperationWait() = default;

    Engine::Event<float>& ProgressChangedTo() { return progressChangedTo_; }
    const std::shared_ptr<Engine::SceneLoadOperation>& Operation() const { return operation_; }
    Engine::Routine Wait();

private:
    std::shared_ptr<Engine::SceneLoadOperation> operation_;
    Engine::Event<float> progressChangedTo_;
};

// Starts loading a scene (by build index) and waits for it.
class WaitForSceneLoad : public AsyncOperationWait {
public:
    WaitForSceneLoad(Engine::World& world, int buildIndex);
};

}  // namespace Lumora
