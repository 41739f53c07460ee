#pragma once
#include <memory>

namespace Engine {
class World;
}

namespace App {

class UpgradeAutoplayAction;

// Drone delivery: buy its area once its tutorial was seen; hire a drone as the
// delivery panel's drone row does (the saved count, then the fleet's hire)
// whenever one is affordable and below the maximum; when the drone pop-up
// shows, open the drone tab and accept offer 0, or with rewarded videos the
// VIP offer through its video button.
class DroneAction {
public:
    DroneAction(bool vipWithVideo, std::shared_ptr<UpgradeAutoplayAction> upgrades);

    bool operator()(Engine::World& world);

private:
    enum class Step { Watch, PickVip, Accept, Close, Hiring, ZoomOut };
    // After the camera's glide to the hired drone.
    static constexpr float ZoomOutDelaySeconds = 0.5f;
    // Enough notches to reach the widest view.
    static constexpr float ZoomOutWheelUnits = 120.0f * 60.0f;
    // The drone card's VIP portrait.
    static constexpr int VipOfferIndex = 3;

    bool vipWithVideo_;
    std::shared_ptr<UpgradeAutoplayAction> upgrades_;
    Step step_ = Step::Watch;
    double next_ = 0.0;
    // A sign tap the cash does not cover changes nothing: tried again after a while.
    static constexpr double AreaTapSeconds = 10.0;
    double nextAreaTap_ = 0.0;
    double areaOnSaleSince_ = -1.0;
    double nextHire_ = 0.0;
};

}  // namespace App
