#include "game/core/save/SaveDataRepair.h"

#include "engine/text/DateTimeFormat.h"

namespace Game {

bool SaveDataRepair::IsReadableTime(const std::string& text) {
    Engine::DateTime parsed;
    return Engine::TextFormat::TryParseRoundTrip(text, parsed);
}

std::size_t SaveDataRepair::ClearUnreadableTimes(AllSaveDatas& save) {
    std::size_t cleared = 0;
    auto check = [&](std::string& text) {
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
    for (std::string* time : {&free.freeCashClaimedTime, &free.freeCashRVClaimedTime, &free.freeGemsClaimedTime,
                              &free.freeGemsRVClaimedTime})
        check(*time);
    return cleared;
}

}  // namespace Game
