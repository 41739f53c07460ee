#include "app/TutorialAutoplay.h"

#include "app/TutorialScreen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenDump.h"

namespace App {

bool TutorialAutoplay::operator()(Engine::World& world) {
    const bool step = TutorialScreen::StepOnScreen(world);
    const double now = world.time().time();
    if (now < next_) return step;
    next_ = now + ActSeconds;
    if (!step) return false;
    const TutorialScreen screen = TutorialScreen::Read(world);
    if (const auto& box = screen.narrator; box && box->state != TutorialScreen::BoxState::Waits) {
        // The box is read first: typed out, half a second, then one press.
        const bool read = box->state == TutorialScreen::BoxState::TapToContinue && box->completedAt >= 0.0 &&
                          now - box->completedAt >= ReadSeconds;
        if (!read || box->completedAt == pressedText_) return step;
        if (Engine::ScreenDump::Find(world, box->continueId) != nullptr && Engine::ScreenDump::Press(world, box->continueId)) {
            pressedText_ = box->completedAt;
            return true;
        }
    }
    for (const TutorialScreen::Hand& hand : screen.hands) {
        // Machine hints are a nudge, not a tutorial: the other actions answer them.
        if (!hand.step) continue;
        const std::string key = (hand.world ? "world " : "") + hand.id;
        if (auto last = tappedAt_.find(key); last != tappedAt_.end() && now - last->second < SameTargetSeconds) continue;
        bool tapped = false;
        if (hand.world) {
            world.GetSystem<Engine::Input>().InjectTap(hand.point);
            tapped = true;
        } else {
            tapped = Engine::ScreenDump::Find(world, hand.id) != nullptr && Engine::ScreenDump::Press(world, hand.id);
        }
        if (tapped) {
            tappedAt_[key] = now;
            return true;
        }
    }
    return step;
}

}  // namespace App
