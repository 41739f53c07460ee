#include "app/AdsCommand.h"

#include "engine/core/World.h"
#include "framework/garnisher/orvex_facade/OrvexSimulatedAds.h"

namespace App {

bool AdsCommand::SetMode(Engine::World& world, const std::string& mode) {
    const auto parsed = Lumora::OrvexSimulatedAds::ParseMode(mode);
    if (!parsed) return false;
    world.GetSystem<Lumora::OrvexSimulatedAds>().SetMode(*parsed);
    return true;
}

std::string AdsCommand::Execute(Engine::World& world, const std::vector<std::string>& args) {
    auto& ads = world.GetSystem<Lumora::OrvexSimulatedAds>();
    if (args.empty()) return ads.Describe();
    if (args[0] == "finish") {
        const auto outcome = args.size() == 2 ? Lumora::OrvexSimulatedAds::ParseOutcome(args[1]) : std::nullopt;
        if (!outcome) return std::string("ad: usage: ") + Usage;
        if (!ads.Finish(*outcome)) return "ad: no ad is showing";
        return ads.Describe();
    }
    if (args.size() != 1 || !SetMode(world, args[0]))
        return std::string("ad: MODE is one of ") + Lumora::OrvexSimulatedAds::ModesText() + ", not '" + args[0] + "'";
    return ads.Describe();
}

}  // namespace App
