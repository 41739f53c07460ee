/*
 * Counts down to a tick that spends its turn on a car or on one customer on foot. The interval is
 * worked out afresh at each tick from the saved flow upgrade, the kiosk orders and the running
 * campaign. Customers on foot and from cars are made by MakeCustomer and then go through DrawVip.
 * A car load runs as a delayed routine that gathers its non-VIP passengers into a Family. The
 * on-foot cap reads spawnedCustomers, which spawning here does not fill.
 */
#include "game/customers/CustomerSpawner.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/RoutineWaits.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerCarSpawner.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/Family.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/SeatsManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/QueueArrowSlot.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Game {

void CustomerSpawner::Awake() {
    // The first spawner keeps the shared pointer; a second one leaves it alone, and OnDestroy
    // clears it only for its holder.
    if (customerSpawner == nullptr) customerSpawner = this;
    // Every name a customer can draw is kept at the start: each one's first
    // use would otherwise take memory in play, for as many names as there are.
    Engine::NameTable& names = world().names();
    names.Reserve(static_cast<std::size_t>(NameNumberEnd));
    CustomerName name;
    for (std::int32_t number = 0; number < NameNumberEnd; ++number) names.Intern(name.Of(number));
}

// Writes the digits behind the nine-character prefix, so 42 gives "Customer 42", 11 characters
// long. The view points into this object's buffer: it is valid until the next call or the object's
// end, and no terminator is written. The 15 characters left hold any 32-bit number.
std::string_view CustomerSpawner::CustomerName::Of(std::int32_t number) {
    const char* end = std::to_chars(text + Prefix.size(), text + sizeof text, number).ptr;
    return {text, static_cast<std::size_t>(end - text)};
}

void CustomerSpawner::OnDestroy() {
    if (customerSpawner == this) customerSpawner = nullptr;
}

void CustomerSpawner::Start() {
    if (!customerQueueManager && CustomerQueueManager::Instance()) customerQueueManager = *CustomerQueueManager::Instance();
    if (saveDatasManager == nullptr) saveDatasManager = SaveDatasManager::Instance();
    if (!ftueManager && FTUEManager::Instance()) ftueManager = *FTUEManager::Instance();
    AdjustTimerAccordingToCustomerCount();
    if (world().prefs().GetInt(TutorialKeys::VIPCustomersFTUEFinished, 0) == 1) {
        Engine::Log::Info("canSpawnVip", name());
        canSpawnVip = true;
    }
}

void CustomerSpawner::Update() {
    // Onboarding freezes the countdown, so the time left is kept for afterwards.
    if (ftueManager && ftueManager->inFTUE) return;
    spawnTimeOut -= world().time().deltaTime();
    if (spawnTimeOut > 0.0f) return;
    // A non-positive interval ticks every frame; the caps keep that bounded.
    spawnTimeOut = FlowInterval();
    SpawnCustomerAlternate();
}

// Upper bounds are inclusive: 20 orders take off nothing, 21 take off 2 seconds, 125 take off 5
// and 126 take off 6.
float CustomerSpawner::DecreaseTimeFor(std::int32_t n) {
    if (n <= 20) return 0.0f;
    if (n <= 40) return 2.0f;
    if (n <= 60) return 3.0f;
    if (n <= 80) return 4.0f;
    if (n <= 125) return 5.0f;
    return 6.0f;
}

void CustomerSpawner::AdjustTimerAccordingToCustomerCount() {
    decreaseTime = DecreaseTimeFor(world().prefs().GetInt(OrderAndPayMachineManager::OrderMachineUsedKey, 0));
}

// Base 20, step 2, level 3 and a decrease of 4 give 20 - 6 - 4 = 10 seconds; a campaign of 25 per
// cent makes that 10 + 10 * -0.25 = 7.5. Without save data the result is 0, which ticks every
// frame.
float CustomerSpawner::FlowInterval() {
    if (saveDatasManager == nullptr) saveDatasManager = SaveDatasManager::Instance();
    if (saveDatasManager == nullptr) return 0.0f;
    const Marketing& marketing = saveDatasManager->allSaveDatas.marketing;
    const UpgradeDatas& flow = marketing.customerFlowUpgrade;
    float b = static_cast<float>(flow.baseValue) - static_cast<float>(flow.toIncreaseValue) * static_cast<float>(flow.level) -
              decreaseTime;
    const float percent = CampaignPercent(marketing);
    if (percent != 0.0f) b = b + b * (percent / -100.0f);
    return b;
}

