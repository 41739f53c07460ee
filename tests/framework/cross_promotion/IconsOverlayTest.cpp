/*
 * Checks two ways of showing promoted-app icons: an overlay that paints them on the elements of a
 * document layout, and single displays that each paint one on a raw image under a canvas. Tests
 * that need icons fill the service's queue first. The scene is then built on an inactive object
 * and activated once its settings are in place. From there the tests step frames until the
 * pictures have loaded, and compare what is visible with the clicks and impressions tracked per
 * app and with the controller's count of live icons.
 */
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsUiOverlay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/docui/Documents.h"
#include "engine/docui/DocumentLayout.h"
#include "engine/docui/DocumentLayoutPass.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/UiDocument.h"
#include "engine/input/Input.h"
#include "engine/media/Texture.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "framework/modules/cross_promotion/interactive_icons/IconContainer.h"
#include "framework/modules/cross_promotion/interactive_icons/IconDisplay.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIcon.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsController.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsUiSingleDisplay.h"
#include "framework/modules/cross_promotion/interactive_icons/SafeArea.h"
#include "tests/framework/cross_promotion/ReadyCampaigns.h"
#include "tests/support/CrossPromoWorld.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace IconsOverlayTesting {

using namespace CrossPromoTesting;
using Engine::DocUi::VisualElement;
using Engine::DocUi::Visibility;
using Lumora::CrossPromo::InteractiveIcons::InteractiveIcon;
using Lumora::CrossPromo::InteractiveIcons::InteractiveIconsController;
using Lumora::CrossPromo::InteractiveIconsUI::IconContainer;
using Lumora::CrossPromo::InteractiveIconsUI::InteractiveIconsUiOverlay;
using Lumora::CrossPromo::InteractiveIconsUI::InteractiveIconsUiSingleDisplay;
using Lumora::CrossPromo::InteractiveIconsUI::SafeArea;

// A full-screen layout: a safe area holding a row of `slots` "icon" elements.
std::string OverlayLayout(int slots) {
    // The comma goes before each element but the first, so the list stays valid JSON: two slots
    // give slot0, a comma, then slot1. Slot() finds the elements again by these names.
    std::string icons;
    for (int i = 0; i < slots; ++i)
        icons += std::string(i ? ", " : "") + R"({"name": "slot)" + std::to_string(i) +
                 R"(", "classes": ["icon"], "style": {"width": 40, "height": 40, "marginLeft": 4}})";
    return R"({"elements": [{"kind": "Lumora.CrossPromo.InteractiveIconsUI.SafeArea", "name": "safe", "children": [
        {"name": "row", "style": {"flexDirection": "row"}, "children": [)" + icons + "]}]}]}";
}

// Icons from the framework's own service over campaigns whose 4 x 4 pictures are on the device.
class IconsOverlayTest : public ::testing::Test {
protected:
    // The init queue is reached through a static call and does not belong to the fixture, so
    // displays still waiting in it would otherwise be there when the next test starts.
    void TearDown() override { InteractiveIconsUiSingleDisplay::InitQueue().Clear(); }

    // (app, picture file) pairs; a file named "missing..." is not on the device.
    void Fill(const std::vector<std::pair<std::string, std::string>>& campaignsOf) {
        // Entries keep the order of the pairs, which matters where a test expects the first app to
        // be handed out first. An empty body stands for a picture that is not on the device.
        std::vector<WaterfallEntry> entries;
        for (const auto& [app, file] : campaignsOf)
            entries.push_back(campaigns.Entry(app, file, file.starts_with("missing") ? "" : Tests::CrossPromoServer::Picture().body));
        ReadyCampaigns::Fill(AdUnit::InteractiveIcon, entries);
    }
    static InteractiveIconsController& Controller() {
        return static_cast<InteractiveIconsController&>(ReadyCampaigns::Service()->GetAdUnitController(AdUnit::InteractiveIcon));
    }
    // An empty slot and an icon without a promoted app both give "none", so a test that goes on to
    // use the name has to rule that value out first.
    static std::string App(const std::shared_ptr<InteractiveIcon>& icon) {
        return icon ? icon->Info().promotedAppId.value_or("none") : "none";
    }

