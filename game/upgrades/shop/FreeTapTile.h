#pragma once
#include "game/upgrades/shop/FreeCurrencyTile.h"

namespace Game {

// A tile claimed by a tap once per waiting time.
class FreeTapTile : public FreeCurrencyTile {
public:
    void ClaimButtonClicked() override;

protected:
    // The object shown while the tile can be claimed.
    virtual Engine::GameObject* Mark() const = 0;
    void ShowAvailability(bool available) override;
};

}  // namespace Game