float CustomerSpawner::CampaignPercent(const Marketing& marketing) {
    if (!marketing.adCampaignActive) return 0.0f;
    const std::int32_t index = marketing.activeAdCampaignIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= marketing.adCampaigns.size()) {
        // This runs at every tick, so the flag holds the warning to one per spawner.
        if (!badCampaignLogged_) {
            badCampaignLogged_ = true;
            Engine::Log::Warning("Running ad campaign " + std::to_string(index) + " is not in the campaign list; no campaign applied",
                                 name());
        }
        return 0.0f;
    }
    const AdCampaign& campaign = marketing.adCampaigns[static_cast<std::size_t>(index)];
    // Past its end the campaign no longer counts, even before marketing ends it.
    Engine::DateTime started;
    if (!Engine::TextFormat::TryParseDateTime(marketing.activatedDateTime, started)) return 0.0f;
    const double ran = (world().clock().Now() - started).TotalSeconds();
    // A campaign of 60 seconds counts at 59.9 and no longer at 60. A clock moved back makes the
    // elapsed time negative, which leaves the campaign in effect.
    if (ran >= static_cast<double>(campaign.time)) return 0.0f;
    return campaign.effectPercent;
}

std::int32_t CustomerSpawner::SeatUnlockedCount() const {
    // The seats read a stored count outside the scene's seats clamped (and report it).
    if (const SeatsManager* seats = SeatsManager::Instance()) return seats->UnlockedCount();
    if (saveDatasManager == nullptr) return 0;
    return std::max(0, saveDatasManager->allSaveDatas.seatsSaveData.seatUnlockedCount);
}

void CustomerSpawner::SpawnCustomerAlternate() {
    // Update has already set the coming interval, so a changed decrease first counts at the next
    // tick.
    AdjustTimerAccordingToCustomerCount();
    // The flag starts false, so the first turn is on foot. With 4 seats unlocked the cap is 12: a
    // walker comes while 11 or fewer customers are listed. The product is taken in 64 bits so that
    // it cannot overflow.
    if (canSpawnCar) {
        if (CustomerCarSpawner* cars = CustomerCarSpawner::Instance()) cars->SpawnCar();
    } else if (static_cast<std::int64_t>(spawnedCustomers.size()) <
               static_cast<std::int64_t>(SeatUnlockedCount()) * CustomersPerSeat) {
        if (Engine::GameObject* point = RandomSpawnPoint()) SpawnOnFootCustomer(*point);
    }
    // Whatever happened, the turn is used.
    canSpawnCar = !canSpawnCar;
}

void CustomerSpawner::SpawnOnFootCustomer(const Engine::GameObject& spawnPoint) {
    if (!customerQueueManager && CustomerQueueManager::Instance()) customerQueueManager = *CustomerQueueManager::Instance();
    if (!customerQueueManager || customerQueueManager->outsideQueueArrowSlots.empty()) return;
    // Only the back place is looked at: while it is taken, or its reference is dead, nobody is
    // spawned and the turn passes.
    const QueueArrowSlot* last = customerQueueManager->outsideQueueArrowSlots.back().Get();
    if (last == nullptr || last->customerInThisSlot) return;
    SpawnSingleCustomer(spawnPoint, true);
}

// Null stands for an empty list and also for a drawn point that no longer exists, so callers must
// check the result.
Engine::GameObject* CustomerSpawner::RandomSpawnPoint() {
    if (spawnPoints.empty()) return nullptr;
    const int index = world().random().Range(0, static_cast<int>(spawnPoints.size()));
    return spawnPoints[static_cast<std::size_t>(index)].Get();
}

Engine::GameObject* CustomerSpawner::GetRandomExitPoints() { return RandomSpawnPoint(); }

