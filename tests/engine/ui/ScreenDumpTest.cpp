/*
 * Checks the text listing of what is on the screen, the ids it gives, and finding and pressing
 * items by those ids. Canvas tests build a small scene, then compare the dump or the item list
 * with what a player could see, and confirm presses by counting clicks. A press is only accepted
 * or refused at the call; its click arrives as frames are stepped, so the tests step the world
 * before reading a counter. The last test does the same for a document, whose lines also carry
 * states and screen rectangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScreenDump.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/docui/Button.h"
#include "engine/docui/Label.h"
#include "engine/docui/ListView.h"
#include "engine/docui/Toggle.h"
#include "tests/engine/docui/DocumentFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTest {
namespace {

// Adds a labelled button and a click counter to the canvas helpers. The counter is shared by the
// buttons of a test, so it tells how many taps landed, not on which button; each test gets a new
// fixture and starts from zero.
class ScreenDumpTest : public ::testing::Test, public UiFixture {
protected:
    Button& MakeButton(const std::string& name, Transform& parent, Vector2 at, const std::string& label,
                       int* clicks) {
        GameObject& object = MakeElement(name, parent, at, {200, 80});
        auto& button = object.AddComponent<Button>();
        // The label has no image of its own, so it is listed as a text line below its button.
        MakeElement("Label", object.transform(), {0, 0}, {200, 80}, false)
            .AddComponent<Engine::Text>()
            .SetText(label);
        // The listener keeps the pointer, so the counter must still exist whenever a click can
        // arrive.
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
    // Unlike Cash, which is made without an image and is listed as text, this one is an image line
    // with its sprite.
    GameObject& icon = MakeElement("Icon", hud.transform(), {-300, 900}, {60, 60});
    icon.GetComponent<Image>()->SetSprite("cash_icon");
    MakeButton("Row", hud.transform(), {0, 0}, "Upgrade", &clicks);
    // Same name under the same parent as the row above, so its id gets #2; a button that is not
    // interactable is still listed, as disabled.
    MakeButton("Row", hud.transform(), {0, -200}, "Upgrade", &clicks).SetInteractable(false);
    // Its left edge is at 500 + 2000 - 100 = 2400, far past the screen's width of 1000.
    MakeButton("Offscreen", hud.transform(), {2000, 0}, "Hidden", &clicks);
    GameObject& faded = MakeElement("Faded", popup.transform(), {0, 0}, {100, 100}, false);
    // Zero alpha on the group also hides the button inside it; the Popup canvas keeps its own line
    // even though nothing is left to list below it.
    faded.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    MakeButton("Close", faded.transform(), {0, 0}, "X", &clicks);

    // The whole text is compared, so an extra line, a lost line or a changed order fails too.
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
    // An id that exists in the scene but is not listed is not found either.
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
    // Covers the whole screen from a canvas with a higher sorting order, so a tap at the button
    // would hit this image first.
    MakeElement("Blocker", popup.transform(), {0, 0}, {1000, 2000});
    EXPECT_FALSE(ScreenDump::Press(world, "HUD/Buy"));
    EXPECT_FALSE(ScreenDump::Press(world, "HUD/Nothing"));
    world.StepFrames(2);
    // The refused presses left no tap behind to play later.
    EXPECT_EQ(clicks, 1);
}

// The view is 400 wide and centred, so it shows x from 300 to 700. The second item is centred at
// 900 and spans 800 to 1000: on the screen, yet outside the view.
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
    // The id is correct; the press is refused because the item is scrolled out.
    EXPECT_FALSE(ScreenDump::Press(world, "HUD/Shop/Content/Item#2"));

    // The right end moves the content left by (1200 - 400) / 2 = 400, which brings the second item
    // to the centre of the view.
    scroll.SetHorizontalNormalizedPosition(1.0f);
    // The first item is now the one scrolled out, but the second is still #2: the number does not
    // depend on what is in view.
    EXPECT_TRUE(ScreenDump::Press(world, "HUD/Shop/Content/Item#2"));
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1);
}

// Find walks only the id's path: it must answer what the first listed item
// with that id is, names holding '/' or '#' and canvases sharing a name too;
// a listing narrowed to canvases is the whole listing's part for them.
TEST_F(ScreenDumpTest, FindAndNarrowedListsAnswerAsTheWholeListing) {
    Canvas& hud = MakeCanvas("HUD", 0);
    Canvas& again = MakeCanvas("HUD", 3);  // a second canvas of the same name
    Canvas& ad = MakeCanvas("Ad Shown", 7);
    GameObject& a = MakeElement("A", hud.transform(), {0, 600}, {300, 100});
    MakeElement("B", a.transform(), {0, 0}, {100, 50});
    MakeElement("A/B", hud.transform(), {0, 400}, {300, 100});  // its id is the one above's
    MakeButton("Row", hud.transform(), {0, 200}, "One", &clicks);
    MakeButton("Row", hud.transform(), {0, 0}, "Two", &clicks);
    // Its plain name equals the id of the second Row, so two listed items share HUD/Row#2 and the
    // lookup must give the earlier one.
    MakeButton("Row#2", hud.transform(), {0, -200}, "Named so", &clicks);
    MakeElement("Hidden", hud.transform(), {0, -400}, {100, 100}).SetActive(false);
    // Has an image of its own, so both the faded object and the one inside it have to be left out.
    GameObject& faded = MakeElement("Faded", hud.transform(), {0, -600}, {100, 100});
    faded.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    MakeElement("Inside", faded.transform(), {0, 0}, {50, 50});
    MakeElement("Offscreen", hud.transform(), {3000, 0}, {100, 100});
    // Sits under the second HUD canvas, so a lookup that stops at the first canvas of that name
    // would miss it.
    GameObject& view = MakeElement("Shop", again.transform(), {0, 0}, {400, 200});
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = MakeElement("Content", view.transform(), {0, 0}, {1200, 200}, false);
    scroll.content = *content.GetComponent<RectTransform>();
    MakeElement("Item", content.transform(), {0, 0}, {100, 100});
    MakeElement("Item", content.transform(), {400, 0}, {100, 100});  // scrolled out
    MakeButton("Close", ad.transform(), {0, 0}, "X", &clicks);

    const std::vector<ScreenDump::Item> all = ScreenDump::List(world);
    for (const ScreenDump::Item& item : all) {
        // The expected answer is the first item with the same id, so for a repeated id the later
        // items also expect the earlier object.
        const auto first = std::find_if(all.begin(), all.end(), [&](const auto& other) { return other.id == item.id; });
        EXPECT_EQ(ScreenDump::Find(world, item.id), first->object) << item.id;
    }
    // Hidden, faded, off-screen and scrolled-out elements, numbers beyond the last namesake, and
    // incomplete ids: a trailing slash, part of a canvas name and the empty id. Label#2 is absent
    // because each row has just one label; numbers count within one parent.
    for (const char* unlisted : {"HUD/Hidden", "HUD/Faded", "HUD/Faded/Inside", "HUD/Offscreen", "HUD/Shop/Content/Item#2",
                                 "HUD/Row#3", "HUD/Row#2/Label#2", "HUD/", "HU", "Nothing", ""})
        EXPECT_EQ(ScreenDump::Find(world, unlisted), nullptr) << unlisted;

    auto ids = [](const std::vector<ScreenDump::Item>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item.id);
        return out;
    };
    // Pairs the prefixes given to the narrowed listing with a test that picks the same ids out of
    // the full one.
    struct Narrowed {
        std::initializer_list<std::string_view> prefixes;
        std::function<bool(const std::string&)> keeps;
    };
    // Narrowing works on whole canvases, not on items: HUD/Shop/ keeps both HUD canvases with
    // everything listed in them, even though Shop is only in the second. Ad is enough to match the
    // canvas Ad Shown, and a prefix that fits no canvas gives an empty list.
    const Narrowed cases[] = {
        {{"Ad "}, [](const std::string& id) { return id.starts_with("Ad "); }},
        {{"HUD/Shop/"}, [](const std::string& id) { return id == "HUD" || id.starts_with("HUD/"); }},
        {{"Ad", "HUD"}, [](const std::string&) { return true; }},
        {{"Popup"}, [](const std::string&) { return false; }},
    };
    for (const Narrowed& narrowed : cases) {
        std::vector<std::string> expected;
        for (const std::string& id : ids(all))
            if (narrowed.keeps(id)) expected.push_back(id);
        // Compares order and repeated ids as well as membership.
        EXPECT_EQ(ids(ScreenDump::List(world, narrowed.prefixes)), expected) << *narrowed.prefixes.begin();
    }
}

// Shown documents follow the canvases: kinds, ids, states and screen rectangles.
TEST(ScreenDumpDocumentsTest, ListsShownDocumentsWithIdsStatesAndRectanglesAndPressesThem) {
    DocUiTesting::DocumentFixture documents;
    Testing::TestWorld& world = documents.world;
    auto& document = documents.Show("TesterGUI", R"({"elements": [
        {"kind": "Button", "name": "CloseButton", "text": "X",
         "style": {"position": "absolute", "left": 100, "top": 200, "width": 40, "height": 20}},
        {"kind": "Button", "text": "Copy"}, {"kind": "Button", "text": "Copy"},
        {"name": "ToolbarPanel", "children": [
            {"kind": "Foldout", "text": "Console", "children": [
                {"kind": "Toggle", "text": "Line numbers", "value": true},
                {"kind": "Slider", "text": "Start", "bounds": [0, 160], "value": 20}]},
            {"kind": "Foldout", "text": "Closed", "value": false, "children": [{"kind": "Label", "text": "not listed"}]}]},
        {"kind": "TextField", "name": "filter", "text": "Custom:", "value": "err"},
        {"kind": "DropdownField", "text": "Level", "choices": ["a", "b"], "value": "b"},
        {"kind": "Label", "name": "evil", "text": "\u001b[2J\nnext"},
        {"kind": "ScrollView", "style": {"height": 20}, "children": [
            {"kind": "Button", "text": "Top", "style": {"height": 20}},
            {"kind": "Button", "name": "deep", "text": "Deep", "style": {"height": 20}}]},
        {"kind": "ListView", "name": "lines", "style": {"height": 44}}]})", 100.0f);
    auto& root = *document.rootVisualElement();
    auto* list = root.Q<DocUi::ListView>("lines");
    // The list makes rows with one function and fills them by index with the other; the cast
    // throws if a row is not the label made here.
    list->makeItem = [] { return std::make_shared<DocUi::Label>(); };
    list->bindItem = [](DocUi::VisualElement& row, int i) { dynamic_cast<DocUi::Label&>(row).text = "line " + std::to_string(i); };
    // The source gives only the number of items; the texts come from the binding above.
    list->SetItemsSource([] { return 10; });
    list->ScrollToItem(3);
    // Done after the list is filled and scrolled, so that the rows and rectangles read below match
    // that state.
    documents.LayOut();

    const std::string text = ScreenDump::Text(world);
    // Returns the whole dump line that begins with the given text, without its newline. The
    // leading newline in the search ties the match to the start of a line; when nothing matches,
    // the result names the missing text so that the failure is readable.
    auto line = [&](const std::string& start) {
        const auto at = text.find("\n" + start);
        return at == std::string::npos ? std::string("(missing) " + start)
                                       : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    };
    EXPECT_NE(text.find("document TesterGUI order 100\n"), std::string::npos);
    // Style units are scaled by 2.625 on this screen: left 100 becomes 262.5, and 40 by 20 becomes
    // 105 by 52.5.
    EXPECT_EQ(line("  button TesterGUI/CloseButton"),
              "  button TesterGUI/CloseButton \"X\" interactable at 262.5 1342.5 105.0 52.5");
    // Only the beginnings are compared, since the rectangles depend on the layout. Elements
    // without a name go by their text, with a number for repeats, while the unnamed scroll view
    // adds nothing to the path of its buttons. Control characters in a label come out escaped.
    const std::vector<std::string> starts = {
        "  button TesterGUI/Copy \"Copy\" interactable at ",
        "  button TesterGUI/Copy#2 \"Copy\" interactable at ",
        "  foldout TesterGUI/ToolbarPanel/Console \"Console\" open interactable at ",
        "  toggle TesterGUI/ToolbarPanel/Console/Line numbers \"Line numbers\" on interactable at ",
        "  slider TesterGUI/ToolbarPanel/Console/Start \"Start\" value 20 [0, 160] interactable at ",
        "  foldout TesterGUI/ToolbarPanel/Closed \"Closed\" closed interactable at ",
        "  textfield TesterGUI/filter \"Custom:\" text \"err\" interactable at ",
        "  dropdown TesterGUI/Level \"Level\" value \"b\" interactable at ",
        "  label TesterGUI/evil \"\\x1B[2J\\nnext\" at ",
        "  button TesterGUI/Top \"Top\" interactable at ",
        "  row TesterGUI/lines/row 2 \"line 2\" at ",  // the least scroll that shows item 3
        "  row TesterGUI/lines/row 3 \"line 3\" at ",
    };
    for (const auto& start : starts) EXPECT_EQ(line(start).substr(0, start.size()), start);
    // The scroll view is 20 high and the first button fills it. Unlike scrolled-out canvas items,
    // the second button is still listed, with a mark.
    EXPECT_NE(line("  button TesterGUI/deep").find("out of view"), std::string::npos);
    EXPECT_EQ(text.find("not listed"), std::string::npos) << "a closed foldout's content is not listed";
    EXPECT_EQ(text.find('\x1B'), std::string::npos) << "no control character reaches the terminal";

    std::vector<DocUi::Toggle*> toggles;
    root.QueryAll(toggles);
    auto lineNumbers = std::find_if(toggles.begin(), toggles.end(), [](auto* t) { return t->label == "Line numbers"; });
    ASSERT_NE(lineNumbers, toggles.end());
    ASSERT_TRUE(ScreenDump::Press(world, "TesterGUI/ToolbarPanel/Console/Line numbers"));
    world.StepFrames(2);
    // The toggle starts on in the document, so one tap turns it off.
    EXPECT_FALSE((*lineNumbers)->value()) << "pressed by id";
    int deepClicks = 0;
    root.Q<DocUi::Button>("deep")->clicked().Add([&] { ++deepClicks; });
    ASSERT_TRUE(ScreenDump::Press(world, "TesterGUI/deep")) << "scrolled into view first";
    world.StepFrames(2);
    EXPECT_EQ(deepClicks, 1);
    EXPECT_FALSE(ScreenDump::Press(world, "TesterGUI/nothing"));
}

}  // namespace
}  // namespace Engine::UiTest