    // An overlay on a document of that layout, its panel made for `referenceDpi`, woken as a scene would.
    InteractiveIconsUiOverlay& MakeOverlay(const std::string& layoutText, float referenceDpi = 96.0f,
                                           bool overrideSize = false) {
        std::string error;
        auto layout = Engine::DocUi::DocumentLayout::Parse(layoutText, error);
        EXPECT_TRUE(layout) << error;
        Engine::GameObject& object = framework.world.CreateGameObject("Icons");
        // Kept inactive while it is put together: the overlay wakes at SetActive(true) below, and
        // by then it needs the panel settings, the layout and the size override. Setting the
        // override after that would be too late for a size applied on waking.
        object.SetActive(false);
        auto settings = std::make_shared<Engine::DocUi::PanelSettings>();
        settings->referenceDpi = referenceDpi;
        document = &object.AddComponent<Engine::DocUi::UiDocument>();
        document->SetPanelSettings(settings);
        document->SetVisualTreeAsset(layout);
        auto& overlay = object.AddComponent<InteractiveIconsUiOverlay>();
        overlay.overrideIconSizeInLayout = overrideSize;
        object.SetActive(true);
        return overlay;
    }
    // Looks the element up on each call instead of keeping it, because disabling and enabling the
    // overlay builds a fresh tree. The index must be one the layout was made with, from 0 to slots
    // - 1.
    VisualElement& Slot(int i) const {
        VisualElement* found = document->rootVisualElement()->Q(("slot" + std::to_string(i)).c_str());
        EXPECT_NE(found, nullptr) << i;
        return *found;
    }
    static bool Shows(const VisualElement& slot) { return slot.style.visibility == Visibility::Visible; }
    void TapSlot(int i) {
        // The layout pass runs first so that the slot's rectangle is up to date. Its centre is in
        // panel units and has to be converted, since taps are injected in screen pixels. The two
        // frames afterwards let the tap be handled before the caller looks at the result.
        framework.world.GetSystem<Engine::DocUi::DocumentLayoutPass>().Run();
        framework.world.GetSystem<Engine::Input>().InjectTap(document->PanelToScreen(Slot(i).layout().center()));
        framework.StepFrame();
        framework.StepFrame();
    }

    // The order of these members matters: the campaigns are built from the server and the world's
    // temporary folder, so both must exist before them and outlive them. The log capture comes
    // first and so also covers the making and the end of the world.
    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    Tests::CrossPromoServer server;
    ReadyCampaigns campaigns{server, framework.world.temporaryRoot()};
    Engine::DocUi::UiDocument* document = nullptr;
};

// One row of the slots test. The shown list needs an entry for every slot, because the test
// indexes it by slot number, while campaigns may be fewer than slots. The text in what also
// becomes the test's name.
struct OverlayCase {
    const char* what;
    int slots;
    std::vector<std::pair<std::string, std::string>> campaigns;
    std::vector<bool> shown;
    bool overlayShown;
    friend void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.what; }
};

class IconsOverlaySlotsTest : public IconsOverlayTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(IconsOverlaySlotsTest, SlotsComeFromTheLayoutAndTheOverlayShowsOnceEveryLoadHasEnded) {
    const OverlayCase& c = GetParam();
    Fill(c.campaigns);
    // Subscribed before the overlay is made, because Init is raised while it wakes; a later
    // subscription would count 0.
    int inits = 0;
    Engine::Subscription init = InteractiveIconsUiOverlay::Init().Subscribe([&] { ++inits; });
    auto& overlay = MakeOverlay(OverlayLayout(c.slots));
    EXPECT_EQ(InteractiveIconsUiOverlay::Instance(), &overlay);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(overlay.iconCount, c.slots) << "the layout's icons, not the default of 4";
    EXPECT_FALSE(overlay.IsShown()) << "hidden until the pictures are in";

