#include "game/customers/SeatsManager.h"

#include "game/core/SaveDatasManager.h"
#include "game/customers/Customer.h"
#include "game/customers/Seat.h"

#include <algorithm>

namespace Game {

void SeatsManager::Awake() {
    if (seatsManager == nullptr) seatsManager = this;
}

void SeatsManager::OnDestroy() {
    if (seatsManager == this) {
        seatsManager = nullptr;
        ftueOnFirstSeatUnlockAction = nullptr;
        ftueOnSecondSeatUnlockAction = nullptr;
    }
}

void SeatsManager::Start() {}

std::int32_t SeatsManager::UnlockedCount() const { return 0; }

Seat* SeatsManager::GetAvailableSeat() const {
    for (const Engine::Ref<Seat>& seat : allSeats) {
        if (seat && seat->IsFree()) return seat.Get();
    }
    return nullptr;
}

void SeatsManager::UnlockNextSeat() {}
std::int64_t SeatsManager::GetSeatUpgradeCost() const { return 0; }
bool SeatsManager::CheckAllSeatsUnlocked() const { return UnlockedCount() >= static_cast<std::int32_t>(allSeats.size()); }
void SeatsManager::EnableUnlcokedSeats() {}
void SeatsManager::FocusOnSeat() {}
void SeatsManager::CheckForSeatUnlockMissions() { UpdateMissionProgress(seatUnlockMissions); }

void SeatsManager::UpdateMissionProgress(const MissionList& missions) {
    if (missions.empty()) return;
    const MissionList copy = missions;
    for (const Engine::Ref<IMissions>& mission : copy) {
        if (mission) mission->UpdateMissionProgress(1);
    }
}

std::vector<Customer*> SeatsManager::GetVipCustomers() const {
    std::vector<Customer*> vips;
    for (const Engine::Ref<Seat>& seat : allSeats) {
        if (seat && seat->customerInThisSeat && seat->customerInThisSeat->vipCustomer) vips.push_back(seat->customerInThisSeat.Get());
    }
    return vips;
}

}  // namespace Game
