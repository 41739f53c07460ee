#pragma once
#include "engine/text/CultureInfo.h"
#include "engine/text/RegionInfo.h"

namespace Engine {
class Device;
}

namespace Lumora::Metadata {

// The user's culture and region, captured once at start-up from the
// device's default locale (the links and the attribution and cross-promotion
// modules read them). Before that: the invariant culture and the current
// region. Any thread may read them.
class SystemLocaleProvider {
public:
    static Engine::CultureInfo CultureInfo();
    static void SetCultureInfo(Engine::CultureInfo culture);
    static Engine::RegionInfo RegionInfo();
    static void SetRegionInfo(Engine::RegionInfo region);

    // The start-up hook, before anything reads the values. A device without a
    // locale gives its current culture and region; otherwise the region comes
    // from the country (else the current one) and the culture from language
    // and country, else the language alone, else the invariant culture.
    static void Initialize(const Engine::Device& device);
};

}  // namespace Lumora::Metadata
