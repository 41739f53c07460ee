#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/upgrades/rv/RvVideoRequest.h"

namespace Game {

// A hire row's three ways to pay (cash, gems, a video) with the hired count;
// the owning row binds the three callback lists and fills the labels.
class HireWorkersUIElementsContainer : public Engine::Component {
public:
    Engine::Ref<Engine::Text> workersCountText;
    Engine::Ref<Engine::Text> cashCountText;
    Engine::Ref<Engine::Text> gemsCountText;
    Engine::Ref<Engine::Text> rvText;
    Engine::Ref<Engine::Button> cashHireButton;
    Engine::Ref<Engine::Button> gemsHireButton;
    Engine::Ref<Engine::Button> rvHireButton;
    Engine::SceneEvent<> OnCashBuyButtonClick;
    Engine::SceneEvent<> OnHireWithGemsButtonClicked;
    Engine::SceneEvent<> OnHireWithAdClicked;
    Engine::Ref<Engine::GameObject> maxButton;

    void HireWithCashButtonClicked();
    void HireWithGemsButtonClicked();
    void HireWithRVButtonClicked();
    void OnAdSuccessfullyWatched(bool adAvailable);

    // The hired count, and below the total the price `price` against the
    // cash and the gem price against the gems.
    struct Offer {
        std::int32_t hired = 0;
        std::int32_t total = 0;
        bool sellable = false;
        double price = 0;
        double cash = 0;
        std::int64_t gemsCost = 0;
        std::int64_t gems = 0;
    };
    void Show(const Offer& offer);

private:
    RvVideoRequest video_;
};

}  // namespace Game
