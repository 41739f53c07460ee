/*
 * Selects one tab of a row; OnEnable and both arrows go through SwitchTab to do it. SwitchTab
 * deselects the tabs, selects the one asked for, raises its event, then moves the shared manager
 * panel onto its page and scrolls the row. The arrows step through unlockTabIndexes, which
 * OnEnable refills from a callback when there is a scroll rect, and wrap at both ends.
 */
#include "game/core/kit/UITabSwitcher.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <string>

namespace Game {
namespace {

void ShowTabPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UITabSwitcher::OnEnable() {
    SwitchTab(0);
    if (scrollRect && availableMachineIndexes) unlockTabIndexes = availableMachineIndexes();
}

void UITabSwitcher::Show(Tabs& tab, bool selected) {
    ShowTabPart(tab.notselectedBG, !selected);
    ShowTabPart(tab.selectedBG, selected);
    if (!tab.tabName) return;
    ShowTabPart(tab.tabName, selected);
    ShowTabPart(tab.tabContents, selected);
    if (tab.roleIcon) tab.roleIcon->SetColor(selected ? roleIconSelectedColor : roleIconNotSelectedColor);
}

void UITabSwitcher::SwitchTab(std::int32_t index) {
    // Checked before anything changes, so a bad index leaves the current tab selected.
    if (index < 0 || static_cast<std::size_t>(index) >= tabs.size()) {
        Engine::Log::Error("No tab " + std::to_string(index), name());
        return;
    }
    currentTabIndex = index;
    // Clearing each tab, the chosen one included, means the previous selection need not be known;
    // choosing the current tab again switches its parts off and on.
    for (Tabs& tab : tabs) Show(tab, false);
    Tabs& selected = tabs[static_cast<std::size_t>(index)];
    Show(selected, true);
    selected.onSwitchEvent.Invoke();
    if (managerPanel) {
        Engine::GameObject* page = selected.tabContents.Get();
        // The panel is placed under the page's first child, so a page without children cannot hold
        // it.
        if (page != nullptr && page->transform().childCount() > 0) {
            Engine::Transform& panel = managerPanel->transform();
            panel.SetParent(&page->transform().GetChild(0), false);
            panel.SetAsFirstSibling();
        } else {
            Engine::Log::Error("Tab " + std::to_string(index) + " has no page to hold the offer panel", name());
        }
        managerPanel->ModifyPopupForUiTab(index);
    }
    if (scrollRect) ScrollToItem(index);
}

void UITabSwitcher::ScrollToItem(std::int32_t index) {
    if (!scrollRect) return;
    // Index 5 scrolls to the start and index 6 to the end; no position in between is used.
    scrollRect->SetHorizontalNormalizedPosition(index < FirstTabAtTheEnd ? 0.0f : 1.0f);
}

void UITabSwitcher::RightArrow() {
    if (unlockTabIndexes.empty()) return;
    auto at = std::find(unlockTabIndexes.begin(), unlockTabIndexes.end(), currentTabIndex);
    // With unlocked tabs 0, 2 and 7, the step from 7 wraps to 0. A current tab that is not in the
    // list also leads to the first entry.
    if (at == unlockTabIndexes.end() || ++at == unlockTabIndexes.end()) at = unlockTabIndexes.begin();
    SwitchTab(*at);
}

void UITabSwitcher::LeftArrow() {
    if (unlockTabIndexes.empty()) return;
    auto at = std::find(unlockTabIndexes.begin(), unlockTabIndexes.end(), currentTabIndex);
    // Moving to end() makes at - 1 the last entry, so the first tab, or one not in the list, leads
    // to the last. The empty check above keeps that step valid.
    if (at == unlockTabIndexes.end() || at == unlockTabIndexes.begin()) at = unlockTabIndexes.end();
    SwitchTab(*(at - 1));
}

}  // namespace Game