    overlay.ShowAll();
    // The result of the wait is deliberately not asserted: when every picture is missing the
    // overlay never shows and the full second runs out. The further 0.2 seconds would reveal a
    // slot or overlay that changes late.
    framework.RunUntil([&] { return overlay.IsShown(); }, 1.0);
    framework.Advance(0.2);
    EXPECT_EQ(overlay.IsShown(), c.overlayShown);
    // Icons take the slots from the first one on: two apps for four slots leave slots 2 and 3
    // hidden.
    for (int i = 0; i < c.slots; ++i) {
        EXPECT_EQ(Shows(Slot(i)), c.shown[i]) << "slot " << i;
        if (Shows(Slot(i))) {
            ASSERT_NE(Slot(i).style.backgroundImage, nullptr) << "slot " << i;
            EXPECT_EQ(Slot(i).style.backgroundImage->Width(), 4);
        }
    }
    // An impression belongs to a picture that was really shown, so an app whose load failed must
    // have none, even when the overlay itself is visible.
    for (const auto& [app, file] : c.campaigns) EXPECT_EQ(campaigns.Impressions(app), file.starts_with("missing") ? 0 : 1) << app;

    // Unloading goes further than hiding: the icons are given up too, which the live count of 0
    // proves.
    overlay.UnloadAll();
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_EQ(Controller().LiveIconCount(), 0u);
    for (int i = 0; i < c.slots; ++i) EXPECT_FALSE(Shows(Slot(i)));
}

