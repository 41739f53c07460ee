#include "game/customers/CustomerSpawner.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/customers/Customer.h"

#include <algorithm>

namespace Game {

void CustomerSpawner::Awake() {
    if (customerSpawner == nullptr) customerSpawner = this;
}

void CustomerSpawner::OnDestroy() {
    if (customerSpawner == this) customerSpawner = nullptr;
}

Customer* CustomerSpawner::SpawnSingleCustomer() {
    if (!customerTemplate || spawnPoints.empty()) {
        Engine::Log::Error("CustomerSpawner has no customer template or spawn point", name());
        return nullptr;
    }
    const int index = world().random().Range(0, static_cast<int>(spawnPoints.size()));
    const Engine::Ref<Engine::GameObject>& point = spawnPoints[static_cast<std::size_t>(index)];
    if (!point) return nullptr;
    Engine::GameObject& made = world().Instantiate(*customerTemplate, point->transform().position(), point->transform().rotation());
    made.SetActive(true);
    return made.GetComponent<Customer>();
}

void CustomerSpawner::Remove(const Customer& customer) {
    std::erase_if(spawnedCustomers, [&](const Engine::Ref<Customer>& held) { return !held || held.Get() == &customer; });
}

}  // namespace Game
