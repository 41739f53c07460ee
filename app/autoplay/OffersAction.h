#pragma once
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace App {

// An offer popup that shows is taken with its video when videos pay, as a
// player who wants the reward does (every offer pays: unlimited supplies, double earnings,
// seats, customers, cash); one the video cannot serve is closed, so the
// scheduled popups never block the other actions.
class OffersAction {
public:
    // Without videos (the runner's ads not set to pay) every offer is closed.
    explicit OffersAction(bool videos) : videos_(videos) {}
    bool operator()(Engine::World& world);

    // The ids of the offer popups on screen.
    static std::vector<std::string> ShownPopups(Engine::World& world);

private:
    bool videos_;
    double next_ = 0.0;
    // The popup whose video was asked: closed if it still shows afterwards.
    std::string asked_;
};

}  // namespace App