// Leaves the VIP draw to the caller, so that a car load can sort its passengers by the outcome.
// Null also comes back when the template carries no Customer.
Customer* CustomerSpawner::MakeCustomer(const Engine::GameObject& spawnPoint) {
    if (!customerTemplate) {
        Engine::Log::Error("CustomerSpawner has no customer template", name());
        return nullptr;
    }
    Engine::GameObject& made =
        world().Instantiate(*customerTemplate, spawnPoint.transform().position(), spawnPoint.transform().rotation());
    CustomerName customerName;
    // Numbers are drawn, not counted, so two customers may share a name; do not use it as a key.
    made.SetName(customerName.Of(world().random().Range(0, NameNumberEnd)));
    made.SetActive(true);
    Customer* customer = made.GetComponent<Customer>();
    if (customer == nullptr) Engine::Log::Error("The customer template has no Customer", name());
    return customer;
}

bool CustomerSpawner::DrawVip(Customer& customer) {
    if (world().prefs().GetInt(TutorialKeys::VIPCustomersFTUEFinished, 0) != 1) return false;
    // The draw is made whether or not a VIP may come now.
    const float draw = world().random().Value();
    // A draw of exactly 0.7 fails and 0.71 passes. A passing draw also needs canSpawnVip, which is
    // cleared at once so that the next customer cannot become a VIP as well.
    if (draw <= VipDrawAbove || !canSpawnVip) return false;
    canSpawnVip = false;
    customer.MakeCustomerVip();
    return true;
}

Customer* CustomerSpawner::SpawnSingleCustomer(const Engine::GameObject& spawnPoint, bool busRvCustomer) {
    Customer* customer = MakeCustomer(spawnPoint);
    if (customer == nullptr) return nullptr;
    DrawVip(*customer);
    customer->isBusRvCustomers = busRvCustomer;
    return customer;
}

Customer* CustomerSpawner::SpawnSingleCustomer() {
    Engine::GameObject* point = RandomSpawnPoint();
    if (point == nullptr) {
        Engine::Log::Error("CustomerSpawner has no spawn point", name());
        return nullptr;
    }
    return SpawnSingleCustomer(*point, true);
}

void CustomerSpawner::SpawnTwoCustomerForFTUEImediately(const Engine::GameObject& spawnPoint) {
    SpawnSingleCustomer(spawnPoint, false);
    SpawnSingleCustomer(spawnPoint, false);
}

void CustomerSpawner::SpawnCustomersFromCars(std::int32_t count, Engine::RecycledVector<Engine::Ref<Engine::GameObject>> carSpawnPoints,
                                             std::int32_t carParkingSpotIndex) {
    StartRoutine(SpawnCustomersOnebyOne(count, std::move(carSpawnPoints), carParkingSpotIndex));
}

// The parameters are taken by value because the routine goes on after its caller has returned;
// references would dangle past the first wait.
Engine::Routine CustomerSpawner::SpawnCustomersOnebyOne(std::int32_t count, Engine::RecycledVector<Engine::Ref<Engine::GameObject>> points,
                                                        std::int32_t carParkingSpotIndex) {
    co_await Engine::Seconds(CarLoadDelaySeconds);
    // Nothing waits between here and the end of the loop, so the family's Update cannot find it
    // empty while it is being filled. If no passenger joins, that Update removes it.
    Engine::GameObject& holder = world().CreateGameObject("Family");
    Family& family = holder.AddComponent<Family>();
    family.thisFamilyParkingSlotIndex = carParkingSpotIndex;
    for (std::int32_t i = 0; i < count; ++i) {
        // Passenger i uses point i: with a count of 4 and 3 points, passenger 3 is logged and
        // skipped while the others still come.
        const Engine::GameObject* point = static_cast<std::size_t>(i) < points.size() ? points[static_cast<std::size_t>(i)].Get() : nullptr;
        if (point == nullptr) {
            Engine::Log::Error("The car has no passenger point " + std::to_string(i) + "; that passenger stays in", name());
            continue;
        }
        Customer* customer = MakeCustomer(*point);
        if (customer == nullptr) continue;
        // Car customers walk back to a parked car when they leave.
        customer->isBusRvCustomers = false;
        // A VIP stays out of the family, so Family::StartMoveAllCustomer does not send it to the
        // queue.
        if (DrawVip(*customer)) continue;
        family.customers.emplace_back(*customer);
        customer->myFamily = family;
    }
}

// Dead references go along with the customer, since they would otherwise still count towards the
// on-foot cap.
void CustomerSpawner::Remove(const Customer& customer) {
    std::erase_if(spawnedCustomers, [&](const Engine::Ref<Customer>& held) { return !held || held.Get() == &customer; });
}

}  // namespace Game
