// The navigation from a mission to its row: panels, tabs, guards, blinks and the scroll.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiHit.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/MarketingManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/missions/MissionInfoFocus.h"

#include <string>
#include <vector>

namespace Game::Testing {
namespace {

// Sliding panels with tabs, each tab one row image; the parking rows in a scroll view.
struct FocusWorld {
    // Tab t and rows[t] belong together: MakePanel adds one row image for each tab, so a single
    // index names both the tab and its row.
    struct Panel {
        SlideInAndOutUIPanel* slide = nullptr;
        UITabSwitcher* tabs = nullptr;
        std::vector<Engine::Image*> rows;
    };

    // The canvas comes first because the panels are created as its children, and the focus is
    // wired once the panels exist. The frame is stepped last, so components that start up in it
    // already find their references in place.
    FocusWorld() {
        canvas = &world.CreateGameObject("Canvas");
        canvas->SetLayer(Engine::kUiLayer);
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
        focus = &world.CreateGameObject("Focus").AddComponent<MissionInfoFocus>();
        focus->highlightColor = {1.0f, 0.0f, 0.0f, 1.0f};
        staff = MakePanel("Staffs", 6);
        dining = MakePanel("Dining", 1);
        delivery = MakePanel("Delivery", 2);
        parking = MakePanel("Parking", 1);
        focus->staffUpgradePanel = staff.slide;
        focus->staffsUpgradeTabSwitcher = staff.tabs;
        // The same image is also entry 1 of staffSpeedUpgrades, filled on the next line. Hiring
        // cleaners and StaffsSpeed with argument 1 therefore point at one row, "staff 1" in the
        // case table.
        focus->cleanerWorkers = staff.rows[1];
        for (Engine::Image* row : staff.rows) focus->staffSpeedUpgrades.emplace_back(*row);
        // Dining hands over its slider but no tab switcher. With one tab, its index is expected to
        // stay at 0.
        focus->diningPanleSlider = dining.slide;
        focus->customerEarning = dining.rows[0];
        focus->deliveryUpgradesPanel = delivery.slide;
        focus->deliveryTabSwitcher = delivery.tabs;
        focus->droneHireRow = delivery.rows[0];
        focus->driveThruEarning = delivery.rows[1];
        focus->parkingPanelSlider = parking.slide;
        BuildParkingScroll();
        world.StepFrames(1);
    }

    // Builds one closed panel with tabCount tabs and returns plain pointers to it. The objects
    // belong to the world, so a copy of the Panel is fine as long as the world lives.
    Panel MakePanel(const std::string& name, int tabCount) {
        Engine::GameObject& object = world.CreateGameObject(name, &canvas->transform());
        // Closed, and its tabs in place before the switcher first wakes.
        object.SetActive(false);
        object.SetLayer(Engine::kUiLayer);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta({1000, 1200});
        Panel panel;
        panel.slide = &object.AddComponent<SlideInAndOutUIPanel>();
        panel.slide->panelToSlide = rect;
        panel.tabs = &object.AddComponent<UITabSwitcher>();
        // A tab gets three label objects and a page, and the page holds a single row with an
        // Image. The row sits under its page, so it is reached by way of the tab that shows that
        // page.
        for (int t = 0; t < tabCount; ++t) {
            Tabs tab;
            tab.selectedBG = world.CreateGameObject("Selected", &object.transform());
            tab.notselectedBG = world.CreateGameObject("NotSelected", &object.transform());
            tab.tabName = world.CreateGameObject("Name", &object.transform());
            Engine::GameObject& page = world.CreateGameObject("Rows" + std::to_string(t), &object.transform());
            page.AddComponent<Engine::RectTransform>();
            tab.tabContents = page;
            Engine::GameObject& row = world.CreateGameObject("Row", &page.transform());
            row.AddComponent<Engine::RectTransform>();
            panel.rows.push_back(&row.AddComponent<Engine::Image>());
            panel.tabs->tabs.push_back(std::move(tab));
        }
        return panel;
    }

