/*
 * Pairs the simulated settings of one ad format, one record for the mediation provider and one for
 * cross-promotion, so that both can be tuned apart.
 */
#pragma once
#include <string>
#include <utility>

#include "engine/core/Fields.h"
#include "framework/extras/dummy_ads_provider/DummyAdConfiguration.h"

namespace Lumora::Advertisements::DummyProvider {

// One format's two simulated behaviours.
class AdUnitConfigCollection {
public:
    DummyAdConfiguration mediation;
    DummyAdConfiguration crossPromo;

    AdUnitConfigCollection() = default;
    // Sets just the header and colour of each record; their other settings keep the defaults of
    // DummyAdConfiguration.
    AdUnitConfigCollection(std::string mediationHeader, DummyAdColor mediationColor, std::string crossPromoHeader,
                           DummyAdColor crossPromoColor) {
        mediation.adUnitHeader = std::move(mediationHeader);
        mediation.backgroundColor = mediationColor;
        crossPromo.adUnitHeader = std::move(crossPromoHeader);
        crossPromo.backgroundColor = crossPromoColor;
    }

    ENGINE_FIELDS(AdUnitConfigCollection, mediation, crossPromo)
};

}  // namespace Lumora::Advertisements::DummyProvider
