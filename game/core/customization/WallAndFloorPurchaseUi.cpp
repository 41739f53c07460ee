/*
 * Connects a tile's button to the customisation manager, which is looked up at each tap.
 */
#include "game/core/customization/WallAndFloorPurchaseUi.h"

#include "game/core/customization/CustomizationManager.h"

namespace Game {

void WallAndFloorPurchaseUi::BindButton() {
    if (!myButton || tap_.Connected()) return;
    myButton->onClick.RemoveAllListeners();
    // Captured in place of a raw pointer, so the handler can test the tile first.
    Engine::Ref<WallAndFloorPurchaseUi> self(*this);
    tap_ = myButton->onClick.AddListener([self] {
        CustomizationManager* manager = CustomizationManager::Instance();
        if (manager != nullptr && self) manager->ApplyCustomizationAndModifyUi(*self);
    });
}

}  // namespace Game
