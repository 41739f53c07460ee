#pragma once
#include <optional>

#include "app/autoplay/SavingGoal.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace App {

// What a player saves for: the purchase a tutorial waits to lead, as the
// signs show it: a sign whose kiosk-order count is done reads "Unlock Now"
// (its tutorial's moment has come) and shows its price.
class TutorialPurchaseSaving {
public:
    static constexpr const char* DriveThruLabelId = "DriveThruUnlockLabel/UnlockCountText";
    static constexpr const char* DroneLabelId = "DroneUnlockLabel/UnlockCountText";
    static constexpr const char* DriveThruPriceId = "DriveThruPriceLabel/PriceText";
    static constexpr const char* DronePriceId = "DronePriceLabel/PriceText";
    static constexpr const char* UnlockNowText = "Unlock Now";
    static constexpr const char* MachineSignPrefix = "Kitchen/UnlockSign";

    // A machine's sign that reads "Unlock Now" is bought through its tutorial, with the hand.
    static bool UnlockTutorialLeads(const Engine::GameObject& sign);
    // The cash packing area `index` (0 drive-thru, 1 drones) asks while its
    // sign reads "Unlock Now": the price it shows, the drones' with as much
    // again for the first drone, whose price shows nowhere before the area is open.
    static std::optional<double> AreaOnSale(Engine::World& world, int index);
    // The purchase a tutorial is about to lead, for the saving goal, due at
    // once: the cheapest of the drive-thru and the drone area while its sign
    // reads "Unlock Now" and of the machines' signs that read it. The drone
    // tutorial starts only while the cash covers the area and a first drone
    // as the belt fills: levels bought as the cash comes would keep it from
    // ever starting.
    static SavingGoal::Offer Next(Engine::World& world);

private:
    static void Cheapest(double& saving, double cost);
};

}  // namespace App
