#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Game {

// The manager offer at the top of each machine tab: names the machine's
// manager and offers it for gems while it is not hired.
class AutoProductionUIPanel : public Engine::Component {
public:
    static constexpr std::int64_t GemsPrice = 20;
    static constexpr std::array<std::string_view, 10> DescriptionTexts = {
        "<size=55><b>BURGER MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
        "<size=55><b>FRIES MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
        "<size=55><b>CHICKEN MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
        "<size=55><b>DONUT MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
        "<size=55><b>PIZZA MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
        "<size=55><b>BURRITO MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
        "<size=55><b>TACOS MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
        "<size=55><b>SODA MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
        "<size=55><b>COFFEE MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
        "<size=55><b>MILKSHAKE MANAGER</b><br><size=45><color=#FFFFFF>Permanent Auto<br>Production</color>",
    };

    Engine::Ref<Engine::Text> discriptionText;
    std::int32_t currRvpopUpIndex = 0;
    Engine::Ref<Engine::Button> gemsButton;
    Engine::Ref<Engine::Button> closeButton;
    // The machine the panel offers for; -1 before the first tab.
    std::int32_t currentIndex = -1;

    // Raised once a second by a manager's temporary auto-production
    // countdown: (machine index, seconds left).
    static inline Engine::Event<std::int32_t, float> OnUpdateUi;

    void ModifyPopupForUiTab(std::int32_t RvPopIndex);
    void UpdateDescriptionText(std::int32_t index);
    void ManageGemsButtonActive();
    void DisableUis() {}
};

}  // namespace Game
