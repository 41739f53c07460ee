/*
 * Mends lists of completed orders and removes single records against payment. Claim builds on
 * Take: the record leaves the list before the wallet is paid, so a second claim for it finds
 * nothing to pay.
 */
#include "game/customers/CompletedOrderRecords.h"

#include "engine/log/Log.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/save/FoodType.h"

#include <algorithm>
#include <cmath>

namespace Game {

std::optional<double> CompletedOrderRecords::Take(std::vector<CharacterOrders>& records, const std::string& orderID) {
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const CharacterOrders& record) { return record.orders.orderID == orderID; });
    if (found == records.end()) return std::nullopt;
    // Read before the erase, which invalidates the iterator.
    const double reward = found->cashRewardWhenCompleted;
    records.erase(found);
    return reward;
}

// Works in place and keeps a record even when all its lines are dropped. Each dropped line and
// each reset reward counts as one: two bad lines and a NaN reward in one record answer 3.
int CompletedOrderRecords::Repair(std::vector<CharacterOrders>& records, std::string_view channel) {
    int mended = 0;
    for (CharacterOrders& record : records) {
        auto& lines = record.orders.foodOrders;
        const std::size_t before = lines.size();
        std::erase_if(lines, [](const FoodOrder& line) {
            const auto type = static_cast<std::int32_t>(line.foodType);
            return type < 0 || type > 9 || line.foodCount <= 0;
        });
        if (lines.size() != before) {
            Engine::Log::Warning(std::string(channel) + ": completed order " + record.orders.orderID + " lost " +
                                 std::to_string(before - lines.size()) + " unreadable line(s)");
            mended += static_cast<int>(before - lines.size());
        }
        // NaN compares false with 0, so the sign test alone would let it through.
        if (!std::isfinite(record.cashRewardWhenCompleted) || record.cashRewardWhenCompleted < 0.0) {
            Engine::Log::Warning(std::string(channel) + ": completed order " + record.orders.orderID +
                                 " had an unreadable reward; it reads as 0");
            record.cashRewardWhenCompleted = 0.0;
            ++mended;
        }
    }
    return mended;
}

bool CompletedOrderRecords::Claim(std::vector<CharacterOrders>& records, const std::string& orderID, int multiplier,
                                  EconomyManager* wallet, SaveDatasManager* save) {
    const std::optional<double> reward = Take(records, orderID);
    if (!reward) return false;
    // A stored reward of 40 with multiplier 3 adds 120. The save request is made here only when
    // there is no wallet.
    if (wallet != nullptr) wallet->IncreaseCash(Payout(*reward, multiplier));
    else if (save != nullptr) save->TriggerSaveData();
    return true;
}

}  // namespace Game
