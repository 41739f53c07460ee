#pragma once
#include "engine/core/Component.h"

namespace Game {

// On the parent of the belt's arrow marks.
class ArrowsContainer : public Engine::Component {
public:
    // Flips every mesh renderer among its children on or off.
    void EnableOrDisableArrowsMeshRenderer();
};

}  // namespace Game
