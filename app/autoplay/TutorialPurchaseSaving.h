#pragma once
#include "app/autoplay/SavingGoal.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace App {

// What a player saves for: the purchase a tutorial waits to lead.
class TutorialPurchaseSaving {
public:
    static constexpr const char* DriveThruLabelId = "DriveThruUnlockLabel/UnlockCountText";
    static constexpr const char* DroneLabelId = "DroneUnlockLabel/UnlockCountText";
    static constexpr const char* UnlockNowText = "Unlock Now";

    // A machine with its own unlock tutorial is bought through it, with the hand.
    // Read from the sign's object: the screen does not show which machines a tutorial will lead to.
    static bool UnlockTutorialLeads(const Engine::GameObject& sign);
    // The purchase a tutorial is about to lead, for the saving goal, due at
    // once: the cheapest of the drive-thru and the drone area (with its first
    // drone) while its sign's label reads "Unlock Now" (its tutorial's trigger
    // count reached, the area not yet bought) and the next machine whose
    // unlock tutorial is due. The drone tutorial starts only while the cash
    // covers the area and a drone as the belt fills: levels bought as the cash
    // comes would keep it from ever starting.
    static SavingGoal::Offer Next(Engine::World& world);

private:
    // The costs, whatever the wallet holds; 0 when none is due.
    static double Area(Engine::World& world);
    static double Machine(Engine::World& world);
    static void Cheapest(double& saving, double cost);
};

}  // namespace App
