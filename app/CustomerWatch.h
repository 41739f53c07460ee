#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "app/AutoPlayer.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class World;
}

namespace App {

// Follows every customer of the run (walk-ins, drive-thru cars, parked cars)
// once a simulated second: the place each is in, named from what the game
// holds it by, and how long it has stood in one spot. A customer the game
// holds by nothing is in an "unknown" place; one still there after
// LostSeconds is lost. The report line tells a long run whether anyone got
// stuck.
class CustomerWatch final : public AutoPlayer::Watcher {
public:
    static constexpr double SampleSeconds = 1.0;
    // Closer than this to where it stopped, a customer is still in one place.
    static constexpr float SamePlaceDistance = 0.5f;
    static constexpr const char* Unknown = "unknown";
    // Longer than a customer's first frames, before its walk has started.
    static constexpr double LostSeconds = 5.0;

    void Begin(Engine::World& world, AutoPlayer& autoplay);
    // Looks again now (the end of the run).
    void Sample(Engine::World& world);

    // "customer places: walk-in 12 (kiosk 2, seated 8, leaving 2), drive-thru car 1 (in lane 1), parked car 0;
    // lost 0; seen 540, left 528; longest in one place: walk-in 212 s (seated), drive-thru car 30 s (in lane),
    // parked car 0 s"
    std::string Line() const;

    void BeforeTurn(Engine::World& world) override;
    void AfterTurn(Engine::World&) override {}

private:
    enum Kind { WalkIn, DriveThruCar, ParkedCar, KindCount };
    struct Followed {
        Engine::Ref<Engine::Object> object;
        Kind kind = WalkIn;
        Engine::Vector3 anchor;
        double anchorTime = 0;
        double unknownSince = -1;  // negative: in a known place
        bool here = false;  // found in the last sample
    };
    struct Longest {
        double seconds = 0;
        std::string place;
    };

    void See(Engine::Object& object, Kind kind, Engine::Vector3 position, const char* place, double now);

    double next_ = 0;
    std::map<const Engine::Object*, Followed> followed_;
    std::map<std::string, std::int64_t> places_[KindCount];
    std::int64_t present_[KindCount] = {};
    std::int64_t lost_ = 0;
    std::int64_t seen_ = 0;
    std::int64_t left_ = 0;
    Longest longest_[KindCount];
};

}  // namespace App
