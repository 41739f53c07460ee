/*
 * Mends the running counts and time texts of a loaded save in place. Both passes name their fields
 * by hand, unlike the template walks in the header, so a new count or time field is covered only
 * once it is added here. Each reports what it changed, by path or by number.
 */
#include "game/core/save/SaveDataRepair.h"

#include "engine/text/DateTimeFormat.h"

namespace Game {

// The parsed value is discarded; only whether the text parses matters.
bool SaveDataRepair::IsReadableTime(const std::string& text) {
    Engine::DateTime parsed;
    return Engine::TextFormat::TryParseRoundTrip(text, parsed);
}

std::vector<std::string> SaveDataRepair::ClampNegativeCounts(AllSaveDatas& save) {
    std::vector<std::string> clamped;
    // A count of -5 becomes 0 and its path is reported; 0 and above leave both the count and the
    // report untouched.
    auto check = [&](std::int32_t& count, std::string path) {
        if (count >= 0) return;
        count = 0;
        clamped.push_back(std::move(path));
    };
    check(save.totalNormalCustomers, "totalNormalCustomers");
    check(save.diningcustomersServed, "diningcustomersServed");
    check(save.vipCustomersServed, "vipCustomersServed");
    check(save.drivethruCustomersServed, "drivethruCustomersServed");
    check(save.droneCustomersServed, "droneCustomersServed");
    check(save.totalOfSuppliesPurchased, "totalOfSuppliesPurchased");
    check(save.totalFoodProduced, "totalFoodProduced");
    for (std::size_t i = 0; i < save.allFoodSupplies.size(); ++i) {
        // Builds the element's path prefix, so the report reads for example
        // allFoodSupplies[3].stockLeftInStorage.
        const std::string at = "allFoodSupplies[" + std::to_string(i) + "].";
        check(save.allFoodSupplies[i].currentStockLeftCount, at + "currentStockLeftCount");
        check(save.allFoodSupplies[i].stockLeftInStorage, at + "stockLeftInStorage");
    }
    for (std::size_t i = 0; i < save.marketing.adCampaigns.size(); ++i)
        check(save.marketing.adCampaigns[i].adWatchedCount, "marketing.adCampaigns[" + std::to_string(i) + "].adWatchedCount");
    check(save.freeIAPPacksDatas.freeCashRVWatchedCount, "freeIAPPacksDatas.freeCashRVWatchedCount");
    check(save.freeIAPPacksDatas.freeGemsRVWatchedCount, "freeIAPPacksDatas.freeGemsRVWatchedCount");
    return clamped;
}

std::size_t SaveDataRepair::ClearUnreadableTimes(AllSaveDatas& save) {
    std::size_t cleared = 0;
    auto check = [&](std::string& text) {
        // An empty text is already the mended form, so it is neither parsed nor counted.
        if (text.empty() || IsReadableTime(text)) return;
        text.clear();
        ++cleared;
    };
    for (FoodSupplies& supply : save.allFoodSupplies) check(supply.supplyCollectedDateTime);
    check(save.mechanicDatas.repairStartDateTime);
    for (MissionProgress& mission : save.missionsProgresses) check(mission.missionGivenDateTime);
    check(save.marketing.activatedDateTime);
    check(save.droneDeliveryOrder.activatedDateTime);
    FreeIAPPacksDatas& free = save.freeIAPPacksDatas;
    // Pointers are needed because the loop must empty the saved strings themselves; a list of
    // string values would hold copies.
    for (std::string* time : {&free.freeCashClaimedTime, &free.freeCashRVClaimedTime, &free.freeGemsClaimedTime,
                              &free.freeGemsRVClaimedTime})
        check(*time);
    return cleared;
}

}  // namespace Game
