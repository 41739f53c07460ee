#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/marks/ExclamationOrUpgradeMarkHandler.h"

#include <vector>

namespace Game {

// The handlers of the rows of one tab, in order.
class ExclamationOrUpgradeMarkForTabContainer : public Engine::Component {
public:
    std::vector<Engine::Ref<ExclamationOrUpgradeMarkHandler>> exclamationOrUpgradeMarkHandlers;
};

}  // namespace Game
