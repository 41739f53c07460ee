#pragma once
#include "engine/core/Ref.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/services_facade/IInputService.h"

namespace Engine {
class GameObject;
}

namespace Lumora::Input {

// Makes sure the engine's UI event system runs, on one persistent object
// "Event System" that the framework's scene owns.
class InputService : public CoreService, public IInputService {
public:
    static constexpr const char* EventSystemObjectName = "Event System";

    Engine::EventSystem* EventSystem() const override { return eventSystem_; }

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    Engine::Ref<Engine::GameObject> object_;
    Engine::EventSystem* eventSystem_ = nullptr;
};

}  // namespace Lumora::Input
