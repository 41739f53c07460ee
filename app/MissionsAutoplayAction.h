#pragma once
#include <functional>

namespace Engine {
class World;
}

namespace App {

// The autoplay's mission claims, by presses only. Every WatchSeconds, while
// nothing else is shown (`busy`) and the mission strip shows a completed
// mission, it presses the strip, then each completed card's plain claim
// ClaimSeconds apart, then the panel's close button. It spends no gems.
class MissionsAutoplayAction {
public:
    static constexpr float WatchSeconds = 5.0f;
    static constexpr float ClaimSeconds = 0.3f;
    // Claims and closes give up after this many steps (a panel that will not close).
    static constexpr int MaxPanelSteps = 40;
    static constexpr const char* StripId = "HUD/MissionStrip/MissionHudEntry";
    // The strip's completed face.
    static constexpr const char* StripCompletedId = "HUD/MissionStrip/MissionHudEntry/Completed";
    static constexpr const char* PanelId = "HUD/MissionPanel";
    static constexpr const char* CardsId = "HUD/MissionPanel/MissionCards/Cards/";
    static constexpr const char* CloseId = "HUD/MissionPanel/Close";

    using Busy = std::function<bool(Engine::World&)>;
    explicit MissionsAutoplayAction(Busy busy) : busy_(std::move(busy)) {}

    bool operator()(Engine::World& world);

    // The mission panel is on screen.
    static bool PanelOpen(Engine::World& world);
    // The strip's entry shows its completed face.
    static bool StripShowsCompleted(Engine::World& world);

private:
    enum class Step { Watch, Claim, Close };
    bool Claim(Engine::World& world);
    bool Close(Engine::World& world);

    Busy busy_;
    Step step_ = Step::Watch;
    double next_ = WatchSeconds;
    int steps_ = 0;
};

}  // namespace App
