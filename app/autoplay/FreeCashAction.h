#pragma once

namespace Engine {
class World;
}

namespace Game {
class FreeCurrencyTile;
}

namespace App {

// Once a second, with no panel open: when the free cash or free gems tile
// can be claimed, the shop from its HUD button, each free tile's claim, and
// the shop closed again; a shop found open otherwise is closed.
class FreeCashAction {
public:
    static constexpr const char* ShopButtonId = "HUD/Shop";
    static constexpr const char* CloseId = "HUD/ShopPanel/Close";

    bool operator()(Engine::World& world);

private:
    // The tile would read "FREE" on opening.
    static bool Claimable(const Game::FreeCurrencyTile* tile);

    enum class Step { Watch, ClaimCash, ClaimGems, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
};

}  // namespace App