// In the third row slot 0 shows "a", the load for "m" fails and slot 2 gets no icon at all, yet
// the overlay appears because one picture came in. In the last row none did, so it stays hidden.
INSTANTIATE_TEST_SUITE_P(
    IconsOverlayTest, IconsOverlaySlotsTest,
    ::testing::Values(OverlayCase{"three slots, three apps", 3, {{"a", "a.png"}, {"b", "b.png"}, {"c", "c.png"}}, {true, true, true}, true},
                      OverlayCase{"two apps for four slots", 4, {{"a", "a.png"}, {"b", "b.png"}}, {true, true, false, false}, true},
                      OverlayCase{"one picture missing", 3, {{"a", "a.png"}, {"m", "missing.png"}}, {true, false, false}, true},
                      OverlayCase{"every picture missing", 2, {{"m", "missing.png"}}, {false, false}, false}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ within the suite: "one picture missing" becomes "onepicturemissing". The cast is
        // there because isalnum is undefined for negative char values.
        std::string name;
        for (const char* p = info.param.what; *p != 0; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(IconsOverlayTest, IconsAreSizedInMillimetresAndTheSafeAreaKeepsOutOfTheUnsafeBorders) {
    auto& overlay = MakeOverlay(OverlayLayout(2), 96.0f, true);
    // An inch is 25.4 mm, so 15 / 25.4 * 96 = 56.69 units, in place of the 40 written in the
    // layout. No campaigns are needed, as the size is set on waking.
    EXPECT_NEAR(Slot(0).style.width->value, 56.69f, 0.01f) << "15 mm at 96 dpi";
    EXPECT_NEAR(Slot(1).style.height->value, 56.69f, 0.01f);
    auto* safe = dynamic_cast<SafeArea*>(document->rootVisualElement()->Q("safe"));
    ASSERT_NE(safe, nullptr) << "built as its own type though the document was built before the overlay woke";
    EXPECT_EQ(safe->pickingMode, Engine::DocUi::PickingMode::Ignore);
    EXPECT_EQ(safe->style.flexShrink, 1.0f);

    // 100 pixels at the top, 40 at the bottom are unsafe; the panel is 420 over 96 pixels per unit.
    framework.world.device().SetSafeArea(Engine::Rect(0.0f, 40.0f, 1080.0f, 1920.0f - 140.0f));
    // The rectangle counts from the bottom of the screen: it runs from 40 to 40 + 1780 = 1820,
    // which leaves 1920 - 1820 = 100 pixels at the top. The two frames let the layout take up the
    // new margins before it is measured.
    safe->ApplySafeArea();
    framework.StepFrame();
    framework.StepFrame();
    // Pixels per panel unit: 420 / 96 = 4.375. The top margin is then 100 / 4.375 = 22.86 units,
    // the bottom one 40 / 4.375 = 9.14, and the lower edge lies at 1880 / 4.375 = 429.71.
    const float scale = 420.0f / 96.0f;
    EXPECT_NEAR(safe->style.marginTop->value, 100.0f / scale, 1e-3f);
    EXPECT_NEAR(safe->style.marginBottom->value, 40.0f / scale, 1e-3f);
    EXPECT_NEAR(safe->style.marginLeft->value, 0.0f, 1e-3f);
    EXPECT_NEAR(safe->layout().y, 100.0f / scale, 1e-3f);
    EXPECT_NEAR(safe->layout().yMax(), (1920.0f - 40.0f) / scale, 1e-3f) << "it fills what lies between the margins";

    // A safe area on a panel that cannot convert screen points keeps its margins.
    auto tools = framework.world.GetSystem<Engine::DocUi::Documents>().CreateRoot("tools");
    auto loose = std::make_shared<SafeArea>();
    // A value other than zero, so that a margin left alone can be told from one reset to 0.
    loose->style.marginTop = Engine::DocUi::Length::Pixels(7.0f);
    tools->Add(loose);
    loose->ApplySafeArea();
    EXPECT_EQ(loose->style.marginTop->value, 7.0f);
    (void)overlay;
}

TEST_F(IconsOverlayTest, ATapOnAnIconClicksItAndTheTogglesHideAndShowTheShownIcons) {
    Fill({{"a", "a.png"}, {"b", "b.png"}});
    auto& overlay = MakeOverlay(OverlayLayout(3));
    overlay.showIconsOnStart = true;  // read at Start, the frame after waking
    ASSERT_TRUE(framework.RunUntil([&] { return overlay.IsShown(); }, 1.0));
    // The app is read from the overlay rather than assumed, so the test does not depend on which
    // of the two lands in slot 0.
    const std::string tapped = App(overlay.ads()[0]);
    ASSERT_NE(tapped, "none");

    TapSlot(0);
    ASSERT_TRUE(framework.RunUntil([&] { return campaigns.Clicks(tapped) == 1; }, 2.0));
    EXPECT_TRUE(log.Contains("CP Interactive icon " + overlay.ads()[0]->Id() + " has been clicked."));
    // Two apps fill slots 0 and 1, so slot 2 has no icon. Summing the clicks of both apps also
    // catches a tap that reaches the wrong icon.
    TapSlot(2);
    framework.Advance(0.2);
    EXPECT_EQ(campaigns.Clicks("a") + campaigns.Clicks("b"), 1) << "the empty slot takes no tap";

    overlay.HideAll();
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_FALSE(Shows(Slot(0)));
    TapSlot(0);
    framework.Advance(0.2);
    EXPECT_EQ(campaigns.Clicks(tapped), 1) << "hidden: no tap";
    overlay.ShowAll();
    ASSERT_TRUE(framework.RunUntil([&] { return overlay.IsShown(); }, 1.0));
    EXPECT_TRUE(Shows(Slot(0)));
    EXPECT_TRUE(Shows(Slot(1)));
    EXPECT_FALSE(Shows(Slot(2))) << "an empty slot stays hidden when all are shown";

    // Disabled and enabled again: a fresh tree, the same icons, and their taps on the new elements.
    overlay.gameObject().SetActive(false);
    overlay.gameObject().SetActive(true);
    ASSERT_TRUE(framework.RunUntil([&] { return overlay.IsShown(); }, 1.0));
    EXPECT_TRUE(Shows(Slot(0)));
    // The log line carries the icon's id. A count of 1 before the new tap therefore shows that
    // slot 0 still holds the icon clicked earlier; an exchanged icon would give 0.
    const std::string clickedLine = "CP Interactive icon " + overlay.ads()[0]->Id() + " has been clicked.";
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, clickedLine), 1u);
    TapSlot(0);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, clickedLine), 2u) << "the tap reaches the new element";

    overlay.UnloadAll();
    framework.world.Destroy(overlay.gameObject());
    framework.StepFrame();
    EXPECT_EQ(Controller().LiveIconCount(), 0u);
}

