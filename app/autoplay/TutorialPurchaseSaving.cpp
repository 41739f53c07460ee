/*
 * Finds the cheapest purchase whose sign reads "Unlock Now". Next takes the two area prices from
 * AreaOnSale and the kitchen signs' own prices, and folds them through Cheapest into one running
 * minimum, in which 0 means nothing found yet. The signs are read afresh on each call.
 */
#include "app/autoplay/TutorialPurchaseSaving.h"

#include <algorithm>
#include <string>

#include "app/autoplay/ScreenText.h"
#include "app/autoplay/WorldLabels.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/core/World.h"

namespace App {

bool TutorialPurchaseSaving::UnlockTutorialLeads(const Engine::GameObject& sign) {
    return WorldLabels::Get(sign, WorldLabels::Reads) == std::string(UnlockNowText);
}

std::optional<double> TutorialPurchaseSaving::AreaOnSale(Engine::World& world, int index) {
    const std::optional<ScreenText::Item> label = ScreenText::Get(world, index == 0 ? DriveThruLabelId : DroneLabelId);
    if (!label || label->text != UnlockNowText) return std::nullopt;
    const std::optional<ScreenText::Item> price = ScreenText::Get(world, index == 0 ? DriveThruPriceId : DronePriceId);
    const std::optional<double> cost = price ? ScreenText::Amount(price->text) : std::nullopt;
    if (!cost || *cost <= 0.0) return std::nullopt;
    // With 500 on both signs the drive-thru counts as 500 and the drones as 1000, so the
    // drive-thru wins in Next.
    return index == 0 ? *cost : *cost * 2.0;
}

// The first cost replaces the 0 rather than losing to it: 800 then 500 gives 800, then 500. Costs
// must be positive, which the callers check.
void TutorialPurchaseSaving::Cheapest(double& saving, double cost) { saving = saving > 0.0 ? std::min(saving, cost) : cost; }

SavingGoal::Offer TutorialPurchaseSaving::Next(Engine::World& world) {
    double cheapest = 0.0;
    for (const int area : {0, 1})
        if (const auto cost = AreaOnSale(world, area)) Cheapest(cheapest, *cost);
    for (const WorldTargets::Target& sign : WorldTargets::List(world)) {
        if (!sign.name.starts_with(MachineSignPrefix) || !UnlockTutorialLeads(*sign.object)) continue;
        const auto price = WorldLabels::Get(*sign.object, WorldLabels::Price);
        if (const auto cost = price ? ScreenText::Amount(*price) : std::nullopt; cost && *cost > 0.0) Cheapest(cheapest, *cost);
    }
    return {cheapest, cheapest > 0.0};
}

}  // namespace App
