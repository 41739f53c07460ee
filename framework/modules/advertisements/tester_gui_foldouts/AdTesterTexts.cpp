/*
 * Derives the testers' short display texts by cutting fixed words out of type names, and formats
 * the world's clock.
 */
#include "framework/modules/advertisements/tester_gui_foldouts/AdTesterTexts.h"

#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringUtil.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::TesterGUI {

std::string AdTesterTexts::ShortUnitName(const std::string& resultInterfaceName) {
    // The leading "I" goes last and just once: "IInterstitialAdResult" becomes "IInterstitialAd",
    // "IInterstitial" and then "Interstitial", which keeps its own first letter.
    std::string name = Engine::TextFormat::Replace(Engine::TextFormat::Replace(resultInterfaceName, "Result", ""), "Ad", "");
    if (!name.empty() && name.front() == 'I') name.erase(0, 1);
    return name;
}

std::string AdTesterTexts::ProviderLabel(const std::string& providerClassName, const std::string& shortName) {
    // Without a short name just "Provider" is cut, so an empty search text is not passed to
    // Replace.
    return shortName.empty() ? Engine::TextFormat::Replace(providerClassName, "Provider", "")
                             : Engine::TextFormat::Replace(Engine::TextFormat::Replace(providerClassName, shortName, ""), "Provider", "");
}

std::string AdTesterTexts::SecondsSinceStartup(const char* format) {
    // Without a world the time reads as zero instead of failing.
    const Engine::World* world = Core::World();
    return Engine::TextFormat::Format(world != nullptr ? world->time().realtimeSinceStartup() : 0.0, format);
}

std::string AdTesterTexts::ProviderName(const Utility::TypeInfo* providerType) {
    return providerType != nullptr ? AdTypeNames::SimpleName(*providerType) : std::string();
}

}  // namespace Lumora::Advertisements::TesterGUI
