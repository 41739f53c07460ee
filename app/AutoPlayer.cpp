/*
 * Gives each frame's turn to the replay when one is set, otherwise, if enabled, to the actions in
 * the order they were added, with the watchers told before and after.
 */
#include "app/AutoPlayer.h"

namespace App {

void AutoPlayer::Add(std::string name, Action action) { actions_.push_back({std::move(name), std::move(action)}); }

void AutoPlayer::BeforeFrame(Engine::World& world) {
    for (Watcher* watcher : watchers_) watcher->BeforeTurn(world);
    if (turn_) turn_(world);
    else if (enabled_) Act(world);
    for (Watcher* watcher : watchers_) watcher->AfterTurn(world);
}

void AutoPlayer::Act(Engine::World& world) {
    for (const Named& named : actions_) {
        if (named.action && named.action(world)) {
            ++taken_;
            return;
        }
    }
}

}  // namespace App
