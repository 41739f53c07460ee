/*
 * Sends taps, drags, typed text and keys through the world's input and checks who answers: a
 * document's controls, a canvas button or a collider in the world. The fixture puts the last two
 * at the centre of the screen, and each test shows a document over them. Injected input is
 * followed by stepped frames before results are read, and a change of display by a layout pass
 * before the next press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/docui/Button.h"
#include "engine/docui/DocumentInput.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/Slider.h"
#include "engine/docui/TextField.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITapHandler.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "tests/engine/docui/DocumentFixture.h"

namespace Engine::DocUiTesting {
namespace {

struct WorldTapCount final : Component, ITapHandler {
    int taps = 0;
    void OnTap() override { ++taps; }
};

// A HUD button and a world tap target at the middle of the screen, under a
// document whose controls sit there too. Panel units are screen pixels over 2.625.
class DocumentInputTest : public ::testing::Test, public DocumentFixture {
protected:
    static constexpr float kScale = 420.0f / 160.0f;
    const Vector2 centre{540.0f, 960.0f};

    void SetUp() override {
        world.GetSystem<CameraSystem>().SetScreenSize(1080, 1920);
        GameObject& camera = world.CreateGameObject("Main Camera");
        camera.SetTag(Camera::kMainCameraTag);
        // The camera sits 20 above the origin and is pitched to look straight down, which puts the
        // machine in the middle of the screen.
        camera.transform().SetPositionAndRotation({0, 20, 0}, Quaternion::Euler(90, 0, 0));
        camera.AddComponent<Camera>().SetOrthographicSize(10);
        GameObject& machine = world.CreateGameObject("machine");
        machine.AddComponent<BoxCollider>(Vector3{}, Vector3{2, 2, 2});
        worldTaps = &machine.AddComponent<WorldTapCount>();
        world.GetSystem<WorldTapDetector>();

        GameObject& hud = world.CreateGameObject("HUD");
        hud.AddComponent<RectTransform>();
        hud.AddComponent<Canvas>().FitScreen(world.GetSystem<EventSystem>().screenSize());
        GameObject& buy = world.CreateGameObject("Buy", &hud.transform());
        buy.AddComponent<RectTransform>().SetSizeDelta({300, 300});
        buy.AddComponent<Image>();
        // Engine:: picks the canvas button, as the document UI has a Button too. The listener
        // outlives the released handle and counts into the fixture.
        buy.AddComponent<Engine::Button>().onClick.AddListener([this] { ++hudClicks; }).Release();
    }

    // Steps two frames after injecting, so the handlers have run and the counters can be read on
    // return.
    void Tap(Vector2 at) {
        world.GetSystem<Input>().InjectTap(at);
        world.StepFrames(2);
    }
    // A screen point at panel coordinates.
    static Vector2 Screen(float x, float y) { return {x * kScale, 1920.0f - y * kScale}; }

    WorldTapCount* worldTaps = nullptr;
    int hudClicks = 0;
};

// Controls laid out at known panel places: each 200 wide from x 100.
constexpr const char* kControls = R"({"elements": [
    {"kind": "Button", "name": "ok", "text": "OK",
     "style": {"position": "absolute", "left": 150, "top": 330, "width": 120, "height": 80}},
    {"kind": "Slider", "name": "volume", "bounds": [0, 1],
     "style": {"position": "absolute", "left": 100, "top": 100, "width": 200, "height": 20}},
    {"kind": "DropdownField", "name": "level", "choices": ["easy", "normal", "hard"],
     "style": {"position": "absolute", "left": 100, "top": 150, "width": 200, "height": 20}},
    {"kind": "TextField", "name": "custom", "text": "Custom:",
     "style": {"position": "absolute", "left": 100, "top": 200, "width": 200, "height": 20}}]})";

TEST_F(DocumentInputTest, ADocumentTakesTheTapFromTheHudAndTheWorldBeneath) {
    // Without a document both targets answer the same tap, so the zero counts further down are the
    // document's doing.
    Tap(centre);
    ASSERT_EQ(hudClicks, 1) << "the HUD button answers without a document";
    ASSERT_EQ(worldTaps->taps, 1) << "the world's tap target lies there too (the game asks the HUD itself)";
    hudClicks = 0;
    worldTaps->taps = 0;

    auto& document = Show("Overlay", kControls);
    // The centre is about (205.7, 365.7) in panel units, inside the button's box of 150 to 270 by
    // 330 to 410.
    auto* ok = document.rootVisualElement()->Q<DocUi::Button>("ok");
    int clicks = 0;
    ok->clicked().Add([&] { ++clicks; });
    EXPECT_TRUE(world.GetSystem<EventSystem>().IsPointerOverUI(centre));
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hudClicks, 0);
    EXPECT_EQ(worldTaps->taps, 0);

    ok->SetEnabled(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "a disabled control takes no input";
    EXPECT_EQ(hudClicks, 0) << "but still covers what lies below";

    // With the canvases' input off, a canvas press is refused and a document press works.
    ok->SetEnabled(true);
    EXPECT_FALSE(ScreenDump::Press(world, "HUD/Buy")) << "the document covers it";
    // Display none takes the overlay out of the way without dropping its tree, so ok stays usable
    // when the display is put back. The layout pass makes the change count for the press.
    document.rootVisualElement()->style.display = DocUi::Display::None;
    LayOut();
    EXPECT_TRUE(ScreenDump::Press(world, "HUD/Buy"));
    world.StepFrames(2);
    EXPECT_EQ(hudClicks, 1);
    document.rootVisualElement()->style.display = DocUi::Display::Flex;
    LayOut();
    world.GetSystem<EventSystem>().SetEnabled(false);
    EXPECT_FALSE(ScreenDump::Press(world, "HUD/Buy"));
    EXPECT_TRUE(ScreenDump::Press(world, "Overlay/ok"));
    world.StepFrames(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(DocumentInputTest, SlidersDropDownsAndTextFieldsAnswerThePointerAndTyping) {
    auto& document = Show("Overlay", kControls);
    auto& root = *document.rootVisualElement();
    auto* slider = root.Q<DocUi::Slider>("volume");
    ASSERT_FLOAT_EQ(slider->trackRect().width, 200.0f) << "no label: the track is the whole slider";
    // Panel (150, 110) is screen (393.75, 1631.25), since panel y runs down from the top. It lies
    // 50 along a track of 200 that starts at 100, hence 0.25.
    Tap(Screen(150.0f, 110.0f));
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    auto& input = world.GetSystem<Input>();
    input.InjectTouchDown(0, Screen(150.0f, 110.0f));
    world.StepFrame();
    input.InjectTouchMove(0, Screen(250.0f, 110.0f));
    world.StepFrame();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f) << "a drag moves it";
    // Panel x 320 is 20 past the track's end at 300, so the raw 1.1 is held to the upper bound of
    // 1. Move and release are injected together, and two frames take them in.
    input.InjectTouchMove(0, Screen(320.0f, 110.0f));
    input.InjectTouchUp(0, Screen(320.0f, 110.0f));
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "dragged past its end";

    auto* dropdown = root.Q<DocUi::DropdownField>("level");
    std::vector<std::string> chosen;
    dropdown->valueChanged().Add([&](const std::string& v) { chosen.push_back(v); });
    Tap(Screen(200.0f, 160.0f));
    ASSERT_TRUE(dropdown->isOpen());
    // The list starts at the field's lower edge, 170, with choices 18 high: two are skipped and 9
    // more reaches the middle of the third, at y 215. That point also lies in the text field's box
    // (200 to 220), so the open list has to take the tap first.
    Tap(Screen(200.0f, 170.0f + 18.0f * 2 + 9.0f));  // the third choice, below the field
    EXPECT_EQ(chosen, (std::vector<std::string>{"hard"}));
    EXPECT_FALSE(dropdown->isOpen());
    Tap(Screen(200.0f, 160.0f));
    Tap(Screen(10.0f, 10.0f));
    EXPECT_FALSE(dropdown->isOpen()) << "a tap elsewhere closes the list";
    EXPECT_EQ(chosen.size(), 1u);

    auto* field = root.Q<DocUi::TextField>("custom");
    std::vector<std::string> edits;
    field->valueChanged().Add([&](const std::string& before, const std::string& after) { edits.push_back(before + ">" + after); });
    auto& documentInput = world.GetSystem<DocUi::DocumentInput>();
    EXPECT_EQ(documentInput.focusedTextField(), nullptr);
    Tap(Screen(200.0f, 210.0f));
    EXPECT_EQ(documentInput.focusedTextField(), field);
    input.InjectText("error");
    world.StepFrame();
    // The value before typing is empty: the layout's "Custom:" text is not part of what the field
    // holds.
    EXPECT_EQ(edits, (std::vector<std::string>{">error"}));

    input.InjectKey(Key::Escape);
    world.StepFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    world.StepFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape)) << "down for one frame";
}

TEST_F(DocumentInputTest, HidingTheDocumentFromItsOwnClickLeavesNothingDangling) {
    auto& document = Show("Overlay", kControls);
    auto* ok = document.rootVisualElement()->Q<DocUi::Button>("ok");
    // Held weakly, since a shared pointer here would itself keep the tree alive and defeat the
    // expiry check.
    std::weak_ptr<DocUi::VisualElement> tree = document.rootVisualElement();
    int after = 0;
    // Disabling drops the document's hold on its tree in the middle of the click, so the dispatch
    // must keep the element alive until the last handler has run. After the tap, ok points at a
    // destroyed element and must not be used.
    ok->clicked().Add([&] { document.SetEnabled(false); });
    ok->clicked().Add([&] { ++after; });  // runs on the element the first handler let go of
    Tap(centre);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(document.rootVisualElement(), nullptr);
    EXPECT_TRUE(tree.expired()) << "the tree went once the dispatch returned";
    Tap(centre);
    // One click in all: the second tap reached the HUD, and the first, taken by the document, did
    // not.
    EXPECT_EQ(hudClicks, 1) << "the hidden document lets taps through again";
}

}  // namespace
}  // namespace Engine::DocUiTesting
