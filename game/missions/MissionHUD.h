#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game {

// The on-screen mission strip. Only its refresh signal so far: the chain and
// the kinds raise it whenever a row changes.
class MissionHUD : public Engine::Component {
public:
    static inline Engine::Event<> updateHud;
};

}  // namespace Game
