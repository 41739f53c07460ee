#pragma once
#include "engine/core/Component.h"

namespace Lumora {

// While the start waits for remote configuration no engine host exists yet:
// this runs the callbacks other threads handed to the main thread, once per
// frame, so the platform's answers can arrive. Removed once the services start.
class RemoteConfigWaitPump final : public Engine::Component {
public:
    void Update() override;
};

}  // namespace Lumora
