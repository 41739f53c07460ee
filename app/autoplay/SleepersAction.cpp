#include "app/autoplay/SleepersAction.h"

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ScreenText.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace App {

bool SleepersAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    // The video covers the restaurant: a tap would reach the video.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    const bool shown = ScreenText::Pressable(world, ButtonId);
    if (!waking_) {
        if (!shown || AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::OtherPanelOpen(world)) {
            tapAfterZoomOut_ = false;
            return false;
        }
        tapped_.clear();
        // After a zoom out the sleepers left off the screen are in view: tapped without the button.
        if (!tapAfterZoomOut_ && ScreenText::Press(world, ButtonId)) {
            next_ = now + WakeAfterSeconds;
            waking_ = true;
            return true;
        }
        tapAfterZoomOut_ = false;
        waking_ = true;
    }
    if (shown && static_cast<int>(tapped_.size()) < MaxTapsPerRound && TapNextWorker(world)) {
        next_ = now + TapSeconds;
        return true;
    }
    waking_ = false;
    // The focus may leave a sleeper off the screen (the camera keeps to
    // its bounds): after the zoom out, the next turn taps them directly.
    tapAfterZoomOut_ = shown;
    ZoomOut(world);
    return true;
}

bool SleepersAction::IsWorker(std::string_view id) {
    const std::size_t slash = id.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? id : id.substr(slash + 1);
    auto numbered = [&](std::string_view stem, std::size_t at) {
        if (name.size() <= at + stem.size() || name.substr(at, stem.size()) != stem) return false;
        for (char c : name.substr(at + stem.size()))
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    };
    const std::size_t packer = name.find("Packer");
    return name == "Mechanic" || numbered("Runner", 0) || numbered("Cleaner", 0) ||
           (packer != std::string_view::npos && numbered("Packer", packer));
}

bool SleepersAction::TapNextWorker(Engine::World& world) {
    const auto& screen = world.GetSystem<Engine::CameraSystem>();
    // The button's focus puts a sleeper in the middle of the screen.
    const Engine::Vector2 middle{static_cast<float>(screen.screenWidth()) * 0.5f, static_cast<float>(screen.screenHeight()) * 0.5f};
    std::optional<WorldTargets::Target> nearest;
    for (WorldTargets::Target& target : WorldTargets::List(world)) {
        // A worker a panel hides is not tapped: the tap would press the panel.
        if (!IsWorker(target.name) || tapped_.contains(target.name) || ScreenText::Covered(world, target.point)) continue;
        if (!nearest || (target.point - middle).sqrMagnitude() < (nearest->point - middle).sqrMagnitude())
            nearest = std::move(target);
    }
    if (!nearest) return false;
    tapped_.insert(nearest->name);
    return ScreenText::Tap(world, nearest->point);
}

void SleepersAction::ZoomOut(Engine::World& world) {
    const auto& screen = world.GetSystem<Engine::CameraSystem>();
    auto& ui = world.GetSystem<Engine::EventSystem>();
    const float width = static_cast<float>(screen.screenWidth());
    const float height = static_cast<float>(screen.screenHeight());
    for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, std::pair{0.5f, 0.35f}, std::pair{0.5f, 0.65f},
                                 std::pair{0.25f, 0.5f}, std::pair{0.75f, 0.5f}, std::pair{0.25f, 0.3f},
                                 std::pair{0.75f, 0.3f}, std::pair{0.25f, 0.7f}, std::pair{0.75f, 0.7f}}) {
        const Engine::Vector2 at{width * fx, height * fy};
        if (ui.IsPointerOverUI(at)) continue;
        auto& input = world.GetSystem<Engine::Input>();
        input.InjectMousePosition(at);
        input.InjectScroll(-ZoomOutWheel);
        return;
    }
}

}  // namespace App
