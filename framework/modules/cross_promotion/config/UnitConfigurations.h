/*
 * Gives each ad unit its own configuration type over the shared AdUnitConfiguration, so a unit can
 * gain settings or other defaults without touching the rest.
 */
#pragma once
// The units' configuration records: all but the embedded square add nothing.
#include "framework/modules/cross_promotion/config/AdUnitConfiguration.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/json_serializer/JsonTypeTraits.h"

namespace Lumora::CrossPromo {

enum class EmbeddedSquareBehaviourOnClick : int { DoNothing = 0, ShowNextVideo = 1, Hide = 2 };
LUMORA_ENUM(EmbeddedSquareBehaviourOnClick, DoNothing, ShowNextVideo, Hide)

struct EmbeddedSquareAdUnitConfiguration : AdUnitConfiguration {
    // Set in the constructor because a derived struct cannot give an inherited member a new
    // initialiser; the base has already put 1 there.
    EmbeddedSquareAdUnitConfiguration() { adsDownloadedInAdvance = 2; }

    EmbeddedSquareBehaviourOnClick behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;
    float nextVideoDelay = 0.5f;

    // Names only the fields added here; the inherited ones are declared in AdUnitConfiguration's
    // own list.
    ENGINE_FIELDS(EmbeddedSquareAdUnitConfiguration, behaviourOnClick, nextVideoDelay)
    LUMORA_FIELDS_BASE(EmbeddedSquareAdUnitConfiguration, AdUnitConfiguration)
};

struct BannerAdUnitConfiguration : AdUnitConfiguration {};
struct InterstitialConfiguration : AdUnitConfiguration {};
struct RewardedConfiguration : AdUnitConfiguration {};
struct MoreGamesConfiguration : AdUnitConfiguration {};
struct InteractiveIconsConfiguration : AdUnitConfiguration {};

}  // namespace Lumora::CrossPromo
