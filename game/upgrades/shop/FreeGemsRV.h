#pragma once
#include "game/core/save/FreeIAPPacksDatas.h"
#include "game/upgrades/shop/FreeVideoTile.h"

namespace Game {

// Gems per watched video, three videos per waiting time.
class FreeGemsRV final : public FreeVideoTile {
protected:
    bool PaysGems() const override { return true; }
    std::string& ClaimTime(FreeIAPPacksDatas& data) const override { return data.freeGemsRVClaimedTime; }
    std::int32_t& WatchedCount(FreeIAPPacksDatas& data) const override { return data.freeGemsRVWatchedCount; }
    std::string_view DesignEvent() const override { return "rv:iap_gems_bundle"; }
};

}  // namespace Game
