#pragma once
#include "engine/core/Component.h"

namespace Engine {
class World;
}

namespace Game {

// The network-reachability test.
class GeneralManager : public Engine::Component {
public:
    // True through a carrier data network or a local area network.
    static bool CheckInternetConnection(Engine::World& world);
};

}  // namespace Game
