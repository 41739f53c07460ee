#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace Game {

enum class PurchaseUiState : std::int32_t { Locked = 0, unlocked = 1, equppied = 2 };
enum class PurchaseType : std::int32_t { Cash = 0, Diamond = 1, RV = 2 };

// One tile button of the customisation panel's floor or wall page.
class WallAndFloorPurchaseUi : public Engine::Component {
public:
    Engine::Ref<Engine::Image> mainTextureImg;
    Engine::Ref<Engine::Image> BgImg;
    Engine::Ref<Engine::Image> cashImg;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Button> myButton;
    Engine::Ref<Engine::GameObject> costIconAndText;
    std::int32_t index = 0;
    PurchaseUiState state = PurchaseUiState::Locked;
    PurchaseType purchaseType = PurchaseType::Cash;
    std::string gameEvent;

    // The tile's button taps the scene's customisation manager, and nothing
    // else; bound once, by the manager's start or the tile's own.
    void Start() override { BindButton(); }
    void BindButton();

private:
    Engine::Subscription tap_;
};

}  // namespace Game
