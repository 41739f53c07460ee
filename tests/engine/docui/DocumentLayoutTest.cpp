/*
 * Checks how layout text becomes boxes, how a long list binds its rows, and how packaged layout
 * and panel files are loaded or refused. A refused load gives null and one log message; a good one
 * feeds a document, which has no tree until it is given a layout. Boxes are in panel units, so
 * tests multiply by the scale where they compare with screen pixels. Changes made after a layout
 * pass are measured after another one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/docui/Button.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/ListView.h"
#include "engine/storage/Resources.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/docui/DocumentFixture.h"

namespace Engine::DocUiTesting {
namespace {

using DocUi::VisualElement;

class DocumentLayoutTest : public ::testing::Test, public DocumentFixture {
protected:
    // The default screen is 1080 x 1920 at 420 DPI; panels are made for 160.
    static constexpr float kScale = 420.0f / 160.0f;
    // The name must be in the tree: a miss is reported, but the result is dereferenced all the
    // same.
    VisualElement& Named(DocUi::UiDocument& document, const char* name) {
        VisualElement* found = document.rootVisualElement()->Q(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

TEST_F(DocumentLayoutTest, BoxesFlowAsColumnsRowsPercentsOffsetsAndGrowth) {
    auto& document = Show("Overlay", R"({"elements": [
        {"name": "row", "style": {"flexDirection": "row"}, "children": [
            {"name": "tools", "style": {"width": "34%", "height": 100}},
            {"name": "console", "style": {"width": "66%", "height": 100}}]},
        {"name": "box", "style": {"height": 200}, "children": [
            {"name": "gone", "style": {"height": 50, "display": "none"}},
            {"name": "first", "style": {"height": 30}},
            {"name": "corner", "style": {"position": "absolute", "right": 2, "width": 50, "height": 10}}]},
        {"name": "narrow", "style": {"width": 100}, "children": [
            {"kind": "Label", "name": "short", "text": "Hi"},
            {"kind": "Label", "name": "long", "text": "A long label that cannot fit on one line of a hundred units"}]},
        {"kind": "Foldout", "name": "fold", "text": "Section", "value": false, "children": [
            {"kind": "Label", "name": "inside", "text": "hidden while closed"}]},
        {"name": "grow", "style": {"height": 300}, "children": [
            {"name": "fixed", "style": {"height": 100}},
            {"name": "g1", "style": {"flexGrow": 1}},
            {"name": "g3", "style": {"flexGrow": 3}}]}]})");
    EXPECT_FLOAT_EQ(document.scale(), kScale);
    // The panel is 1080 / 2.625, or about 411.43 units wide; 34% of that is about 139.89 units, or
    // 367.2 pixels. The row direction then starts the 66% box exactly there.
    EXPECT_NEAR(Named(document, "tools").layout().width * kScale, 367.2f, 1e-3f);
    EXPECT_NEAR(Named(document, "console").layout().x * kScale, 367.2f, 1e-3f);

    VisualElement& box = Named(document, "box");
    EXPECT_FALSE(Named(document, "gone").laidOut());
    EXPECT_FLOAT_EQ(Named(document, "first").layout().y, box.layout().y) << "display none takes no room";
    EXPECT_NEAR((box.layout().xMax() - Named(document, "corner").layout().xMax()) * kScale, 5.25f, 1e-3f);

    const Rect shortLabel = Named(document, "short").layout();
    const Rect longLabel = Named(document, "long").layout();
    EXPECT_GE(longLabel.height, 2.5f * shortLabel.height) << "the long label wraps to more lines";
    EXPECT_FLOAT_EQ(longLabel.width, 100.0f);
    EXPECT_FLOAT_EQ(Named(document, "narrow").layout().height, shortLabel.height + longLabel.height);

    auto& fold = dynamic_cast<DocUi::Foldout&>(Named(document, "fold"));
    EXPECT_FLOAT_EQ(fold.layout().height, fold.header().layout().height) << "closed: the header only";
    EXPECT_FALSE(Named(document, "inside").laidOut());
    // The children get their boxes in the layout pass that follows the change of value.
    fold.SetValue(true);
    LayOut();
    EXPECT_GT(fold.layout().height, fold.header().layout().height);
    EXPECT_TRUE(Named(document, "inside").laidOut());

    // The fixed box leaves 300 - 100 = 200, shared 1 to 3: 50 and 150. The last box then begins at
    // 100 + 50.
    EXPECT_FLOAT_EQ(Named(document, "g1").layout().height, 50.0f);
    EXPECT_FLOAT_EQ(Named(document, "g3").layout().height, 150.0f);
    EXPECT_FLOAT_EQ(Named(document, "g3").layout().y, Named(document, "grow").layout().y + 150.0f);
}

TEST_F(DocumentLayoutTest, AListViewBindsTheVisibleRowsOnly) {
    auto& document = Show("Console", R"({"elements": [{"kind": "ListView", "name": "lines", "style": {"height": 660}}]})");
    auto& list = dynamic_cast<DocUi::ListView&>(Named(document, "lines"));
    // Captured by reference below, so the list sees a later change to the count when it is
    // refreshed.
    int items = 100000;
    int binds = 0;
    list.makeItem = [] { return std::make_shared<DocUi::Label>(); };
    list.bindItem = [&](VisualElement& row, int index) {
        ++binds;
        if (index == 5) throw std::runtime_error("bad line");
        dynamic_cast<DocUi::Label&>(row).text = "item " + std::to_string(index);
    };
    list.SetItemsSource([&] { return items; });
    Testing::LogCapture log;
    list.RefreshItems();
    LayOut();
    EXPECT_EQ(list.visibleRowCapacity(), 30);
    // RefreshItems first runs before the list has a size, so up to two fills of 30 are allowed for
    // here.
    EXPECT_LE(binds, 2 * 30) << "the first fill after the view's size is known";
    binds = 0;
    list.RefreshItems();
    EXPECT_EQ(binds, 30) << "one re-fill binds the visible rows";
    // Index 5 fails once in the first fill and once in the re-fill. The error stays with that row
    // and does not stop the rows after it.
    EXPECT_EQ(log.CountContaining(LogType::Exception, "bad line"), 2u) << "a throwing bind is logged each fill";
    EXPECT_EQ(dynamic_cast<DocUi::Label&>(*list.HierarchyChildren()[6]).text, "item 6") << "the other rows are bound";

    items += 10;
    list.RefreshItems();
    // -1 stands for the last item. The source now counts 100010, so the thirtieth row shows index
    // 100009.
    list.ScrollToItem(-1);
    LayOut();
    const auto& rows = list.HierarchyChildren();
    EXPECT_EQ(dynamic_cast<DocUi::Label&>(*rows[29]).text, "item 100009");
    EXPECT_EQ(list.IndexOfRow(*rows[29]), 100009);
    EXPECT_TRUE(rows[29]->InView());
    list.ScrollToItemById(1);
    EXPECT_EQ(list.firstVisibleIndex(), 1);
}

TEST_F(DocumentLayoutTest, PackagedLayoutsAreReadWholeOrRefused) {
    const auto folder = world.temporaryRoot() / "resources";
    std::filesystem::create_directories(folder / "ui");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read. The ui folder has to exist first, as opening a stream makes no directories.
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(folder / "ui" / (name + ".json")) << text; };
    std::string deep = R"({"elements": )";
    // Opens 65 nested levels of children, one over the limit of 64; the second loop closes the
    // same number.
    for (int i = 0; i < 65; ++i) deep += R"([{"children": )";
    deep += "[]";
    for (int i = 0; i < 65; ++i) deep += "}]";
    deep += "}";
    // One element here and 20000 from the loop make 20001, one over the limit.
    std::string many = R"({"elements": [{})";
    for (int i = 1; i < 20001; ++i) many += ",{}";
    many += "]}";
    write("bad", "{\"elements\": [");
    write("kind", R"({"elements": [{"kind": "Marquee"}]})");
    write("deep", deep);
    write("many", many);
    write("good", R"({"classes": {"tall": {"height": 40, "backgroundColor": "#FF0000"}},
                      "elements": [{"kind": "Button", "name": "go", "text": "Go", "classes": ["tall"],
                                    "style": {"backgroundColor": "#00FF00"}}]})");
    const Resources resources(folder);
    const struct {
        const char* name;
        const char* logged;
    } refused[] = {{"ui/missing", "ui/missing"}, {"ui/bad", "ui/bad"},   {"ui/kind", "Marquee"},
                   {"ui/deep", "deeper than 64"}, {"ui/many", "20000"}, {"../x", "../x"},
                   {"/etc/passwd", "/etc/passwd"}, {"", "\"\""}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts with no messages, so the one counted must come from
        // this load.
        Testing::LogCapture log;
        EXPECT_EQ(DocUi::DocumentLayout::Load(resources, c.name), nullptr);
        ASSERT_EQ(log.messages().size(), 1u);
        EXPECT_TRUE(log.Contains(c.logged)) << log.messages().front().message;
    }

    // Written after Resources was made, so files are looked up when loaded, not listed in advance.
    write("panel", R"({"name": "TesterGUI_PanelSettings", "sortingOrder": 100, "referenceDpi": 320})");
    write("panelbad", R"({"referenceDpi": -1})");
    for (const char* name : {"ui/panelbad", "ui/none", "../panel"}) {
        Testing::LogCapture log;
        EXPECT_EQ(DocUi::PanelSettings::Load(resources, name), nullptr) << name;
        EXPECT_EQ(log.messages().size(), 1u) << name;
    }
    auto settings = DocUi::PanelSettings::Load(resources, "ui/panel");
    ASSERT_NE(settings, nullptr);
    auto copy = settings->Copy();
    copy->name = "TesterGUI";
    EXPECT_EQ(settings->name, "TesterGUI_PanelSettings") << "a copy is its own";
    EXPECT_FLOAT_EQ(copy->sortingOrder, 100.0f);
    // The copy keeps the reference of 320, so 420 / 320 gives a scale of 1.3125.
    EXPECT_FLOAT_EQ(copy->ScaleFor(420.0f), 420.0f / 320.0f);

    auto layout = DocUi::DocumentLayout::Load(resources, "ui/good");
    ASSERT_NE(layout, nullptr);
    GameObject& object = world.CreateGameObject("Panel");
    auto& document = object.AddComponent<DocUi::UiDocument>();
    document.SetPanelSettings(copy);
    EXPECT_EQ(document.rootVisualElement(), nullptr) << "no tree without a layout";
    document.SetVisualTreeAsset(layout);
    LayOut();
    VisualElement& go = Named(document, "go");
    EXPECT_FLOAT_EQ(go.layout().height, 40.0f) << "the class gives the height";
    EXPECT_FLOAT_EQ(document.scale(), 420.0f / 320.0f);
    // The class sets both height and colour; the inline style replaces the colour alone, and the
    // height of 40 stays.
    EXPECT_EQ(go.resolvedStyle().backgroundColor, Color::green()) << "the inline style wins";
    // This edit is made to the live tree, not the layout, so it is lost when the document is
    // enabled again and builds anew.
    dynamic_cast<DocUi::Button&>(go).text = "changed";
    // Held weakly so the test does not keep the tree alive. After the disable, go refers to a
    // destroyed element.
    std::weak_ptr<VisualElement> old = go.SharedSelf();
    document.SetEnabled(false);
    EXPECT_EQ(document.rootVisualElement(), nullptr);
    EXPECT_TRUE(old.expired()) << "disabling drops the tree";
    document.SetEnabled(true);
    EXPECT_EQ(document.rootVisualElement()->Q<DocUi::Button>("go")->text, "Go") << "enabling builds a fresh tree";
}

}  // namespace
}  // namespace Engine::DocUiTesting
