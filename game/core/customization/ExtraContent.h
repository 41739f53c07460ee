#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/upgrades/AutoProductionUIPanel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

// The production upgrade panel's layout per machine tab: the offer of
// temporary automatic production beside a narrow "Customize Area" tab, or
// the tab across the whole row.
class ExtraContent : public Engine::Component {
public:
    static constexpr float NarrowTabWidth = 280.0f;
    static constexpr float WideTabWidth = 900.0f;
    static constexpr float TabHeight = 135.0f;
    static constexpr const char* NarrowTabLabel = "Customize Area";

    Engine::Ref<AutoProductionUIPanel> autoProductionUIPanel;
    Engine::Ref<Engine::RectTransform> customizationUiTab;
    Engine::Ref<Engine::Text> customizationText;
    std::string customizeAreaTitle;
    // Whether the offer may show for a machine; without one, the machine's
    // manager is asked: shown while it is not hired and no temporary
    // automatic production runs.
    std::function<bool(std::int32_t)> canShowManagerUiPanel;

    void ModifyPanelForUiTab(std::int32_t index);

    // The answer without a wired rule, from the production registry.
    static bool MachineOfferOpen(std::int32_t index);
};

}  // namespace Game