// Single displays on one canvas, inside a fading container; each display's picture on a raw image.
struct DisplaysScene {
    // The canvas stays inactive until every display has its priority, image and canvas group. They
    // then wake together, so that priority and not the order of creation can decide who loads
    // first.
    DisplaysScene(Engine::World& world, const std::vector<int>& priorities) {
        auto& events = world.GetSystem<Engine::EventSystem>();
        events.SetScreenSize({1000.0f, 2000.0f});
        canvas = &world.CreateGameObject("Canvas");
        canvas->SetActive(false);
        canvas->SetLayer(Engine::kUiLayer);
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>().FitScreen(events.screenSize());
        group = &canvas->AddComponent<Engine::CanvasGroup>();
        container = &canvas->AddComponent<IconContainer>();
        for (std::size_t i = 0; i < priorities.size(); ++i) {
            auto& object = world.CreateGameObject("Icon" + std::to_string(i), &canvas->transform());
            object.SetLayer(Engine::kUiLayer);
            object.AddComponent<Engine::RectTransform>().SetSizeDelta({200.0f, 200.0f});
            // Centres are 300 apart and icons 200 wide, so neighbours keep a gap of 100 and a
            // press meets one icon only: x is -300, 0, 300 for the first three.
            object.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-300.0f + 300.0f * static_cast<float>(i), 0.0f});
            auto& image = object.AddComponent<Engine::RawImage>();
            auto& fade = object.AddComponent<Engine::CanvasGroup>();
            auto& display = object.AddComponent<InteractiveIconsUiSingleDisplay>();
            display.priority = priorities[i];
            display.image = &image;
            display.canvasGroup = &fade;
            // Plain pointers to components owned by the world; they must not be used once the
            // canvas has been destroyed.
            displays.push_back(&display);
        }
        canvas->SetActive(true);
    }
    Engine::GameObject* canvas = nullptr;
    Engine::CanvasGroup* group = nullptr;
    IconContainer* container = nullptr;
    std::vector<InteractiveIconsUiSingleDisplay*> displays;
};

TEST_F(IconsOverlayTest, DisplaysLoadByPriorityAndTheContainerFadesWithThem) {
    Fill({{"a", "a.png"}, {"b", "b.png"}});
    // The display made first gets priority 2 and the one made second gets 1, so loading in order
    // of creation would hand out the apps the other way round and fail the test.
    DisplaysScene scene(framework.world, {2, 1});
    EXPECT_EQ(scene.container->Icons().size(), 2u);
    framework.StepFrame();
    EXPECT_EQ(scene.group->alpha(), 0.0f) << "faded out while none shows";
    InteractiveIconsUiSingleDisplay& second = *scene.displays[0];
    InteractiveIconsUiSingleDisplay& first = *scene.displays[1];
    ASSERT_TRUE(framework.RunUntil([&] { return first.IsVisible() && second.IsVisible(); }, 1.0));
    EXPECT_EQ(App(first.ad()), "a") << "priority 1 loads first and gets the first app";
    EXPECT_EQ(App(second.ad()), "b");
    EXPECT_EQ(scene.group->alpha(), 1.0f);
    EXPECT_TRUE(scene.group->interactable());
    ASSERT_NE(first.image->texture(), nullptr);
    EXPECT_EQ(first.image->texture()->Width(), 4);

    // The container's group follows the displays as a whole: it fades out and stops taking input
    // only when the last one hides, and a single Show brings it back.
    first.Hide();
    EXPECT_EQ(scene.group->alpha(), 1.0f) << "one display still shows";
    second.Hide();
    EXPECT_EQ(scene.group->alpha(), 0.0f);
    EXPECT_FALSE(scene.group->interactable());
    second.Show();
    EXPECT_TRUE(second.IsVisible());
    EXPECT_EQ(scene.group->alpha(), 1.0f) << "in again on any shown display";

    framework.world.Destroy(*scene.canvas);
    framework.StepFrame();
    EXPECT_EQ(Controller().LiveIconCount(), 0u) << "destroyed displays release their icons";
}

