#pragma once

namespace Engine {
class World;
}

namespace App {

// The drive-thru: buy its area once its tutorial was seen; accept each order
// from its pop-up; and every half minute
// with the Orders mark lit, claim every completed order once.
class DriveThruAction {
public:
    bool operator()(Engine::World& world);

private:
    enum class Step { Watch, Accept, ClaimTab, Claim, ClaimDroneTab, ClaimDrones, Close };

    Step step_ = Step::Watch;
    double next_ = 0.0;
    // A sign tap the cash does not cover changes nothing: tried again after a while.
    static constexpr double AreaTapSeconds = 10.0;
    double nextAreaTap_ = 0.0;
    double areaOnSaleSince_ = -1.0;
    double nextClaims_ = 0.0;
};

}  // namespace App
