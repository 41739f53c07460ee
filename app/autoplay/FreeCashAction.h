#pragma once

namespace Engine {
class World;
}

namespace App {

// Once a second, with no panel open: when the free cash or free gems tile's
// timer, read on the last visit, has run out (at the first chance before
// any visit), the shop from its HUD button, each free tile's claim, and the
// shop closed again; a shop found open otherwise is closed.
class FreeCashAction {
public:
    static constexpr const char* ShopButtonId = "HUD/Shop";
    static constexpr const char* CloseId = "HUD/ShopPanel/Close";
    static constexpr const char* CashClaimId = "HUD/ShopPanel/FreeCash/ClaimButton";
    static constexpr const char* GemsClaimId = "HUD/ShopPanel/FreeGems/ClaimButton";
    // A timer read long ago may be off (time away from the game): looked at again after this at the latest.
    static constexpr double MaxWaitSeconds = 600.0;

    bool operator()(Engine::World& world);

private:
    // Seconds until the tile can be claimed, from its button's countdown.
    static double WaitShown(Engine::World& world, const char* claimId);

    enum class Step { Watch, ClaimCash, ClaimGems, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
    double visitAt_ = 0.0;
};

}  // namespace App
