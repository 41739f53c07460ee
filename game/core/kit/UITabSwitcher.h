#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/kit/Tabs.h"
#include "game/upgrades/AutoProductionUIPanel.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

// A row of tabs of which one is selected, with previous and next arrows
// over the unlocked machines.
class UITabSwitcher : public Engine::Component {
public:
    // Tabs from this index on sit at the end of the scroll row.
    static constexpr std::int32_t FirstTabAtTheEnd = 6;

    std::vector<Tabs> tabs;
    Engine::Color roleIconNotSelectedColor = Engine::Color::white();
    Engine::Color roleIconSelectedColor = Engine::Color::white();
    Engine::Ref<AutoProductionUIPanel> managerPanel;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    std::int32_t currentTabIndex = 0;
    std::vector<std::int32_t> unlockTabIndexes;
    // The available food machines' indices followed by the drink machines'
    // (the production registry's answer), wired by the scene.
    std::function<std::vector<std::int32_t>()> availableMachineIndexes;

    void OnEnable() override;

    void SwitchTab(std::int32_t index);
    void RightArrow();
    void LeftArrow();
    void ScrollToItem(std::int32_t index);

private:
    void Show(Tabs& tab, bool selected);
};

}  // namespace Game
