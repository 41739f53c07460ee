#pragma once
#include "game/core/save/FreeIAPPacksDatas.h"
#include "game/upgrades/shop/FreeVideoTile.h"

namespace Game {

// Cash per watched video, three videos per waiting time.
class FreeCashRV final : public FreeVideoTile {
protected:
    bool PaysGems() const override { return false; }
    std::string& ClaimTime(FreeIAPPacksDatas& data) const override { return data.freeCashRVClaimedTime; }
    std::int32_t& WatchedCount(FreeIAPPacksDatas& data) const override { return data.freeCashRVWatchedCount; }
    std::string_view DesignEvent() const override { return "rv:iap_cash_bundle"; }
};

}  // namespace Game
