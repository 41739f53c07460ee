#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Routine.h"

namespace Game {

// The customers' bus: shown, it drives its path, stands at the stop while
// it lets its customers out one a second, drives on and hides at the end.
class BusController : public Engine::Component {
public:
    static constexpr float DriveSpeed = 20.0f;
    static constexpr float StandingSpeed = 0.0001f;
    static constexpr float DropSeconds = 1.0f;
    static constexpr float LeaveSeconds = 1.5f;

    Engine::Ref<Engine::SplineFollower> splineFollower;
    Engine::Ref<Engine::GameObject> customerSpawnPoint;
    float stopPoint = 0.5f;
    std::int32_t customerCount = 0;
    bool customersDropped = false;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Shown from the grant until the end of its path.
    bool Driving() const { return gameObject().activeSelf(); }

private:
    Engine::Routine DropCustomers();
    Engine::Subscription endReached_;
};

}  // namespace Game
