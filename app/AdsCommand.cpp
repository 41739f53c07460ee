/*
 * Turns the words of an ad command into calls on the world's SimulatedAdModes and answers with its
 * state, or with why nothing changed.
 */
#include "app/AdsCommand.h"

#include "app/SimulatedAdModes.h"
#include "engine/core/World.h"

namespace App {

bool AdsCommand::SetMode(Engine::World& world, const std::string& mode) {
    const auto parsed = SimulatedAdModes::ParseMode(mode);
    if (!parsed) return false;
    world.GetSystem<SimulatedAdModes>().SetMode(*parsed);
    return true;
}

std::string AdsCommand::Execute(Engine::World& world, const std::vector<std::string>& args) {
    auto& ads = world.GetSystem<SimulatedAdModes>();
    if (args.empty()) return ads.Describe();
    if (args[0] == "finish") {
        // Any count but one word after finish leaves the outcome empty, so a missing and an
        // unknown outcome both get the usage line.
        const auto outcome = args.size() == 2 ? SimulatedAdModes::ParseOutcome(args[1]) : std::nullopt;
        if (!outcome) return std::string("ad: usage: ") + Usage;
        if (!ads.Finish(*outcome)) return "ad: no ad is showing";
        return ads.Describe();
    }
    // SetMode is reached only when the word stands alone, so extra words change nothing.
    if (args.size() != 1 || !SetMode(world, args[0]))
        return std::string("ad: MODE is one of ") + SimulatedAdModes::ModesText() + ", not '" + args[0] + "'";
    return ads.Describe();
}

}  // namespace App
