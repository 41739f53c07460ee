#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace Lumora::Advertisements::DummyProvider {

// Runs the simulated banners' drawing in the world's GUI pass. The host
// object is made on the first read of the event and kept across scene loads.
class GuiPassHost : public Engine::Component {
public:
    // The handlers drawn in every GUI pass; creates the host first when needed.
    static Engine::Event<>& GuiPassEvent();
    // Destroys the host object when it exists.
    static void Destroy();

    void Awake() override;

private:
    Engine::Subscription pass;
};

}  // namespace Lumora::Advertisements::DummyProvider
