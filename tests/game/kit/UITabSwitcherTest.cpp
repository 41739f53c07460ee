// A row of machine tabs with an offer panel that follows the selected tab.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/kit/UITabSwitcher.h"

namespace Game {
namespace {

// Eight tabs are built on an inactive row, so each test decides when the first selection happens.
// The events append their tab number to one string, which records both the order and the number of
// switches.
class UITabSwitcherTest : public ::testing::Test {
protected:
    UITabSwitcherTest() {
        world.Build([&] {
            Engine::GameObject& row = world.CreateGameObject("Tabs");
            row.SetActive(false);
            switcher = &row.AddComponent<UITabSwitcher>();
            for (int i = 0; i < 8; ++i) {
                Tabs tab;
                const std::string n = std::to_string(i);
                tab.notselectedBG = &world.CreateGameObject("Off" + n, &row.transform());
                tab.selectedBG = &world.CreateGameObject("On" + n, &row.transform());
                tab.tabName = &world.CreateGameObject("Name" + n, &row.transform());
                tab.tabContents = &world.CreateGameObject("Page" + n, &row.transform());
                // The offer panel is later hung under this child and not under the page itself.
                world.CreateGameObject("Content" + n, &tab.tabContents->transform());
                tab.roleIcon = &world.CreateGameObject("Icon" + n, &row.transform()).AddComponent<Engine::Image>();
                tab.onSwitchEvent.AddPersistent([this, i] { switched += std::to_string(i); });
                // The tab is copied into the list, so its objects and its event listener must be
                // in place by now.
                switcher->tabs.push_back(tab);
            }
            switcher->roleIconSelectedColor = {1, 1, 0, 1};
            switcher->roleIconNotSelectedColor = {0.5f, 0.5f, 0.5f, 1};
            offer = &world.CreateGameObject("AutoProductionOffer").AddComponent<AutoProductionUIPanel>();
            switcher->managerPanel = offer;
            Engine::GameObject& view = world.CreateGameObject("Scroll");
            // A 500 wide view over 2000 wide content leaves 1500 to scroll. Without that excess
            // the normalized position would have no range to test.
            view.AddComponent<Engine::RectTransform>().SetSizeDelta({500, 100});
            scroll = &view.AddComponent<Engine::ScrollRect>();
            Engine::GameObject& content = world.CreateGameObject("Content", &view.transform());
            auto& contentRect = content.AddComponent<Engine::RectTransform>();
            contentRect.SetSizeDelta({2000, 100});
            scroll->content = &contentRect;
            switcher->scrollRect = scroll;
            // Unlocked: food machines 0, 2 and 3, the soda machine 7.
            switcher->availableMachineIndexes = [] { return std::vector<std::int32_t>{0, 2, 3, 7}; };
        });
        world.StepFrame();
    }
    // Takes a tab as selected only when all its parts agree, so a switch that updates just some of
    // them fails.
    bool Selected(int i) const {
        const Tabs& tab = switcher->tabs[static_cast<std::size_t>(i)];
        return tab.selectedBG->activeSelf() && !tab.notselectedBG->activeSelf() && tab.tabContents->activeSelf() &&
               tab.tabName->activeSelf() && tab.roleIcon->color() == switcher->roleIconSelectedColor;
    }

    Engine::Testing::TestWorld world;
    UITabSwitcher* switcher = nullptr;
    AutoProductionUIPanel* offer = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    std::string switched;
};

TEST_F(UITabSwitcherTest, EnablingSelectsTabZeroAndSwitchingMovesTheOfferPanel) {
    switcher->gameObject().SetActive(true);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(switcher->unlockTabIndexes, (std::vector<std::int32_t>{0, 2, 3, 7}));
    EXPECT_EQ(switched, "0");

    switcher->SwitchTab(3);
    EXPECT_TRUE(Selected(3));
    // Checks the tabs that were never selected along with tab 0, which was on before the switch.
    for (int i : {0, 1, 2, 4, 5, 6, 7}) {
        const Tabs& tab = switcher->tabs[static_cast<std::size_t>(i)];
        EXPECT_FALSE(tab.selectedBG->activeSelf()) << i;
        EXPECT_FALSE(tab.tabContents->activeSelf()) << i;
        EXPECT_EQ(tab.roleIcon->color(), switcher->roleIconNotSelectedColor) << i;
    }
    // One digit per switch: "0" from enabling and "3" from the call. A repeated event would show
    // up as an extra digit.
    EXPECT_EQ(switched, "03");
    // Index 0 under the page's first child puts the offer ahead of anything else there.
    Engine::Transform& holder = switcher->tabs[3].tabContents->transform().GetChild(0);
    EXPECT_EQ(offer->transform().parent(), &holder);
    EXPECT_EQ(offer->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(offer->currentIndex, 3);
}

// The rows alternate between the two ends, starting from tab 0 at the left. Each switch therefore
// has to move the content, and a switch that left it alone would fail.
TEST_F(UITabSwitcherTest, TheRowScrollsToItsStartUpToTabFiveAndToItsEndFromTabSix) {
    switcher->gameObject().SetActive(true);
    struct Case {
        int tab;
        float position;
    } cases[] = {{6, 1.0f}, {5, 0.0f}, {7, 1.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
        switcher->SwitchTab(c.tab);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.position, 1e-5f) << c.tab;
    }
}

// Five presses over four unlocked machines go past the end and one further: from 0 to 2, 3, 7,
// back to 0, then 2. Left from the first machine wraps to the last.
TEST_F(UITabSwitcherTest, ArrowsWalkTheUnlockedMachinesAndWrap) {
    switcher->gameObject().SetActive(true);
    std::vector<int> right;
    for (int i = 0; i < 5; ++i) {
        switcher->RightArrow();
        right.push_back(switcher->currentTabIndex);
    }
    EXPECT_EQ(right, (std::vector<int>{2, 3, 7, 0, 2}));
    switcher->SwitchTab(0);
    switcher->LeftArrow();
    EXPECT_EQ(switcher->currentTabIndex, 7);
    // From a tab that is not unlocked: right goes to the first, left to the last.
    switcher->SwitchTab(5);
    // Tab 5 lies between the unlocked 3 and 7, yet the arrows do not go to these neighbours.
    // Having no place in the list, it sends right to 0 and left to 7.
    switcher->RightArrow();
    EXPECT_EQ(switcher->currentTabIndex, 0);
    switcher->SwitchTab(5);
    switcher->LeftArrow();
    EXPECT_EQ(switcher->currentTabIndex, 7);
}

}  // namespace
}  // namespace Game
