#pragma once
#include "game/core/save/FreeIAPPacksDatas.h"
#include "game/upgrades/shop/FreeTapTile.h"

namespace Game {

// Free cash by a tap, once per waiting time.
class FreeCash final : public FreeTapTile {
public:
    Engine::Ref<Engine::GameObject> excliamationMark;

protected:
    bool PaysGems() const override { return false; }
    std::string& ClaimTime(FreeIAPPacksDatas& data) const override { return data.freeCashClaimedTime; }
    Engine::GameObject* Mark() const override { return excliamationMark.Get(); }
};

}  // namespace Game
