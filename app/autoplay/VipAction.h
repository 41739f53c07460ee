#pragma once
#include <vector>

namespace Engine {
class World;
}

namespace Game {
class Customer;
}

namespace App {

// Once a second, when videos pay: a seated VIP still showing its marker is
// tapped, as a player does to see its offer; the offers action then takes
// that offer with its video. Without videos the offer would only be closed.
class VipAction {
public:
    explicit VipAction(bool videos) : videos_(videos) {}
    bool operator()(Engine::World& world);

private:
    bool videos_;
    double next_ = 0.0;
    std::vector<Game::Customer*> customers_;
};

}  // namespace App
