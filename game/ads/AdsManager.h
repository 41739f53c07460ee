#pragma once
#include "engine/core/Component.h"

namespace Game {

// The advertisement bridge, one per scene. Here: whether the banner shows,
// which the game manager's safe-area offset follows; showing ads comes with
// the advertisement bridge itself.
class AdsManager : public Engine::Component {
public:
    static inline AdsManager* adsManager = nullptr;
    static AdsManager* Instance() { return adsManager; }

    bool displayingBannerAD = false;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game
