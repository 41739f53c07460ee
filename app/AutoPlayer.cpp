#include "app/AutoPlayer.h"

namespace App {

void AutoPlayer::Add(std::string name, Action action) { actions_.push_back({std::move(name), std::move(action)}); }

void AutoPlayer::AddStandIn(std::string name, Action act) {
    actions_.push_back({std::move(name), std::move(act), true});
}

bool AutoPlayer::RunStandIn(Engine::World& world, std::string_view name) {
    for (Named& named : actions_)
        if (named.standIn && named.name == name) return named.action && named.action(world);
    return false;
}

void AutoPlayer::BeforeFrame(Engine::World& world) {
    for (Watcher* watcher : watchers_) watcher->BeforeTurn(world);
    if (turn_) turn_(world);
    else if (enabled_) Act(world);
    for (Watcher* watcher : watchers_) watcher->AfterTurn(world);
}

void AutoPlayer::Act(Engine::World& world) {
    for (const Named& named : actions_) {
        if (!named.action) continue;
        if (named.standIn) {
            if (named.action(world))
                for (Watcher* watcher : watchers_) watcher->StandInActed(world, named.name);
            continue;
        }
        if (named.action(world)) {
            ++taken_;
            return;
        }
    }
}

}  // namespace App
