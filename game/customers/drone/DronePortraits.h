#pragma once
#include "engine/ui/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class GlobalVariablesContainer;

// The customer portraits and their backgrounds on the drone cards, read
// from the shared registry; an index outside a list shows nothing.
class DronePortraits {
public:
    static const std::string& At(const std::vector<std::string>& pictures, std::int32_t index);
    // Shows portrait `index` on `icon` and `background` on `backgroundImage`.
    static void Show(Engine::Image* icon, Engine::Image* backgroundImage, const GlobalVariablesContainer* globals,
                     std::int32_t index, const std::string& background);
    // The large portrait's background: the VIP's or the regular one.
    static std::string LargeBackground(const GlobalVariablesContainer* globals, bool vip);
};

}  // namespace Game
