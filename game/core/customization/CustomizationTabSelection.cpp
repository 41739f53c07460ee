/*
 * Passes the page's own index to the customisation manager on enable, or does nothing without one.
 */
#include "game/core/customization/CustomizationTabSelection.h"

#include "game/core/customization/CustomizationManager.h"

namespace Game {

void CustomizationTabSelection::OnEnable() {
    if (CustomizationManager* manager = CustomizationManager::Instance()) manager->ModifyUiAccordingToAreaOrTab(tabIndex);
}

}  // namespace Game
