#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenDump.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTest {
namespace {

class ScreenDumpTest : public ::testing::Test, public UiFixture {
protected:
    Button& MakeButton(const std::string& name, Transform& parent, Vector2 at, const std::string& label,
                       int* clicks) {
        GameObject& object = MakeElement(name, parent, at, {200, 80});
        auto& button = object.AddComponent<Button>();
        MakeElement("Label", object.transform(), {0, 0}, {200, 80}, false)
            .AddComponent<Engine::Text>()
            .SetText(label);
        button.onClick.AddListener([clicks] { ++*clicks; }).Release();
        return button;
    }
    int clicks = 0;
};

TEST_F(ScreenDumpTest, ListsWhatIsVisibleWithStableIds) {
    Canvas& hud = MakeCanvas("HUD", 0);
    Canvas& popup = MakeCanvas("Popup", 5);
    GameObject& cash = MakeElement("Cash", hud.transform(), {0, 900}, {300, 60}, false);
    cash.AddComponent<Engine::Text>().SetText("<b>1.2K</b>");
    GameObject& icon = MakeElement("Icon", hud.transform(), {-300, 900}, {60, 60});
    icon.GetComponent<Image>()->SetSprite("cash_icon");
    MakeButton("Row", hud.transform(), {0, 0}, "Upgrade", &clicks);
    MakeButton("Row", hud.transform(), {0, -200}, "Upgrade", &clicks).SetInteractable(false);
    MakeButton("Offscreen", hud.transform(), {2000, 0}, "Hidden", &clicks);
    GameObject& faded = MakeElement("Faded", popup.transform(), {0, 0}, {100, 100}, false);
    faded.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    MakeButton("Close", faded.transform(), {0, 0}, "X", &clicks);

    EXPECT_EQ(ScreenDump::Text(world),
              "canvas HUD order 0\n"
              "  text HUD/Cash \"<b>1.2K</b>\"\n"
              "  image HUD/Icon sprite cash_icon\n"
              "  button HUD/Row \"Upgrade\" interactable\n"
              "  text HUD/Row/Label \"Upgrade\"\n"
              "  button HUD/Row#2 \"Upgrade\" disabled\n"
              "  text HUD/Row#2/Label \"Upgrade\"\n"
              "canvas Popup order 5\n");
    GameObject* second = ScreenDump::Find(world, "HUD/Row#2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ScreenDump::IdOf(*second), "HUD/Row#2");
    EXPECT_EQ(ScreenDump::Find(world, "Popup/Faded/Close"), nullptr);
}

TEST_F(ScreenDumpTest, PressTapsThroughTheInputAndRefusesCoveredButtons) {
    Canvas& hud = MakeCanvas("HUD", 0);
    MakeButton("Buy", hud.transform(), {0, 0}, "Buy", &clicks);
    ASSERT_TRUE(ScreenDump::Press(world, "HUD/Buy"));
    EXPECT_EQ(clicks, 0);  // the tap plays over the next frames
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1);

    Canvas& popup = MakeCanvas("Popup", 5);
    MakeElement("Blocker", popup.transform(), {0, 0}, {1000, 2000});
    EXPECT_FALSE(ScreenDump::Press(world, "HUD/Buy"));
    EXPECT_FALSE(ScreenDump::Press(world, "HUD/Nothing"));
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenDumpTest, ScrolledOutContentIsNeitherListedNorTapped) {
    Canvas& hud = MakeCanvas("HUD", 0);
    GameObject& view = MakeElement("Shop", hud.transform(), {0, 0}, {400, 200});
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = MakeElement("Content", view.transform(), {0, 0}, {1200, 200}, false);
    scroll.content = *content.GetComponent<RectTransform>();
    MakeButton("Item", content.transform(), {0, 0}, "First", &clicks);     // centre of the window
    MakeButton("Item", content.transform(), {400, 0}, "Third", &clicks);   // right of the window
    const std::string dump = ScreenDump::Text(world);
    EXPECT_NE(dump.find("HUD/Shop/Content/Item \"First\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Third"), std::string::npos) << dump;
    // Right of the window the point is on the screen but outside the view.
    EXPECT_EQ(world.GetSystem<EventSystem>().ClickTargetAt({500 + 400, 1000}), nullptr);
    EXPECT_FALSE(ScreenDump::Press(world, "HUD/Shop/Content/Item#2"));

    scroll.SetHorizontalNormalizedPosition(1.0f);
    EXPECT_TRUE(ScreenDump::Press(world, "HUD/Shop/Content/Item#2"));
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine::UiTest
