#include "app/autoplay/SleepersAction.h"

#include <exception>
#include <utility>
#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"

namespace App {

bool SleepersAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    Game::SleepingCharacterManager* sleepers = Game::SleepingCharacterManager::Instance();
    const Engine::CanvasGroup* group = sleepers ? sleepers->sleepingButton.Get() : nullptr;
    if (group == nullptr) return false;
    if (!waking_) {
        next_ = now + RestaurantAutoplay::ActSeconds;
        if (group->alpha() <= 0.0f || AutoplayScreen::OrdersPanelOpen() || AutoplayScreen::OtherPanelOpen()) return false;
        if (tapAfterZoomOut_) {
            tapAfterZoomOut_ = false;
            if (TapSleepers(world, *sleepers)) return true;
        }
        if (!AutoplayScreen::PressOnScreen(world, group->GetComponent<Engine::Button>())) {
            // The button cannot be reached: the sleepers are tapped where they stand.
            return TapSleepers(world, *sleepers);
        }
        waking_ = true;
        next_ = now + WakeAfterSeconds;
        return true;
    }
    waking_ = false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    // The focus may leave a sleeper off the screen (the camera keeps to
    // its bounds): after the zoom out, the next turn taps them directly.
    tapAfterZoomOut_ = !TapSleepers(world, *sleepers);
    ZoomOut(world);
    return true;
}

bool SleepersAction::TapSleepers(Engine::World& world, const Game::SleepingCharacterManager& sleepers) {
    auto& taps = world.GetSystem<Engine::WorldTapDetector>();
    bool tapped = false;
    // Copied: each wake-up takes its worker off the list.
    const std::vector<Engine::Ref<Game::CharacterSleepManager>> asleep = sleepers.currentSleepingCharacters;
    for (const auto& sleeper : asleep) {
        if (!sleeper) continue;
        try {
            tapped = taps.TapObject(sleeper->gameObject()) || tapped;
        } catch (const std::exception&) {
            // No collider or no camera: nothing a player could tap either.
        }
    }
    return tapped;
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
