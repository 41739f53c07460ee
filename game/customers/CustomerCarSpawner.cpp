#include "game/customers/CustomerCarSpawner.h"

namespace Game {

void CustomerCarSpawner::Awake() {
    if (customerCarSpawner == nullptr) customerCarSpawner = this;
}

void CustomerCarSpawner::OnDestroy() {
    if (customerCarSpawner == this) customerCarSpawner = nullptr;
}

}  // namespace Game
