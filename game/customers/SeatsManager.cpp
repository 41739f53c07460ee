/*
 * Unlocks seats in list order and keeps the number unlocked in the save data, which decides how
 * many seats from the front of the list are open. Start uses it to show those seats,
 * UnlockNextSeat uses it as the index of the next one, and pricing and camera focus read it too.
 * During FTUE the seats are not switched on at start. An unlock saves first, then shows the seat
 * and its effects, updates missions and lets the waiting queue use the new seat.
 */
#include "game/customers/SeatsManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/Convert.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/OneShotAction.h"
#include "game/customers/Seat.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>

namespace Game {
namespace {


void Focus(CameraFocusPoint* point) {
    CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance();
    if (camera != nullptr && point != nullptr) camera->TweenCameraFocus(*point, SeatsManager::CameraMoveSeconds);
}

}  // namespace

void SeatsManager::Awake() {
    // The first instance keeps the place until it is destroyed; one that wakes meanwhile does not
    // take over.
    if (seatsManager == nullptr) seatsManager = this;
}

void SeatsManager::OnDestroy() {
    if (seatsManager == this) {
        seatsManager = nullptr;
        // The actions are static and would otherwise outlive this manager, along with whatever
        // they captured.
        ftueOnFirstSeatUnlockAction = nullptr;
        ftueOnSecondSeatUnlockAction = nullptr;
    }
}

void SeatsManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!objectPooling) objectPooling = ObjectPooling::Instance;
    if (!FTUEManager::InFTUE()) EnableUnlcokedSeats();
}

std::int32_t SeatsManager::UnlockedCount() const {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    if (save == nullptr) return 0;
    const std::int32_t stored = save->allSaveDatas.seatsSaveData.seatUnlockedCount;
    const std::int32_t seats = static_cast<std::int32_t>(allSeats.size());
    // A saved 12 with 8 seats is used as 8, and -1 as 0; the stored value itself is not changed
    // here. The warning appears once per instance.
    const std::int32_t used = std::clamp(stored, 0, seats);
    if (used != stored && !loggedCount_) {
        loggedCount_ = true;
        Engine::Log::Warning("Saved seat count " + std::to_string(stored) + " is outside 0 to " + std::to_string(seats) +
                                 "; " + std::to_string(used) + " used",
                             name());
    }
    return used;
}

Seat* SeatsManager::GetAvailableSeat() const {
    for (const Engine::Ref<Seat>& seat : allSeats) {
        if (seat && seat->IsFree()) return seat.Get();
    }
    return nullptr;
}

// An empty seat list counts as fully unlocked, which also keeps UnlockNextSeat from indexing into
// it.
bool SeatsManager::CheckAllSeatsUnlocked() const { return UnlockedCount() >= static_cast<std::int32_t>(allSeats.size()); }

void SeatsManager::ShowSeat(Seat& seat) {
    if (!seat.IsComplete()) return;  // reported when the scene was built
    seat.gameObject().SetActive(true);
}

void SeatsManager::UnlockNextSeat() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!objectPooling) objectPooling = ObjectPooling::Instance;
    SaveDatasManager* save = saveDatasManager.Get();
    if (save == nullptr) {
        Engine::Log::Error("Seat unlock without a save manager", name());
        return;
    }
    if (CheckAllSeatsUnlocked()) return;
    // Seats count from 0, so the old count is the new seat's index: with 3 unlocked, allSeats[3]
    // is the fourth and 4 is saved.
    const std::int32_t i = UnlockedCount();
    save->allSaveDatas.seatsSaveData.seatUnlockedCount = i + 1;
    save->TriggerSaveData();

    Seat* seat = allSeats[static_cast<std::size_t>(i)].Get();
    // A missing seat still uses up an unlock, so one gap cannot block the seats after it.
    if (seat != nullptr) {
        ShowSeat(*seat);
        const Engine::Vector3 at = seat->transform().position();
        if (objectPooling) {
            if (Engine::GameObject* confetti = objectPooling->SpawnFromPool(ConfettiPoolTag, {at.x, ConfettiHeight, at.z}, Engine::Quaternion::identity())) {
                if (auto* effect = confetti->GetComponent<Engine::ParticleSystem>()) effect->Play();
            }
        }
    }
    CheckForSeatUnlockMissions();
    Invoke(UnlockSoundDelaySeconds, [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    });
    if (FTUEManager::InFTUE()) {
        if (seat != nullptr) PlayAppearance(*seat);
        // The first action is tried on each unlock during FTUE, the second only for index 1, the
        // second seat.
        RunOneShot(ftueOnFirstSeatUnlockAction);
        if (i == 1) RunOneShot(ftueOnSecondSeatUnlockAction);
    }
    // Comes after ShowSeat, since a seat must be active to count as free.
    if (CustomerQueueManager* queues = CustomerQueueManager::Instance()) queues->RearrangeSeatQueue();
    if (seat != nullptr) Focus(seat->cameraFocusPoint.Get());
}

