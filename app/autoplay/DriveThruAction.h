#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace App {

// The drive-thru: buy its area once the cash covers it; accept each order
// from its pop-up; and every half minute with the Orders mark lit, claim
// every completed order once.
class DriveThruAction {
public:
    bool operator()(Engine::World& world);

private:
    enum class Step { Watch, Accept, ClaimTab, Claim, ClaimDroneTab, ClaimDrones, Close };

    // Presses the plain claim of the first completed card not claiming yet.
    static bool ClaimOne(Engine::World& world, const std::vector<Engine::Ref<Engine::GameObject>>& cards);
    static bool OrdersMarkLit();
    static bool PressOrdersButton(Engine::World& world);

    Step step_ = Step::Watch;
    double next_ = 0.0;
    double nextClaims_ = 0.0;
};

}  // namespace App
