#pragma once
#include "engine/core/Component.h"

namespace Lumora {

// The facade's component on the persistent object "Orvex": relays the
// application's return from the background.
class OrvexComponent final : public Engine::Component {
public:
    void OnApplicationPause(bool paused) override;
};

}  // namespace Lumora
