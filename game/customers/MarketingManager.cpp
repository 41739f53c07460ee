#include "game/customers/MarketingManager.h"

namespace Game {

void MarketingManager::Awake() {
    if (marketingManager == nullptr) marketingManager = this;
}

void MarketingManager::OnDestroy() {
    if (marketingManager == this) marketingManager = nullptr;
}

}  // namespace Game
