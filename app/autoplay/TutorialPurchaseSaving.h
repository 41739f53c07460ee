#pragma once

namespace Engine {
class World;
}

namespace Game {
class FoodProductionMachineBuyButton;
}

namespace App {

// What a player saves for: the purchase a tutorial waits to lead.
class TutorialPurchaseSaving {
public:
    // The share of the price the wallet holds when the saving starts.
    static constexpr double AreaShare = 0.5;
    static constexpr double MachineShare = 0.5;
    static constexpr const char* DriveThruLabelId = "DriveThruUnlockLabel/UnlockCountText";
    static constexpr const char* DroneLabelId = "DroneUnlockLabel/UnlockCountText";
    static constexpr const char* UnlockNowText = "Unlock Now";

    // A machine with its own unlock tutorial is bought through it, with the hand.
    static bool UnlockTutorialLeads(const Game::FoodProductionMachineBuyButton& sign);
    // The cash the cheaper of the drive-thru and the drone area (with its
    // first drone) costs while its sign's label reads "Unlock Now" (its
    // tutorial's trigger count reached, the area not yet bought) and
    // the wallet holds AreaShare of it; else 0. The upgrade levels leave it.
    static double Areas(Engine::World& world);
    // The same for the next machine whose unlock tutorial is due (MachineShare):
    // the upgrade levels leave it, as a player saving for the next feature
    // would (a far one starves nothing).
    static double Machines(Engine::World& world);

private:
    static void Cheapest(double& saving, double cost);
    // The saving while the HUD's cash holds `share` of it, else 0.
    static double Due(Engine::World& world, double saving, double share);
};

}  // namespace App
