#pragma once
#include "game/core/save/FreeIAPPacksDatas.h"
#include "game/upgrades/shop/FreeTapTile.h"

namespace Game {

// Free gems by a tap, once per waiting time.
class FreeGems final : public FreeTapTile {
public:
    Engine::Ref<Engine::GameObject> exclaimationMark;

protected:
    bool PaysGems() const override { return true; }
    std::string& ClaimTime(FreeIAPPacksDatas& data) const override { return data.freeGemsClaimedTime; }
    Engine::GameObject* Mark() const override { return exclaimationMark.Get(); }
};

}  // namespace Game
