#pragma once
#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Game {

class Customer;
class CustomerQueueManager;
class FTUEManager;
class Family;
class SaveDatasManager;
struct Marketing;

// Brings walk-in customers in: a flow timer set by the customer-flow upgrade,
// the kiosk orders taken so far and a running ad campaign, whose ticks
// alternate between a car and one customer on foot; the car loads, the bus
// offer's and the onboarding's customers, and the one-VIP-at-a-time draw.
// `spawnedCustomers` lists the customers present and caps those on foot.
class CustomerSpawner : public Engine::Component {
public:
    static inline CustomerSpawner* customerSpawner = nullptr;
    static CustomerSpawner* Instance() { return customerSpawner; }

    static constexpr float CarLoadDelaySeconds = 0.5f;
    static constexpr float VipDrawAbove = 0.7f;
    static constexpr std::int32_t CustomersPerSeat = 3;
    static constexpr std::int32_t NameNumberEnd = 10000;

    Engine::Ref<Engine::GameObject> customerTemplate;
    std::vector<Engine::Ref<Engine::GameObject>> spawnPoints;
    // Countdown to the next tick; 0 at start, so the first counting frame ticks.
    float spawnTimeOut = 0.0f;
    Engine::Ref<CustomerQueueManager> customerQueueManager;
    SaveDatasManager* saveDatasManager = nullptr;
    Engine::Ref<FTUEManager> ftueManager;
    std::vector<Engine::Ref<Customer>> spawnedCustomers;
    bool canSpawnCar = false;
    float decreaseTime = 0.0f;
    bool canSpawnVip = false;
    // The missing car is reported once per scene, not per customer.
    bool noCarLogged = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Customer* SpawnSingleCustomer(const Engine::GameObject& spawnPoint, bool busRvCustomer);
    // A bus customer at a spawn point drawn at random; null without a template or point.
    Customer* SpawnSingleCustomer();
    void SpawnOnFootCustomer(const Engine::GameObject& spawnPoint);
    void SpawnCustomersFromCars(std::int32_t count, Engine::RecycledVector<Engine::Ref<Engine::GameObject>> carSpawnPoints,
                                std::int32_t carParkingSpotIndex);
    void SpawnTwoCustomerForFTUEImediately(const Engine::GameObject& spawnPoint);
    void SpawnCustomerAlternate();
    void AdjustTimerAccordingToCustomerCount();
    // One of the spawn points, drawn uniformly; null without one.
    Engine::GameObject* GetRandomExitPoints();

    // The flow interval of the upgrade and the kiosk orders, in single
    // precision, shortened by a campaign that runs and has not ended.
    float FlowInterval();
    static float DecreaseTimeFor(std::int32_t kioskOrders);

    void Remove(const Customer& customer);

private:
    // "Customer N", put together in place.
    struct CustomerName {
        static constexpr std::string_view Prefix = "Customer ";
        char text[24] = "Customer ";
        std::string_view Of(std::int32_t number);
    };

    Engine::Routine SpawnCustomersOnebyOne(std::int32_t count, Engine::RecycledVector<Engine::Ref<Engine::GameObject>> points,
                                           std::int32_t carParkingSpotIndex);
    // A copy of the template at the point, named, with the VIP draw made; null without a template.
    Customer* MakeCustomer(const Engine::GameObject& spawnPoint);
    bool DrawVip(Customer& customer);
    Engine::GameObject* RandomSpawnPoint();
    // The running campaign's effect in per cent, or 0.
    float CampaignPercent(const Marketing& marketing);
    std::int32_t SeatUnlockedCount() const;

    bool badCampaignLogged_ = false;
};

}  // namespace Game
