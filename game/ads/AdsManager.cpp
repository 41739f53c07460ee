#include "game/ads/AdsManager.h"

namespace Game {

void AdsManager::Awake() {
    if (adsManager == nullptr) adsManager = this;
}

void AdsManager::OnDestroy() {
    if (adsManager == this) adsManager = nullptr;
}

}  // namespace Game
