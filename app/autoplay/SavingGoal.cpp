#include "app/autoplay/SavingGoal.h"

#include <cmath>

#include "engine/core/World.h"

namespace App {

SavingGoal::Kind SavingGoal::Current(Engine::World& world) {
    const double now = world.time().time();
    for (const auto& [kind, source] : sources_) {
        if (kind != kind_) continue;
        // The price moves once the purchase is made (the next seat costs more,
        // a campaign's timer shows): the goal is reached.
        const Offer offer = source(world);
        if (offer.cost <= 0.0 || std::abs(offer.cost - cost_) > 0.5) {
            kind_ = Kind::None;
            cost_ = 0.0;
            reachedAt_ = now;
        }
        break;
    }
    if (kind_ != Kind::None || now - reachedAt_ < LevelsSeconds) return kind_;
    for (const auto& [kind, source] : sources_) {
        const Offer offer = source(world);
        if (offer.cost <= 0.0 || !offer.due) continue;
        kind_ = kind;
        cost_ = offer.cost;
        break;
    }
    return kind_;
}

double SavingGoal::Keep(Engine::World& world, Kind kind) {
    const Kind goal = Current(world);
    if (goal == Kind::None || goal == kind || (goal == Kind::Tutorial && kind == Kind::Counted)) return 0.0;
    return cost_;
}

}  // namespace App
