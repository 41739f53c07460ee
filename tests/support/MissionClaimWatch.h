#pragma once
// Watches the mission claims of a played game frame by frame: a row that was
// live and completed before a frame and is gone after it was claimed, and its
// claim paid what its card showed (customers x multiplier, twice that while
// the earning boost runs) when one cash increase of the frame equals it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/core/EconomyManager.h"
#include "game/missions/MissionsManager.h"

namespace TestSupport {

class MissionClaimWatch {
public:
    void BeforeFrame() {
        Game::EconomyManager* wallet = Game::EconomyManager::Instance();
        Game::MissionsManager* chain = Game::MissionsManager::Instance();
        pays_.clear();
        increases_.clear();
        if (wallet == nullptr || chain == nullptr) return;
        if (!subscribed_) {
            subscription_ = wallet->OnCashCountChanged.Subscribe([this, wallet] {
                if (wallet->CashCount() > last_) increases_.push_back(wallet->CashCount() - last_);
                last_ = wallet->CashCount();
            });
            subscribed_ = true;
        }
        last_ = wallet->CashCount();
        if (const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance())
            for (const Game::MissionProgress& row : save->allSaveDatas.missionsProgresses)
                if (row.missionsCompleted)
                    pays_[row.missionDatas.missionID] =
                        static_cast<double>(row.customerCountWhenMissionCompleted) * row.missionDatas.cashMultiplier;
    }

    void AfterFrame() {
        Game::MissionsManager* chain = Game::MissionsManager::Instance();
        if (chain == nullptr) return;
        for (const auto& [id, pay] : pays_) {
            if (chain->FindRow(id) != nullptr) continue;
            ++claimed;
            if (pay == 0.0) {
                ++paidAsShown;
                continue;
            }
            // An increase is a difference of two balances: equal to the pay
            // within the rounding of the larger balance.
            const auto near = [](double increase, double expected) {
                return std::abs(increase - expected) <= 1e-6 * std::max(1.0, expected);
            };
            for (double increase : increases_)
                if (near(increase, pay) || near(increase, 2 * pay)) {
                    ++paidAsShown;
                    break;
                }
        }
    }

    int claimed = 0;
    int paidAsShown = 0;

private:
    std::map<std::int32_t, double> pays_;
    std::vector<double> increases_;
    double last_ = 0.0;
    bool subscribed_ = false;
    Engine::Subscription subscription_;
};

}  // namespace TestSupport
