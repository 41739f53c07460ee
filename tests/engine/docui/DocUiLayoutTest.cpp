/*
 * Checks the document UI from layout text to screen: sizes after growing and shrinking, drawn
 * pixels, the order of click handlers, element types registered by name, and points converted from
 * screen to panel. A test shows a document built from JSON and finds its elements by name. After
 * changing a style it runs a layout pass, takes a picture or taps, and then reads the layouts,
 * pixels or recorded calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/docui/Documents.h"
#include "engine/docui/ElementTypes.h"
#include "engine/docui/PanelPoints.h"
#include "engine/docui/StyleDump.h"
#include "engine/input/Input.h"
#include "engine/media/Texture.h"
#include "engine/testing/FramePicture.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/docui/DocumentFixture.h"

namespace Engine::DocUiTesting {
namespace {

using DocUi::VisualElement;

// An element type of the code above the engine: grows twice as much as others, 10 units high by default.
class LayoutTestBadge final : public VisualElement {
public:
    // These are defaults that a layout's style may replace: the badge test gives height 30 in
    // place of 10, while the growth of 2 stays.
    LayoutTestBadge() {
        style.flexGrow = 2.0f;
        style.height = DocUi::Length::Pixels(10.0f);
        pickingMode = DocUi::PickingMode::Ignore;
    }
};

// Shrinking, pictures, click events, element types of other layers and
// screen points on panels. Panel units are screen pixels over 2.625.
class DocUiLayoutTest : public ::testing::Test, public DocumentFixture {
protected:
    static constexpr float kScale = 420.0f / 160.0f;
    VisualElement& Named(DocUi::UiDocument& document, const char* name) {
        VisualElement* found = document.rootVisualElement()->Q(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Taps at panel coordinates.
    void TapPanel(float x, float y) {
        // Panel y runs down and screen y runs up, hence the flip: panel (110, 110) becomes the
        // pixel (288.75, 1631.25).
        world.GetSystem<Input>().InjectTap({x * kScale, 1920.0f - y * kScale});
        world.StepFrames(2);
    }
};

TEST_F(DocUiLayoutTest, ShrinkingChildrenGiveUpTheOverflowByFactorTimesSize) {
    struct ShrinkCase {
        const char* what;
        bool row;
        float box;
        float sizes[3];
        float shrinks[3];
        float expected[3];
    };
    // The overflow is shared in proportion to shrink factor times size. Column: 500 in 300 is 200
    // too many, with weights 200, 0 and 100, so the children lose 133.3, 0 and 66.7. Unequal
    // factors: 100 too many, with weights 200, 600 and 0, so they lose 25, 75 and 0.
    const ShrinkCase cases[] = {
        {"column, two of three shrink", false, 300, {200, 200, 100}, {1, 0, 1}, {200 - 400.0f / 3, 200, 100 - 200.0f / 3}},
        {"row, two of three shrink", true, 300, {200, 200, 100}, {1, 0, 1}, {200 - 400.0f / 3, 200, 100 - 200.0f / 3}},
        {"unequal factors", false, 400, {200, 200, 100}, {1, 3, 0}, {175, 125, 100}},
        {"nothing shrinks: it overflows", false, 300, {200, 200, 100}, {0, 0, 0}, {200, 200, 100}},
        {"it fits: nothing changes", true, 600, {200, 200, 100}, {1, 1, 1}, {200, 200, 100}},
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const char* axis = c.row ? "width" : "height";
        // Writes the same sizes as width or height, so one table serves rows and columns;
        // flexDirection is left out for a column, the default.
        std::string layout = std::string(R"({"elements": [{"name": "box", "style": {)") +
                             (c.row ? R"("flexDirection": "row", )" : "") + "\"" + axis + "\": " + std::to_string(c.box) +
                             R"(}, "children": [)";
        for (int i = 0; i < 3; ++i) {
            layout += std::string(i ? ", " : "") + R"({"name": "c)" + std::to_string(i) + R"(", "style": {")" + axis +
                      "\": " + std::to_string(c.sizes[i]) + R"(, "flexShrink": )" + std::to_string(c.shrinks[i]) + "}}";
        }
        layout += "]}]}";
        auto& document = Show(c.what, layout);
        const Rect box = Named(document, "box").layout();
        // The children must lie end to end from the box's edge; the running position adds the
        // expected sizes, not the measured ones.
        float at = c.row ? box.x : box.y;
        for (int i = 0; i < 3; ++i) {
            const Rect r = Named(document, ("c" + std::to_string(i)).c_str()).layout();
            EXPECT_NEAR(c.row ? r.width : r.height, c.expected[i], 1e-3f) << i;
            EXPECT_NEAR(c.row ? r.x : r.y, at, 1e-3f) << i << " follows the one before it";
            at += c.expected[i];
        }
        document.gameObject().SetActive(false);
    }
}

TEST_F(DocUiLayoutTest, AFillingElementWithMarginsShrinksInsideItsParentAndReportsEachRealChangeOnce) {
    auto& document = Show("Frame", R"({"elements": [{"name": "frame", "style": {"height": 300}, "children": [
        {"name": "inset", "style": {"height": "100%", "flexGrow": 1, "flexShrink": 1,
                                    "marginTop": 20, "marginBottom": 30, "marginLeft": 5}}]}]})");
    VisualElement& frame = Named(document, "frame");
    VisualElement& inset = Named(document, "inset");
    // 100% of 300 plus margins of 20 and 30 comes to 350, 50 more than the frame holds; the sole
    // child takes the whole loss and ends at 250.
    EXPECT_NEAR(inset.layout().height, 250.0f, 1e-3f);
    EXPECT_NEAR(inset.layout().y, frame.layout().y + 20.0f, 1e-3f);
    EXPECT_NEAR(inset.layout().x, 5.0f, 1e-3f);

    int changes = 0;
    // Added after the first layout, so the count starts with the changes made below.
    inset.geometryChanged().Add([&] { ++changes; });
    frame.style.height = DocUi::Length::Pixels(400.0f);
    LayOut();
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(inset.layout().height, 350.0f, 1e-3f);
    LayOut();
    world.StepFrames(3);
    EXPECT_EQ(changes, 1) << "the passes of a steady layout are no change";
    // Moves the element down by 30 and cuts its height from 350 to 320, yet this counts as one
    // change.
    inset.style.marginTop = DocUi::Length::Pixels(50.0f);
    LayOut();
    EXPECT_EQ(changes, 2);
}

TEST_F(DocUiLayoutTest, ABackgroundImageIsListedAndDrawnOverTheBackgroundColourWhileVisible) {
    auto& document = Show("Pictures", R"({"elements": [
        {"name": "icon", "style": {"position": "absolute", "left": 100, "top": 100, "width": 40, "height": 40,
                                   "backgroundColor": "#0000FF"}}]})");
    VisualElement& icon = Named(document, "icon");
    auto red = std::make_shared<Texture>(4, 4);
    red->Fill({255, 0, 0, 255});
    icon.style.backgroundImage = red;
    EXPECT_NE(DocUi::StyleDump::Of(icon.style).find("backgroundImage:4x4"), std::string::npos)
        << DocUi::StyleDump::Of(icon.style);
    // The centre of the icon on the screen (y up).
    const float x = 120.0f * kScale, y = 1920.0f - 120.0f * kScale;
    // The icon spans 100 to 140 in panel units, so its centre of 120 lies at the pixel (315,
    // 1605).
    auto pixel = Testing::FramePicture::Take(world).ScreenPixel(x, y);
    EXPECT_EQ(pixel, (Render::FrameImage::Rgb{255, 0, 0}));

    icon.style.backgroundImage.reset();
    pixel = Testing::FramePicture::Take(world).ScreenPixel(x, y);
    EXPECT_EQ(pixel, (Render::FrameImage::Rgb{0, 0, 255})) << "the colour again without the picture";

    // The picture is put back so that hiding has both layers to remove: neither the red nor the
    // blue below it may show.
    icon.style.backgroundImage = red;
    icon.style.visibility = DocUi::Visibility::Hidden;
    pixel = Testing::FramePicture::Take(world).ScreenPixel(x, y);
    EXPECT_NE(pixel, (Render::FrameImage::Rgb{255, 0, 0}));
    EXPECT_NE(pixel, (Render::FrameImage::Rgb{0, 0, 255}));
}

TEST_F(DocUiLayoutTest, AClickRunsTheElementsHandlersThenThoseAboveUntilRemoved) {
    auto& document = Show("Cards", R"({"elements": [
        {"name": "card", "style": {"position": "absolute", "left": 100, "top": 100, "width": 100, "height": 100},
         "children": [{"name": "face", "style": {"width": 50, "height": 50}},
                      {"kind": "Button", "name": "buy", "text": "Buy", "style": {"width": 50, "height": 30}}]}]})");
    VisualElement& card = Named(document, "card");
    VisualElement& face = Named(document, "face");
    auto& buy = static_cast<DocUi::Button&>(Named(document, "buy"));
    std::vector<std::string> calls;
    // Kept in a Subscription so that Reset can take this one handler away later; those given to
    // Add stay for the whole test.
    Subscription onFace = face.clickEvent().Subscribe([&] { calls.push_back("face"); });
    card.clickEvent().Add([&] { calls.push_back("card"); });
    buy.clicked().Add([&] { calls.push_back("buy"); });
    buy.clickEvent().Add([&] { calls.push_back("buy event"); });

    // The card starts at (100, 100) and the face fills its first 50 by 50 units, so this hits the
    // face; the click then goes up to the card.
    TapPanel(110, 110);
    EXPECT_EQ(calls, (std::vector<std::string>{"face", "card"}));
    const Rect buyBox = buy.layout();
    calls.clear();
    TapPanel(buyBox.center().x, buyBox.center().y);
    // On a button, clicked comes before the general click event, and the card above it hears last.
    EXPECT_EQ(calls, (std::vector<std::string>{"buy", "buy event", "card"}));

    calls.clear();
    onFace.Reset();
    TapPanel(110, 110);
    EXPECT_EQ(calls, (std::vector<std::string>{"card"}));

    calls.clear();
    // Hiding the card also shuts out the face inside it, whose own style is not touched.
    card.style.visibility = DocUi::Visibility::Hidden;
    TapPanel(110, 110);
    EXPECT_TRUE(calls.empty()) << "a hidden element takes no taps";
}

TEST_F(DocUiLayoutTest, LayoutsBuildTheRegisteredTypesOfOtherLayersByQualifiedName) {
    Testing::LogCapture log;
    auto& types = world.GetSystem<DocUi::ElementTypes>();
    EXPECT_TRUE(types.Register("Tests.Widgets.Badge", [] { return std::make_shared<LayoutTestBadge>(); }));
    // The first registration of a name stays: had this one replaced it, the cast of the badge
    // below would give null.
    EXPECT_FALSE(types.Register("Tests.Widgets.Badge", [] { return std::make_shared<VisualElement>(); }));
    EXPECT_FALSE(types.Register("Badge", [] { return std::make_shared<VisualElement>(); })) << "not a qualified name";

    auto& document = Show("Badges", R"({"elements": [{"name": "column", "style": {"height": 100}, "children": [
        {"kind": "Tests.Widgets.Badge", "name": "badge", "classes": ["shiny"], "style": {"height": 30}},
        {"name": "plain", "style": {"flexGrow": 1}},
        {"kind": "Tests.Widgets.Unknown", "name": "unknown"}]}]})");
    auto* badge = dynamic_cast<LayoutTestBadge*>(&Named(document, "badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ClassListContains("shiny"));
    EXPECT_EQ(badge->pickingMode, DocUi::PickingMode::Ignore);
    // The badge starts at 30 and the others at 0, leaving 70 of 100; growth of 2 against 1 gives
    // the badge 46.7 more.
    EXPECT_NEAR(badge->layout().height, 30.0f + 70.0f * 2 / 3, 1e-3f) << "the layout's height, the type's growth";
    // A well-formed but unregistered kind does not stop the document: an element is still built
    // under its name, and the problem is logged.
    VisualElement& unknown = Named(document, "unknown");
    EXPECT_EQ(dynamic_cast<LayoutTestBadge*>(&unknown), nullptr);
    EXPECT_TRUE(log.Contains("\"Tests.Widgets.Unknown\" is not registered"));
    EXPECT_TRUE(document.visualTreeAsset()->UsesKind("Tests.Widgets.Unknown"));
    EXPECT_FALSE(document.visualTreeAsset()->UsesKind("Tests.Widgets.Other"));

    // Each name breaks the qualified form: no dot, an empty first, middle or last part, a part
    // starting with a digit, or a space. Unlike an unregistered name, these fail in Parse, which
    // returns null and fills in the error.
    for (const char* kind : {"Badge", ".Widgets.Badge", "Tests..Badge", "Tests.1Badge", "Tests.Badge.", "Tests.Ba dge"}) {
        std::string error;
        EXPECT_EQ(DocUi::DocumentLayout::Parse(std::string(R"({"elements": [{"kind": ")") + kind + "\"}]}", error), nullptr)
            << kind;
        EXPECT_NE(error.find("unknown kind"), std::string::npos) << kind << ": " << error;
    }
}

TEST_F(DocUiLayoutTest, ScreenPointsConvertOnlyOnAShownDocumentsPanel) {
    auto& document = Show("Panel", R"({"elements": [{"name": "inner"}]})");
    // Shared ownership keeps the element valid for the last check, after its document is switched
    // off.
    const auto inner = Named(document, "inner").SharedSelf();
    // 262.5 / 2.625 = 100 and 105 / 2.625 = 40; y is not flipped here, unlike in TapPanel.
    const auto point = DocUi::PanelPoints::ScreenToPanel(*inner, {262.5f, 105.0f});
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->x, 100.0f, 1e-3f);
    EXPECT_NEAR(point->y, 40.0f, 1e-3f);

    auto bare = world.GetSystem<DocUi::Documents>().CreateRoot("tools");
    auto child = std::make_shared<VisualElement>("child");
    bare->Add(child);
    EXPECT_FALSE(DocUi::PanelPoints::ScreenToPanel(*child, {10, 10})) << "a root of its own has no panel scale";
    VisualElement detached;
    EXPECT_FALSE(DocUi::PanelPoints::ScreenToPanel(detached, {10, 10}));
    document.gameObject().SetActive(false);
    EXPECT_FALSE(DocUi::PanelPoints::ScreenToPanel(*inner, {10, 10})) << "the document is no longer shown";
}

}  // namespace
}  // namespace Engine::DocUiTesting
