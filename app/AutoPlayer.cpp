#include "app/AutoPlayer.h"

namespace App {

void AutoPlayer::Add(std::string name, Action action) { actions_.push_back({std::move(name), std::move(action)}); }

void AutoPlayer::BeforeFrame(Engine::World& world) {
    if (!enabled_) return;
    for (const Named& named : actions_) {
        if (named.action && named.action(world)) {
            ++taken_;
            return;
        }
    }
}

}  // namespace App
