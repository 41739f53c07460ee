/*
 * Taps the buttons of machines that have orders waiting. One target list per pass serves both to
 * find green-faced buttons and, through MachineOf, to match each to its machine by name.
 */
#include "app/autoplay/ProduceAction.h"

#include <string_view>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/WorldMarks.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/core/World.h"

namespace App {

const WorldTargets::Target* ProduceAction::MachineOf(const std::vector<WorldTargets::Target>& targets,
                                                     const WorldTargets::Target& button) {
    // "MachineBurger/Button" stands on "Kitchen/MachineBurger".
    const std::string_view machine = std::string_view(button.name).substr(0, button.name.find('/'));
    for (const WorldTargets::Target& target : targets) {
        const std::string_view name = target.name;
        // The slash check makes the whole last name part match: for "MachineBurger", index 21 - 13
        // - 1 = 7 of "Kitchen/MachineBurger" is '/', while "Kitchen/BigMachineBurger" is refused.
        if (name.size() > machine.size() && name.ends_with(machine) && name[name.size() - machine.size() - 1] == '/')
            return &target;
    }
    return nullptr;
}

bool ProduceAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::ActSeconds;
    bool acted = false;
    const std::vector<WorldTargets::Target> targets = WorldTargets::List(world);
    for (const WorldTargets::Target& button : targets) {
        if (!WorldMarks::Shows(*button.object, WorldMarks::GreenFace)) continue;
        const WorldTargets::Target* machine = MachineOf(targets, button);
        if (machine == nullptr || !WorldMarks::Shows(*machine->object, WorldMarks::OrdersBadge)) continue;
        // Tap stands before the ||, so an earlier success does not skip the later buttons' taps.
        acted = WorldTargets::Tap(world, button) || acted;
    }
    return acted;
}

}  // namespace App
