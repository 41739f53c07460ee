/*
 * Looks up customer portraits by index in the shared registry's lists and puts them, with their
 * backgrounds, on the card images, leaving out whatever image or registry is null.
 */
#include "game/customers/drone/DronePortraits.h"

#include "game/core/GlobalVariablesContainer.h"

namespace Game {

const std::string& DronePortraits::At(const std::vector<std::string>& pictures, std::int32_t index) {
    // Static, so the reference handed back for a bad index stays valid after the return. With
    // three pictures, 0 to 2 pass and -1 or 3 give this empty string.
    static const std::string none;
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return none;
    return pictures[static_cast<std::size_t>(index)];
}

void DronePortraits::Show(Engine::Image* icon, Engine::Image* backgroundImage, const GlobalVariablesContainer* globals,
                          std::int32_t index, const std::string& background) {
    if (icon != nullptr && globals != nullptr) icon->SetSprite(At(globals->newOrderUICharacterIcons, index));
    if (backgroundImage != nullptr) backgroundImage->SetSprite(background);
}

std::string DronePortraits::LargeBackground(const GlobalVariablesContainer* globals, bool vip) {
    if (globals == nullptr) return {};
    return vip ? globals->orderVipCharacterBg : globals->orderCharacterBg;
}

}  // namespace Game