    // The slot row 600 below the top of a list that scrolls in the parking panel.
    void BuildParkingScroll() {
        // The list is 2000 high in a view of 800, which leaves 1200 of travel. The scroll to the
        // slot ends at 350, well inside that, so the end of the list does not cut it short.
        Engine::GameObject& viewport = world.CreateGameObject("Viewport", &parking.slide->transform());
        viewport.AddComponent<Engine::RectTransform>().SetSizeDelta({1000, 800});
        scroll = &viewport.AddComponent<Engine::ScrollRect>();
        Engine::GameObject& list = world.CreateGameObject("List", &viewport.transform());
        content = &list.AddComponent<Engine::RectTransform>();
        content->SetSizeDelta({1000, 2000});
        // The list starts away from its top on purpose. From 0 a snap to the top would change
        // nothing and the test could not tell that it happened.
        content->SetAnchoredPosition({0, 120});
        scroll->content = *content;
        Engine::GameObject& slot = world.CreateGameObject("Slot", &list.transform());
        slot.AddComponent<Engine::RectTransform>().SetAnchoredPosition({0, -600});
        focus->parkingSpotUnlock = slot.AddComponent<Engine::Image>();
    }

    // The highlight is pure red, so a tinted row loses green while a row at rest keeps it at 1.
    // The margin of 0.001 absorbs float rounding when the colour is back. This works as long as
    // the highlight colour has less green than the resting one.
    bool Blinking(const Engine::Image* row) const { return row->color().g < 0.999f; }

