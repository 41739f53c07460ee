#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

// The scrolling managers panel: three sections (production, dining,
// packaging) with a table of contents that follows the scroll position and
// scrolls to a section when pressed.
class ManagersUIPanel : public Engine::Component {
public:
    static constexpr std::int32_t SectionCount = 3;
    static constexpr float ScrollSeconds = 0.25f;
    static constexpr float SelectSeconds = 0.15f;
    static constexpr std::array<std::string_view, SectionCount> Titles = {"PRODUCTION MANAGERS", "DINING MANAGERS",
                                                                         "PACKAGING MANAGERS"};
    static constexpr std::array<std::string_view, SectionCount> Descriptions = {
        "Auto produces food, Boosts income permanently, No snoozing for chef.",
        "Boosts income permanently, No snoozing for cleaners.",
        "Boosts income permanently, No snoozing for packaging workers"};

    std::string selectedIcon;
    std::string deselectedIcon;
    std::array<Engine::Ref<Engine::Image>, SectionCount> tableOfContentsButtons;
    Engine::Ref<Engine::RectTransform> scrollContent;
    std::array<Engine::Ref<Engine::RectTransform>, SectionCount> managerContentPanels;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> descriptionText;
    std::int32_t currentSelectedButtonIndex = 0;
    // The panel's close button, as the scene wires it.
    Engine::Ref<Engine::Button> closeButton;

    void OnEnable() override;
    void LateUpdate() override;

    void ChangeButtonSelectable(std::int32_t index);
    void TableOfContentButtonPressed(std::int32_t index);

private:
    float SectionY(std::int32_t index) const;
};

}  // namespace Game
