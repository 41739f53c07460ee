#pragma once
#include <string_view>

#include "engine/docui/VisualElement.h"

namespace Engine {
class World;
}

namespace Lumora::CrossPromo::InteractiveIconsUI {

// A layout element that fills its parent and keeps what it holds out of the
// screen's unsafe borders: on each geometry change its margins become those
// borders in panel units. Takes no taps itself.
class SafeArea final : public Engine::DocUi::VisualElement {
public:
    // The type name layouts give it.
    static constexpr std::string_view QualifiedName = "Lumora.CrossPromo.InteractiveIconsUI.SafeArea";

    SafeArea();

    // Sets the margins from the device's safe area; a panel without a screen
    // conversion (the element is on no shown document) leaves them.
    void ApplySafeArea();

    // Lets layouts of the world build it; false when it was known already.
    static bool RegisterType(Engine::World& world);

    std::string_view TypeName() const override { return "SafeArea"; }

private:
    void OnGeometryChanged() { ApplySafeArea(); }
};

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
