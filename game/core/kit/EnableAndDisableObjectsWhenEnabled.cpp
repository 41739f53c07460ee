#include "game/core/kit/EnableAndDisableObjectsWhenEnabled.h"

namespace Game {

void EnableAndDisableObjectsWhenEnabled::OnEnable() {
    // Copies: switching an object may run code that edits the lists.
    const auto enable = objectsToEnable;
    const auto disable = objectsToDisable;
    for (const auto& object : enable)
        if (object) object->SetActive(true);
    for (const auto& object : disable)
        if (object) object->SetActive(false);
}

}  // namespace Game