TEST_F(IconsOverlayTest, ATapClicksOnceThenShowsAnotherAppAndHideHoldsThroughLoadsUntilShow) {
    Fill({{"a", "a.png"}, {"b", "b.png"}, {"c", "c.png"}});
    DisplaysScene scene(framework.world, {1});
    InteractiveIconsUiSingleDisplay& display = *scene.displays[0];
    ASSERT_TRUE(framework.RunUntil([&] { return display.IsVisible(); }, 1.0));
    const std::string before = App(display.ad());
    const std::string beforeId = display.ad()->Id();

    ASSERT_TRUE(Engine::ScreenDump::Press(framework.world, "Canvas/Icon0"));
    // Waits for both effects of the tap, the tracked click and the next picture, since they need
    // not end on the same frame.
    ASSERT_TRUE(framework.RunUntil([&] { return campaigns.Clicks(before) == 1 && display.IsVisible(); }, 2.0));
    EXPECT_NE(App(display.ad()), before) << "the tapped icon goes, another app's comes";
    EXPECT_TRUE(log.Contains("[CP] Icon with id " + beforeId + " has been unloaded."));
    framework.Advance(0.2);
    EXPECT_EQ(campaigns.Clicks("a") + campaigns.Clicks("b") + campaigns.Clicks("c"), 1);

    std::vector<std::string> events;
    // Added after the first load and the tap, so the list holds only what follows from here.
    display.Shown().Add([&](InteractiveIconsUiSingleDisplay&) { events.push_back("shown"); });
    display.Hidden().Add([&](InteractiveIconsUiSingleDisplay&) { events.push_back("hidden"); });
    display.Hide();
    const std::string hiddenApp = App(display.ad());
    display.NextAd();
    // Asks the icon and not the display: the new icon counts as visible once loaded, while the
    // display has to stay hidden until Show is called.
    ASSERT_TRUE(framework.RunUntil([&] { return display.ad() && display.ad()->IsVisible(); }, 1.0));
    framework.Advance(0.2);
    EXPECT_NE(App(display.ad()), hiddenApp);
    EXPECT_FALSE(display.IsVisible()) << "hidden on request through the load";
    EXPECT_EQ(scene.displays[0]->canvasGroup->alpha(), 0.0f);
    // Hiding and the exchange of icons raise hidden three times in all, and no shown slips in
    // between, although a new picture was loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"hidden", "hidden", "hidden"}));
    EXPECT_FALSE(Engine::ScreenDump::Press(framework.world, "Canvas/Icon0")) << "a hidden display takes no tap";

    display.Show();
    EXPECT_TRUE(display.IsVisible());
    // Show must put up the picture loaded while hidden, not the one from before NextAd.
    EXPECT_EQ(display.image->texture(), display.ad()->Tex());
    EXPECT_EQ(events.back(), "shown");

    display.Unload();
    EXPECT_EQ(display.ad(), nullptr);
    EXPECT_EQ(Controller().LiveIconCount(), 0u);
}

}  // namespace IconsOverlayTesting
