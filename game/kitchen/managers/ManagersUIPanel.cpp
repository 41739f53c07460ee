/*
 * Keeps the table of contents in step with the scroll position. Each frame LateUpdate derives the
 * current section from the content's height and passes it to ChangeButtonSelectable, which swaps
 * icons, scales and texts. A press only scrolls the content; the highlight follows through
 * LateUpdate as the content passes the thresholds.
 */
#include "game/kitchen/managers/ManagersUIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Game {

void ManagersUIPanel::OnEnable() { ChangeButtonSelectable(0); }

float ManagersUIPanel::SectionY(std::int32_t index) const {
    const Engine::RectTransform* section = managerContentPanels[static_cast<std::size_t>(index)].Get();
    return section ? section->anchoredPosition().y : 0.0f;
}

void ManagersUIPanel::LateUpdate() {
    const Engine::RectTransform* content = scrollContent.Get();
    if (!content) return;
    const float y = content->anchoredPosition().y;
    // With sections at 0, -1000 and -2000, section 0 is chosen below 300, section 2 above 1400 and
    // section 1 above 600. Between 300 and 600 nothing matches, so the last choice stays. Section
    // 2 is tested before 1 because its heights also pass the test for 1.
    if (y < 300.0f - SectionY(0)) ChangeButtonSelectable(0);
    else if (y > -600.0f - SectionY(2)) ChangeButtonSelectable(2);
    else if (y > -400.0f - SectionY(1)) ChangeButtonSelectable(1);
}

void ManagersUIPanel::ChangeButtonSelectable(std::int32_t index) {
    // LateUpdate calls this every frame, so without the same-index check the tweens would restart
    // each time.
    if (index == currentSelectedButtonIndex || index < 0 || index >= SectionCount) return;
    currentSelectedButtonIndex = index;
    for (const Engine::Ref<Engine::Image>& button : tableOfContentsButtons) {
        if (Engine::Image* image = button.Get()) {
            image->SetSprite(deselectedIcon);
            Engine::Tweens::DOScale(image->transform(), 1.0f, SelectSeconds);
        }
    }
    if (Engine::Image* chosen = tableOfContentsButtons[static_cast<std::size_t>(index)].Get()) {
        chosen->SetSprite(selectedIcon);
        Engine::Tweens::DOScale(chosen->transform(), 1.1f, SelectSeconds);
    }
    if (Engine::Text* title = titleText.Get()) title->SetText(std::string(Titles[static_cast<std::size_t>(index)]));
    if (Engine::Text* description = descriptionText.Get())
        description->SetText(std::string(Descriptions[static_cast<std::size_t>(index)]));
}

void ManagersUIPanel::TableOfContentButtonPressed(std::int32_t index) {
    if (index < 0 || index >= SectionCount) return;
    if (Engine::RectTransform* content = scrollContent.Get())
        Engine::Tweens::DOAnchorPosY(*content, -SectionY(index), ScrollSeconds);
}

}  // namespace Game
