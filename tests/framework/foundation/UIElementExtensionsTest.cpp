/*
 * Runs the element helpers on real elements and compares the outcome with a text dump of the
 * styled tree. One table covers the helpers that add a child and those that style the element they
 * are given; a flag in each row tells which element must come back. A second test covers a null
 * element, where the helpers answer null, and the static type that setters return when calls are
 * chained.
 */
#include "framework/modules/foundation/UIElementExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/docui/StyleDump.h"

namespace {

using Lumora::Utility::UIElementExtensions;
using Element = std::shared_ptr<Engine::DocUi::VisualElement>;

TEST(UIElementExtensionsTest, EachHelperStylesOrAddsWhatTheDumpReadsBack) {
    // The dump prints each channel in its shortest form, so this colour reads rgba(0,0.5,0.5,1) in
    // the expected text.
    const Engine::Color teal{0.0f, 0.5f, 0.5f, 1.0f};
    struct Case {
        const char* name;
        // Each row wraps its helper in the same signature, so helpers with different arguments,
        // and whole chains of them, can run through one loop.
        std::function<Element(const Element&)> apply;  // answers what the helper returned
        std::string dump;
        bool returnsContent;  // the helper styled the content itself
    };
    const std::vector<Case> cases = {
        {"small label", [](const Element& c) { return UIElementExtensions::AddLabelSmall(c, "tiny"); },
         "VisualElement\n  Label \"tiny\" {opacity:0.65 fontSize:10 paddingRight:4px paddingLeft:4px}\n", false},
        {"header label", [](const Element& c) { return UIElementExtensions::AddLabelHeader(c, "Title"); },
         "VisualElement\n  Label \"Title\" {fontSize:16}\n", false},
        {"plain label", [](const Element& c) { return UIElementExtensions::AddLabel(c, "plain"); },
         "VisualElement\n  Label \"plain\"\n", false},
        {"bubble", [](const Element& c) { return UIElementExtensions::MakeElementBubble(c); },
         "VisualElement {backgroundColor:rgba(0.35,0.35,0.35,0.35) marginTop:5px marginRight:5px marginBottom:5px "
         "marginLeft:5px paddingTop:5px paddingRight:4px paddingBottom:5px paddingLeft:4px borderTopLeftRadius:5px "
         "borderTopRightRadius:5px borderBottomLeftRadius:5px borderBottomRightRadius:5px overflow:hidden}\n",
         true},
        {"padding", [](const Element& c) { return UIElementExtensions::SetPadding(c, 3.0f); },
         "VisualElement {paddingTop:3px paddingRight:3px paddingBottom:3px paddingLeft:3px}\n", true},
        {"margin", [](const Element& c) { return UIElementExtensions::SetMargin(c, 3.0f); },
         "VisualElement {marginTop:3px marginRight:3px marginBottom:3px marginLeft:3px}\n", true},
        {"whole border", [](const Element& c) { return UIElementExtensions::SetBorder(c, 2); },
         "VisualElement {borderTopWidth:2 borderRightWidth:2 borderBottomWidth:2 borderLeftWidth:2}\n", true},
        {"fractional border", [](const Element& c) { return UIElementExtensions::SetBorderWidth(c, 2.5f); },
         "VisualElement {borderTopWidth:2.5 borderRightWidth:2.5 borderBottomWidth:2.5 borderLeftWidth:2.5}\n", true},
        {"border colour", [teal](const Element& c) { return UIElementExtensions::SetBorderColor(c, teal); },
         "VisualElement {borderTopColor:rgba(0,0.5,0.5,1) borderRightColor:rgba(0,0.5,0.5,1) "
         "borderBottomColor:rgba(0,0.5,0.5,1) borderLeftColor:rgba(0,0.5,0.5,1)}\n",
         true},
        {"radius", [](const Element& c) { return UIElementExtensions::SetBorderRadius(c, 7.0f); },
         "VisualElement {borderTopLeftRadius:7px borderTopRightRadius:7px borderBottomLeftRadius:7px "
         "borderBottomRightRadius:7px}\n",
         true},
        {"space", [](const Element& c) { return UIElementExtensions::AddSpace(c, 12.0f); },
         "VisualElement\n  VisualElement {height:12px}\n", false},
        {"text colour, size and opacity of a label",
         [teal](const Element& c) {
             // The chain styles the added label and not the content, so the content's own line in
             // the dump has no styles and returnsContent is false.
             auto label = UIElementExtensions::AddLabel(c, "tinted");
             // The calls run from the inside out: colour, font size, opacity. The dump lists
             // opacity, colour, font size, so its order does not follow the order of the calls.
             return UIElementExtensions::SetOpacity(UIElementExtensions::SetFontSize(UIElementExtensions::SetColor(label, teal), 12.0f),
                                                    0.5f);
         },
         "VisualElement\n  Label \"tinted\" {opacity:0.5 color:rgba(0,0.5,0.5,1) fontSize:12}\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new element for each row keeps the styles and children of earlier rows out of the
        // dump.
        auto content = std::make_shared<Engine::DocUi::VisualElement>();
        Element returned = c.apply(content);
        // The whole tree is compared, so a style or child that a helper sets beyond its task fails
        // the row as well.
        EXPECT_EQ(Engine::DocUi::StyleDump::Tree(*content), c.dump);
        ASSERT_NE(returned, nullptr);
        // A helper that adds something must return the last child, and one that styles must return
        // the content itself. The index childCount() - 1 is evaluated only for rows that added a
        // child, so an empty element is never indexed.
        EXPECT_EQ(returned.get(), c.returnsContent ? content.get() : content->ElementAt(content->childCount() - 1));
    }
}

TEST(UIElementExtensionsTest, WithoutAnElementNothingIsAddedOrStyled) {
    // A default-constructed shared_ptr holds null. The helpers must pass that null on, so a chain
    // that starts without an element ends in null.
    const Element none;
    EXPECT_EQ(UIElementExtensions::AddLabel(none, "x"), nullptr);
    EXPECT_EQ(UIElementExtensions::AddLabelSmall(none, "x"), nullptr);
    EXPECT_EQ(UIElementExtensions::AddLabelHeader(none, "x"), nullptr);
    EXPECT_EQ(UIElementExtensions::AddSpace(none, 4.0f), nullptr);
    EXPECT_EQ(UIElementExtensions::MakeElementBubble(none), nullptr);
    EXPECT_EQ(UIElementExtensions::SetPadding(none, 1.0f), nullptr);
    // A setter keeps the element's own type, so calls chain on a button.
    auto button = std::make_shared<Engine::DocUi::Button>("Go");
    // The declared type is part of the check: a shared_ptr to the base class does not convert to
    // one of Button, so this line compiles only if both setters return the type they were given.
    std::shared_ptr<Engine::DocUi::Button> same = UIElementExtensions::SetMargin(UIElementExtensions::SetOpacity(button, 0.2f), 1.0f);
    // Pointer equality shows that the setters returned the same button and not a copy.
    EXPECT_EQ(same, button);
    // Both links of the chain left their mark: 0.2 from the inner call, then the single margin
    // value written to all four sides.
    EXPECT_EQ(Engine::DocUi::StyleDump::Of(button->style), "opacity:0.2 marginTop:1px marginRight:1px marginBottom:1px marginLeft:1px");
}

}  // namespace