    // Owns the objects that the pointers below refer to. They are borrowed and must not be used
    // after the world is gone.
    Engine::Testing::TestWorld world;
    Engine::GameObject* canvas = nullptr;
    MissionInfoFocus* focus = nullptr;
    Panel staff, dining, delivery, parking;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};

// Runs the operations by name, as a mission does, and checks panel, tab, blinking row and flag
// after each. The parking panel is left to its own test, because it also scrolls.
TEST(MissionInfoFocus, EachNavigationOpensItsPanelOnItsTabAndBlinksItsRowOrDoesNothingBehindItsGuard) {
    struct Case {
        const char* operation;
        std::int32_t argument;
        const char* panel;  // empty: none opens
        std::int32_t tab;
        const char* blinks;  // "staff 1", "dining 0", "delivery 0"; empty: none
    };
    // For StaffsSpeed the argument picks tab and row together: 4 opens tab 4 and blinks "staff 4".
    // OpenCleanerUpgradePanel and HireCleanerWorkers both open tab 1, but just the second one
    // blinks.
    const Case cases[] = {
        {"OpenCleanerUpgradePanel", 0, "Staffs", 1, ""},
        {"OpenMechanicUpgradePanel", 0, "Staffs", 5, ""},
        {"StaffsSpeed", 4, "Staffs", 4, "staff 4"},
        {"HireCleanerWorkers", 0, "Staffs", 1, "staff 1"},
        {"CustomerEarning", 0, "Dining", 0, "dining 0"},
        {"HireDrone", 0, "Delivery", 0, "delivery 0"},
        {"DriveThruEarning", 0, "Delivery", 1, "delivery 1"},
        {"ProductionSpeed", 0, "", 0, ""},  // no machine is unlocked
        {"HighLightOnlineAD", 0, "", 0, ""},  // no marketing booth
    };
    for (const Case& c : cases) {
        // A new world for each case, so a panel or blink left by the case before cannot satisfy
        // this one.
        FocusWorld f;
        f.focus->blinkCalledFromAMission = true;
        // Run tells whether the name is known, not whether something opened: the two guarded cases
        // return true as well and then leave the panels closed.
        ASSERT_TRUE(f.focus->Run(c.operation, c.argument)) << c.operation;
        // 0.6 s lies well inside an ordinary blink of 3 s, so a blink that was started is still
        // running when it is looked at.
        f.world.Advance(0.6f);
        for (FocusWorld::Panel* panel : {&f.staff, &f.dining, &f.delivery}) {
            const bool open = panel->slide->gameObject().activeSelf();
            // One comparison covers both directions: the named panel must be open and the others
            // closed. With an empty name no panel matches, so all three must be closed.
            EXPECT_EQ(open, panel->slide->gameObject().name() == c.panel) << c.operation << " " << panel->slide->gameObject().name();
            if (open) {
                EXPECT_EQ(panel->tabs->currentTabIndex, c.tab) << c.operation;
            }
        }
        std::string blinking;
        // Looks for the row being tweened, not for its colour, because a blink passes through the
        // resting colour and a single sample could miss it. The name is spelled as in the table,
        // for example "delivery 1".
        for (const auto& [name, panel] : {std::pair{"staff", &f.staff}, std::pair{"dining", &f.dining}, std::pair{"delivery", &f.delivery}})
            for (std::size_t i = 0; i < panel->rows.size(); ++i)
                if (f.focus->currentTweeningImage.Get() == panel->rows[i]) blinking += std::string(name) + " " + std::to_string(i);
        EXPECT_EQ(blinking, c.blinks) << c.operation;
        // The std::string makes this a comparison of text. Two const char pointers would be
        // compared by address.
        EXPECT_EQ(f.focus->highlighting, std::string(c.blinks) != "") << c.operation;
        // The flag has to be used up even where a guard stopped the navigation, otherwise the next
        // ordinary blink would inherit it.
        EXPECT_FALSE(f.focus->blinkCalledFromAMission) << c.operation << ": no later blink may turn endless";
    }
    FocusWorld f;
    EXPECT_FALSE(f.focus->Run("NoSuchPlace", 0));
}

TEST(MissionInfoFocus, AMissionBlinkLastsUntilItsPanelClosesAndAnyOtherTwentyLegs) {
    {
        FocusWorld f;
        f.focus->blinkCalledFromAMission = true;
        f.focus->CustomerEarning();
        // 30 s is ten times the length of an ordinary blink, so a blink with a fixed number of
        // legs would have ended long before.
        f.world.Advance(30.0f);
        EXPECT_TRUE(f.focus->highlighting) << "a mission's blink has no end of its own";
        // The panel is switched off directly, without its slide. The blink has to notice the
        // inactive panel by itself and give the row its colour back.
        f.dining.slide->gameObject().SetActive(false);
        f.world.Advance(0.5f);
        EXPECT_FALSE(f.focus->highlighting) << "its panel closed";
        EXPECT_FALSE(f.Blinking(f.dining.rows[0]));
    }
    {
        FocusWorld f;
        f.focus->HireDrone();
        // The two steps bracket the end: 20 legs of 0.15 s make 3.0 s, so the blink still runs at
        // 2.9 s and is over at 3.3 s.
        f.world.Advance(2.9f);
        EXPECT_TRUE(f.focus->highlighting);
        f.world.Advance(0.4f);
        EXPECT_FALSE(f.focus->highlighting) << "20 legs of 0.15 s";
        f.world.Advance(0.2f);
        EXPECT_FALSE(f.Blinking(f.delivery.rows[0]));
    }
    {
        FocusWorld f;
        f.focus->blinkCalledFromAMission = true;
        f.focus->CustomerEarning();
        f.world.Advance(0.2f);
        // The first call has used up the flag, so this blink is an ordinary one. It must take over
        // from the endless one, and 3.5 s is enough for its 3.0 s to pass.
        f.focus->HireDrone();
        f.world.Advance(3.5f);
        EXPECT_FALSE(f.focus->highlighting) << "a new blink replaced the endless one";
    }
}

// The samples are taken at 0.05 s, 0.25 s and 0.75 s after the call. The first two fall before the
// 0.3 s pause is over and the last one after the scroll.
TEST(MissionInfoFocus, AParkingSlotSnapsTheListAtOnceScrollsAfterAPauseAndBlinksAtOnce) {
    FocusWorld f;
    f.focus->UnlockParkingSpot();
    EXPECT_TRUE(f.parking.slide->gameObject().activeSelf());
    f.world.Advance(0.05f);
    // The list stood at 120, so 0 here proves the snap to the top.
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 0.0f);
    EXPECT_TRUE(f.Blinking(f.focus->parkingSpotUnlock.Get())) << "the blink does not wait for the scroll";
    f.world.Advance(0.2f);
    EXPECT_FLOAT_EQ(f.content->anchoredPosition().y, 0.0f) << "the scroll waits 0.3 s";
    f.world.Advance(0.5f);
    // The slot lies 600 below the top of the list and the scroll stops 250 short of it, which
    // gives 350. The tolerance leaves room for the tween's last step.
    EXPECT_NEAR(f.content->anchoredPosition().y, 600.0f - 250.0f, 0.5f);
}

}  // namespace
}  // namespace Game::Testing