void SeatsManager::PlayAppearance(Seat& seat) {
    Engine::Transform& body = seat.transform();
    Engine::Ref<Engine::GameObject> target = seat.customerSeatTargetPos;
    // Taken out of the seat so that the shrinking and spinning leave the target where it is; it
    // returns when the spin completes.
    if (target) target->transform().SetParent(nullptr);
    body.SetLocalScale(Engine::Vector3::zero());
    if (rollEffect) {
        rollEffect->transform().SetPosition(body.position());
        rollEffect->Play();
    }
    Engine::Ref<Seat> self(seat);
    // Two half turns, counted on beyond 360 so the seat ends as it was
    // placed (restarting each half turn would leave it facing away).
    const Engine::Vector3 turn{0.0f, -360.0f, 0.0f};
    Engine::Tweens::DORotate(body, body.eulerAngles() + turn, 2.0f * AppearanceSpinSeconds, Engine::RotateMode::FastBeyond360)
        .OnComplete([self, target] {
            if (self && target) target->transform().SetParent(&self->transform());
        });
    Engine::Tweens::DOScale(body, Engine::Vector3::one(), AppearanceGrowSeconds);
}

std::int64_t SeatsManager::GetSeatUpgradeCost() const {
    const std::int32_t n = UnlockedCount();
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    const double c = save != nullptr ? save->allSaveDatas.seatsSaveData.currentCost : 0.0;
    // Depends on the seats already unlocked. With a current cost of 100, none gives 0, one gives
    // 100, two to five give 200, and six or more give 120.
    double price = 0.0;
    if (n == 1) {
        price = c;
    } else if (n >= 2 && n <= 5) {
        price = c + c;
    } else if (n >= 6) {
        price = c + static_cast<double>(0.2f) * c;
    }
    return Engine::TextFormat::SaturatingToInt64(price);
}

void SeatsManager::EnableUnlcokedSeats() {
    const std::int32_t n = UnlockedCount();
    for (std::size_t i = 0; i < allSeats.size(); ++i) {
        Seat* seat = allSeats[i].Get();
        if (seat == nullptr) continue;
        // Switched off first, so seats beyond the count and incomplete ones end up hidden whatever
        // the scene had set.
        seat->gameObject().SetActive(false);
        if (static_cast<std::int32_t>(i) < n) ShowSeat(*seat);
    }
}

void SeatsManager::FocusOnSeat() {
    const std::int32_t n = UnlockedCount();
    // Zero must be ruled out, as the newest seat sits at index n - 1.
    if (n <= 0 || !cameraFocusPoint) return;
    Seat* seat = allSeats[static_cast<std::size_t>(n - 1)].Get();
    if (seat == nullptr) return;
    cameraFocusPoint->transform().SetPosition(seat->transform().position() + Engine::Vector3{1.0f, 0.0f, 1.0f});
    Focus(cameraFocusPoint.Get());
}

void SeatsManager::CheckForSeatUnlockMissions() { UpdateMissionProgress(seatUnlockMissions); }

void SeatsManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions); }

std::vector<Customer*> SeatsManager::GetVipCustomers() const {
    std::vector<Customer*> vips;
    for (const Engine::Ref<Seat>& seat : allSeats) {
        if (seat && seat->customerInThisSeat && seat->customerInThisSeat->vipCustomer) vips.push_back(seat->customerInThisSeat.Get());
    }
    return vips;
}

}  // namespace Game
