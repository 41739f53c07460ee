/*
 * Plain data that groups the possible destinations of one promoted app's click by store, with a
 * web page as another choice.
 */
#pragma once
#include <optional>

#include "engine/core/Fields.h"
#include "framework/modules/cross_promotion_interface/model/CrossPromoAndroidTarget.h"
#include "framework/modules/cross_promotion_interface/model/CrossPromoAppStoreClickTarget.h"
#include "framework/modules/cross_promotion_interface/model/CrossPromoWebTarget.h"

namespace Lumora::CrossPromo {

// Where a click on a promoted app leads; every member may be absent.
struct CrossPromoClickTarget {
    // Absence has two levels: a member can be present while its own url is absent, so check both
    // before reading.
    std::optional<CrossPromoAppStoreClickTarget> appStore;
    std::optional<CrossPromoWebTarget> web;
    std::optional<CrossPromoAndroidTarget> googlePlay;
    std::optional<CrossPromoAndroidTarget> amazonStore;
    std::optional<CrossPromoAndroidTarget> samsungStore;

    ENGINE_FIELDS(CrossPromoClickTarget, appStore, web, googlePlay, amazonStore, samsungStore)
};

}  // namespace Lumora::CrossPromo
