/*
 * Ties a card to its mission row by id and given time and looks the row up afresh for each use.
 * UpdateUIElements stores that key; it and the gem-change subscription then both end in the
 * derived card's Fill, which has to accept null.
 */
#include "game/missions/MissionCard.h"

#include "game/core/EconomyManager.h"
#include "game/missions/MissionsManager.h"

namespace Game {

void MissionCard::OnEnable() {
    economyManager_ = EconomyManager::Instance();
    if (EconomyManager* wallet = economyManager_.Get()) gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { Refresh(); });
}

void MissionCard::OnDisable() { gemsChanged_.Reset(); }

void MissionCard::OnDestroy() { gemsChanged_.Reset(); }

EconomyManager* MissionCard::Wallet() {
    // Looks the wallet up again if the ref was empty at OnEnable or has emptied since.
    if (!economyManager_) economyManager_ = EconomyManager::Instance();
    return economyManager_.Get();
}

MissionsManager* MissionCard::Chain() { return MissionsManager::Instance(); }

std::int64_t MissionCard::Gems() {
    const EconomyManager* wallet = Wallet();
    return wallet != nullptr ? wallet->GemsCount() : 0;
}

MissionProgress* MissionCard::Row() const {
    MissionsManager* chain = Chain();
    MissionProgress* row = chain != nullptr && missionID >= 0 ? chain->FindRow(missionID) : nullptr;
    // The id alone is not enough: a row with the same id but another given time is a different
    // mission run.
    return row != nullptr && row->missionGivenDateTime == givenTime ? row : nullptr;
}

void MissionCard::UpdateUIElements(const MissionProgress& row) {
    missionID = row.missionDatas.missionID;
    givenTime = row.missionGivenDateTime;
    // Fill gets the row from the live list, not the argument, which may be a copy.
    Fill(Row());
}

void MissionCard::Refresh() { Fill(Row()); }

}  // namespace Game
