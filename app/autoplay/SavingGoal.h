#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Engine {
class World;
}

namespace App {

// The one purchase the autoplay saves for, asked by every action that spends
// cash on more than the kitchen's supplies. Its sources are asked in order
// (what a tutorial waits to lead, the next seat, kiosk or hire, a campaign)
// and the first one due becomes the goal; it stays the goal until it is
// bought or leaves the sale, and then the levels have LevelsSeconds before
// the next goal is taken up. Two savings never take turns holding each other
// back, saving never holds the levels for good, and a run whose actions do
// not buy a kind adds no source for it.
class SavingGoal {
public:
    // The kinds of purchase; a level is never saved for.
    enum class Kind { None, Tutorial, Counted, Campaign, Level };
    // What a source has on sale: `cost` 0 when nothing; `due` once it is worth
    // saving for (the wallet holds enough of it, or its time has come).
    struct Offer {
        double cost = 0.0;
        bool due = false;
    };
    using Source = std::function<Offer(Engine::World&)>;
    // The levels' turn after a goal is reached.
    static constexpr double LevelsSeconds = 480.0;

    void Add(Kind kind, Source source) { sources_.emplace_back(kind, std::move(source)); }

    // The goal now: the one held while its source offers the same cost, else
    // (after the levels' turn) the first source due; Kind::None when none is.
    Kind Current(Engine::World& world);
    // The cash a purchase of `kind` must leave in the wallet: the goal's, unless
    // it is the goal. A tutorial's machine or area leaves the seats and hires
    // alone: the kitchen lives on them until the tutorial leads the purchase.
    double Keep(Engine::World& world, Kind kind);

private:
    std::vector<std::pair<Kind, Source>> sources_;
    Kind kind_ = Kind::None;
    double cost_ = 0.0;
    double reachedAt_ = -LevelsSeconds;
};

}  // namespace App
