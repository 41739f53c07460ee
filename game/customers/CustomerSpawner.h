#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Game {

class Customer;

// Makes walk-in customers from the scene's template and lists the ones in
// play. The flow timer, families and the VIP draw come with the spawning rules.
class CustomerSpawner : public Engine::Component {
public:
    static inline CustomerSpawner* customerSpawner = nullptr;
    static CustomerSpawner* Instance() { return customerSpawner; }

    Engine::Ref<Engine::GameObject> customerTemplate;
    std::vector<Engine::Ref<Engine::GameObject>> spawnPoints;
    std::vector<Engine::Ref<Customer>> spawnedCustomers;
    bool canSpawnVip = true;
    // The missing car is reported once per scene, not per customer.
    bool noCarLogged = false;

    void Awake() override;
    void OnDestroy() override;

    // One customer at a random spawn point; null without a template or point.
    Customer* SpawnSingleCustomer();
    void Remove(const Customer& customer);
};

}  // namespace Game
