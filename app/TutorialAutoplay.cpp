#include "app/TutorialAutoplay.h"

#include "app/TutorialScreen.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenDump.h"

namespace App {

bool TutorialAutoplay::Drag(Engine::World& world) {
    Engine::Input& input = world.GetSystem<Engine::Input>();
    switch (dragStage_++) {
        case 0: input.InjectTouchDown(0, dragFrom_); break;
        case 3: input.InjectTouchMove(0, dragTo_); break;
        case 6:
            input.InjectTouchUp(0, dragTo_);
            dragStage_ = 0;
            break;
        default: break;
    }
    return true;
}

bool TutorialAutoplay::PressHiddenSkip(Engine::World& world, const std::string& id, double now) {
    // "SupplyPanelCanvas/SupplyPanel/Offer0/Buy": its panel is the first two parts.
    const std::size_t canvas = id.find('/');
    const std::size_t panel = canvas == std::string::npos ? std::string::npos : id.find('/', canvas + 1);
    if (panel == std::string::npos) return false;
    const std::string key = "skip " + id;
    if (auto last = tappedAt_.find(key); last != tappedAt_.end() && now - last->second < SkipAgainSeconds) return false;
    const AutoplayScreen::Items shown = AutoplayScreen::Listing(world, id.substr(0, canvas));
    if (!AutoplayScreen::PressFirst(world, shown, id.substr(0, panel + 1), "/SkipVideo")) return false;
    tappedAt_[key] = now;
    return true;
}

bool TutorialAutoplay::operator()(Engine::World& world) {
    if (dragStage_ > 0) return Drag(world);
    // Decided from the lines `screen` prints of the tutorial, and from them alone.
    const TutorialScreen screen = TutorialScreen::AsPrinted(world);
    const bool step = screen.StepOnScreen();
    const double now = world.time().time();
    if (now < next_) return step;
    next_ = now + ActSeconds;
    if (!step) return false;
    // A video covers the screen: a press or a drag now would reach it, or nothing.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    if (screen.clean) {
        dragFrom_ = screen.clean->from;
        dragTo_ = screen.clean->to;
        return Drag(world);
    }
    if (!screen.choices.empty()) {
        Engine::ScreenDump::Press(world, screen.choices.front());
        return true;
    }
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
    bool covered = false;
    // Only the pointed controls still hidden are timed.
    std::erase_if(unlistedSince_, [&](const auto& entry) {
        for (const TutorialScreen::Hand& hand : screen.hands)
            if (hand.step && !hand.world && hand.id == entry.first && Engine::ScreenDump::Find(world, hand.id) == nullptr) return false;
        return true;
    });
    for (const TutorialScreen::Hand& hand : screen.hands) {
        // Machine hints are a nudge, not a tutorial: the other actions answer them.
        if (!hand.step) continue;
        const std::string key = (hand.world ? "world " : "") + hand.id;
        if (auto last = tappedAt_.find(key); last != tappedAt_.end() && now - last->second < SameTargetSeconds) return true;
        if (hand.world && (AutoplayScreen::ShopOpen(world) || AutoplayScreen::OtherPanelOpen(world, false) ||
                           AutoplayScreen::OrdersPanelOpen(world))) {
            // A panel lies over the pointed object: the tap would land on it.
            covered = true;
            continue;
        } else if (hand.world) {
            world.GetSystem<Engine::Input>().InjectTap(hand.point);
        } else if (Engine::ScreenDump::Find(world, hand.id) == nullptr) {
            // Not shown yet (a panel sliding in), or hidden (a cooldown over the
            // pointed offer): its panel's free skip brings it back.
            const double since = unlistedSince_.try_emplace(hand.id, now).first->second;
            if (now - since >= HiddenSeconds && PressHiddenSkip(world, hand.id, now)) return true;
            continue;
        } else if (!Engine::ScreenDump::Press(world, hand.id)) {
            covered = true;
            continue;
        }
        tappedAt_[key] = now;
        return true;
    }
    // The pointed control is under a panel or popup another action opened:
    // waiting would hold that panel open for good, so the others go on and close it.
    return step && !covered;
}

}  // namespace App
