#pragma once
#include "game/core/save/CharacterOrders.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class EconomyManager;
class SaveDatasManager;

// The completed delivery orders awaiting their claim, as the order panels
// keep them in the save. A record is found by its order's identity and paid
// at most once.
class CompletedOrderRecords {
public:
    // Removes the first record of that order and answers its stored reward;
    // nothing when it is already gone.
    static std::optional<double> Take(std::vector<CharacterOrders>& records, const std::string& orderID);
    // Loaded records: lines of an unknown food or without items are dropped
    // and a reward that is not a finite amount of 0 or more reads as 0, each
    // logged under `channel`. Answers how many fields were mended.
    static int Repair(std::vector<CharacterOrders>& records, std::string_view channel);
    // The amount a claim pays for a stored reward and its multiplier.
    static double Payout(double reward, int multiplier) { return reward * static_cast<double>(multiplier); }
    // Takes the record of that order and pays its reward times `multiplier`
    // into the wallet (or only requests a save without one); false, nothing
    // paid, when it is already gone.
    static bool Claim(std::vector<CharacterOrders>& records, const std::string& orderID, int multiplier,
                      EconomyManager* wallet, SaveDatasManager* save);
};

}  // namespace Game
