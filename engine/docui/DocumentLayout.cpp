/*
 * Reads a JSON layout into a tree of nodes and a table of class styles, and builds elements from
 * those nodes on request. Load checks the resource's name and size and hands its text to Parse,
 * which drives a LayoutParser and returns either a complete layout or an error, never a partial
 * one. BuildInto then turns the nodes into new elements through MakeLayoutElement, recursing into
 * children. Kinds are checked while parsing, but whether a qualified type is registered is only
 * found out when building.
 */
#include "engine/docui/DocumentLayout.h"

#include <cmath>
#include <stdexcept>

#include "engine/docui/Button.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/ElementTypes.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/ListView.h"
#include "engine/docui/ScrollView.h"
#include "engine/docui/Slider.h"
#include "engine/docui/TextField.h"
#include "engine/docui/Toggle.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/render/RichText.h"
#include "engine/storage/Resources.h"

namespace Engine::DocUi {

namespace {

using Json::JsonReader;

// Each control kind listed here has a matching branch in MakeLayoutElement. A name added only here
// would pass parsing and then be built as a plain element.
constexpr std::string_view kLayoutKinds[] = {"VisualElement", "Label",  "Button",        "Toggle",    "Foldout",
                                             "Slider",        "DropdownField", "TextField", "ScrollView", "ListView"};

// Parsing stops at the first refusal: the message says why.
struct LayoutParser {
    JsonReader reader;
    // The first message is kept, so the innermost cause survives while false travels up through
    // the callers.
    std::string error;
    // Counts across all nested lists, so the limit holds for the whole layout and not for one
    // list.
    std::size_t elements = 0;

    // Returns false in every case, so a caller can refuse and leave in one statement.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    // The reader's own error is preferred; the general message covers a value that is valid JSON
    // but of the wrong type.
    bool Syntax() { return Fail(reader.Failed() ? reader.Error() : std::string("unexpected value")); }

    bool ReadFloat(float& out) {
        JsonReader::Number number;
        if (!reader.ReadNumber(number)) return Syntax();
        const double v = number.AsDouble();
        // Checked as a double before narrowing, so the cast cannot overflow a float: 1e9 passes,
        // 2e9 is refused.
        if (!std::isfinite(v) || std::fabs(v) > 1e9) return Fail("number out of range");
        out = static_cast<float>(v);
        return true;
    }

    // Accepts a bare number or a string: 12, "12" and "12px" all mean 12 pixels, and "50%" means
    // 50 percent.
    bool ReadLength(std::optional<Length>& out) {
        if (reader.Peek() == JsonReader::Kind::Number) {
            float v = 0;
            if (!ReadFloat(v)) return false;
            out = Length::Pixels(v);
            return true;
        }
        std::string text;
        if (!reader.ReadString(text)) return Syntax();
        const bool percent = !text.empty() && text.back() == '%';
        const bool pixels = text.size() > 2 && text.ends_with("px");
        const std::string number = percent ? text.substr(0, text.size() - 1) : pixels ? text.substr(0, text.size() - 2) : text;
        char* end = nullptr;
        const float v = std::strtof(number.c_str(), &end);
        // The whole remaining text must be the number, so "12em" is refused. "%" leaves an empty
        // number, and "px" is too short to count as a suffix and fails as text.
        if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(v)) return Fail("bad length \"" + text + "\"");
        out = percent ? Length::Percent(v) : Length::Pixels(v);
        return true;
    }

    bool ReadColor(Color& out) {
        std::string text;
        if (!reader.ReadString(text)) return Syntax();
        // Colours are written the way rich text writes them, since its parser reads them.
        if (!Render::RichText::ParseColor(text, out)) return Fail("bad colour \"" + text + "\"");
        return true;
    }

    // Matches exactly, including case: for flexDirection "row" is taken and "Row" is refused. The
    // target is left unchanged on a refusal.
    template <class E>
    bool ReadWord(E& out, std::string_view a, E va, std::string_view b, E vb) {
        std::string text;
        if (!reader.ReadString(text)) return Syntax();
        if (text == a) out = va;
        else if (text == b) out = vb;
        else return Fail("bad value \"" + text + "\"");
        return true;
    }

    bool ReadStyle(Style& style) {
        if (!reader.BeginObject()) return Syntax();
        std::string_view keyView;
        // Keys take effect in the order they are written, so a "marginLeft" has to follow "margin"
        // to override it.
        while (reader.NextKey(keyView)) {
            const std::string key(keyView);
            bool fine = true;
            std::optional<Length> length;
            float number = 0;
            Color color;
            // Plain keys are read straight into their field. Shorthands, which set several sides,
            // go through a local and are applied only once the value has been read. An unknown key
            // refuses the layout, so a misspelt one is reported and not ignored.
            if (key == "width") fine = ReadLength(style.width);
            else if (key == "height") fine = ReadLength(style.height);
            else if (key == "left") fine = ReadLength(style.left);
            else if (key == "right") fine = ReadLength(style.right);
            else if (key == "top") fine = ReadLength(style.top);
            else if (key == "bottom") fine = ReadLength(style.bottom);
            else if (key == "marginLeft") fine = ReadLength(style.marginLeft);
            else if (key == "marginRight") fine = ReadLength(style.marginRight);
            else if (key == "marginTop") fine = ReadLength(style.marginTop);
            else if (key == "marginBottom") fine = ReadLength(style.marginBottom);
            else if (key == "paddingLeft") fine = ReadLength(style.paddingLeft);
            else if (key == "paddingRight") fine = ReadLength(style.paddingRight);
            else if (key == "paddingTop") fine = ReadLength(style.paddingTop);
            else if (key == "paddingBottom") fine = ReadLength(style.paddingBottom);
            else if (key == "margin") { if ((fine = ReadLength(length))) style.SetMargins(*length); }
            else if (key == "padding") { if ((fine = ReadLength(length))) style.SetPaddings(*length); }
            else if (key == "borderWidth") { if ((fine = ReadFloat(number))) style.SetBorderWidths(number); }
            else if (key == "borderColor") { if ((fine = ReadColor(color))) style.SetBorderColors(color); }
            else if (key == "backgroundColor") fine = ReadColor(style.backgroundColor);
            else if (key == "color") { if ((fine = ReadColor(color))) style.color = color; }
            else if (key == "opacity") fine = ReadFloat(style.opacity);
            else if (key == "flexGrow") fine = ReadFloat(style.flexGrow);
            else if (key == "flexShrink") fine = ReadFloat(style.flexShrink);
            else if (key == "scale") fine = ReadFloat(style.scale);
            else if (key == "fontSize") { if ((fine = ReadFloat(number))) style.fontSize = number; }
            else if (key == "flexDirection") fine = ReadWord(style.flexDirection, "column", FlexDirection::Column, "row", FlexDirection::Row);
            else if (key == "position") fine = ReadWord(style.position, "relative", Position::Relative, "absolute", Position::Absolute);
            else if (key == "display") fine = ReadWord(style.display, "flex", Display::Flex, "none", Display::None);
            else if (key == "visibility") fine = ReadWord(style.visibility, "visible", Visibility::Visible, "hidden", Visibility::Hidden);
            else if (key == "overflow") fine = ReadWord(style.overflow, "visible", Overflow::Visible, "hidden", Overflow::Hidden);
            else return Fail("unknown style \"" + key + "\"");
            if (!fine) return false;
        }
        // The key loop ends both at the closing brace and on a reader error, so the reader is
        // asked which it was. The array loops below end the same way.
        return !reader.Failed() || Syntax();
    }

    bool ReadStrings(std::vector<std::string>& out) {
        if (!reader.BeginArray()) return Syntax();
        while (reader.NextElement()) {
            std::string text;
            if (!reader.ReadString(text)) return Syntax();
            out.push_back(std::move(text));
        }
        return !reader.Failed() || Syntax();
    }

    bool ReadElements(std::vector<DocumentLayout::Node>& out, int depth) {
        if (!reader.BeginArray()) return Syntax();
        while (reader.NextElement()) {
            // Top-level elements have depth 1 and each children list adds one. The limit also
            // bounds the recursion that later builds and searches the nodes.
            if (depth > DocumentLayout::MaxDepth) return Fail("nested deeper than " + std::to_string(DocumentLayout::MaxDepth));
            // Counted before the comparison, so exactly MaxElements elements are still accepted.
            if (++elements > DocumentLayout::MaxElements)
                return Fail("more than " + std::to_string(DocumentLayout::MaxElements) + " elements");
            out.emplace_back();
            // The node is filled in place. Nested reads append to that node's own children and not
            // to this list, so the reference stays valid.
            if (!ReadElement(out.back(), depth)) return false;
        }
        return !reader.Failed() || Syntax();
    }

    bool ReadElement(DocumentLayout::Node& node, int depth) {
        if (!reader.BeginObject()) return Syntax();
        std::string_view keyView;
        // Stands when the element gives no kind.
        node.kind = "VisualElement";
        while (reader.NextKey(keyView)) {
            const std::string key(keyView);
            bool fine = true;
            if (key == "kind") fine = reader.ReadString(node.kind) || Syntax();
            else if (key == "name") fine = reader.ReadString(node.name) || Syntax();
            else if (key == "text") fine = reader.ReadString(node.text) || Syntax();
            else if (key == "classes") fine = ReadStrings(node.classes);
            else if (key == "choices") fine = ReadStrings(node.choices);
            else if (key == "style") fine = ReadStyle(node.style);
            else if (key == "children") fine = ReadElements(node.children, depth + 1);
            else if (key == "bounds") {
                float low = 0, high = 0;
                // Requires exactly two numbers: the last NextElement must find nothing more, so
                // [0] and [0, 1, 2] are both refused.
                fine = reader.BeginArray() && reader.NextElement() && ReadFloat(low) && reader.NextElement() &&
                       ReadFloat(high) && !reader.NextElement() && !reader.Failed();
                // A more exact message, such as a number out of range, is kept over the general
                // one.
                if (!fine) return Fail(error.empty() ? "bounds must be [low, high]" : error);
                node.low = low;
                node.high = high;
            } else if (key == "value") {
                // The JSON type picks the field, because the kind may come later in the object.
                // MakeLayoutElement reads only the field that suits the kind, so a Toggle with the
                // value 1 stays off.
                const auto kind = reader.Peek();
                bool flag = false;
                float number = 0;
                std::string text;
                if (kind == JsonReader::Kind::Boolean && (fine = reader.ReadBoolean(flag))) node.boolValue = flag;
                else if (kind == JsonReader::Kind::Number && (fine = ReadFloat(number))) node.numberValue = number;
                else if (kind == JsonReader::Kind::String && (fine = reader.ReadString(text))) node.textValue = text;
                else if (kind != JsonReader::Kind::Boolean && kind != JsonReader::Kind::Number && kind != JsonReader::Kind::String)
                    return Fail("bad value");
            } else {
                return Fail("unknown key \"" + key + "\"");
            }
            // Some reads above fail without leaving a message; Syntax supplies one then.
            if (!fine) return error.empty() ? Syntax() : false;
        }
        if (reader.Failed()) return Syntax();
        // Checked after the whole object has been read, since keys may come in any order.
        for (std::string_view known : kLayoutKinds)
            if (node.kind == known) return true;
        if (ElementTypes::IsQualifiedName(node.kind)) return true;  // a type registered above the engine
        return Fail("unknown kind \"" + node.kind + "\"");
    }
};

// Builds one element and, through recursion, everything below it. The type table may be null; a
// qualified kind then becomes a plain element with a warning, so the rest of the layout still
// appears.
std::shared_ptr<VisualElement> MakeLayoutElement(const DocumentLayout::Node& node, const ElementTypes* types) {
    std::shared_ptr<VisualElement> element;
    const std::string& k = node.kind;
    if (ElementTypes::IsQualifiedName(k)) {
        element = types != nullptr ? types->Make(k) : nullptr;
        if (element) {
            // The layout's inline style goes over what the type sets for itself.
            Style style = node.style;
            // The layout's values win and the type's own fill the gaps.
            style.FillUnsetFrom(element->style);
            element->style = std::move(style);
        } else {
            Log::Warning("DocumentLayout: element type \"" + k + "\" is not registered; built as a plain element");
            element = std::make_shared<VisualElement>();
        }
    } else if (k == "Label") {
        element = std::make_shared<Label>(node.text);
    } else if (k == "Button") {
        element = std::make_shared<Button>(node.text);
    } else if (k == "Toggle") {
        auto toggle = std::make_shared<Toggle>(node.text);
        // Starting values here and below are set without notifying, so building a tree announces
        // no value changes.
        toggle->SetValueWithoutNotify(node.boolValue.value_or(false));
        element = toggle;
    } else if (k == "Foldout") {
        auto foldout = std::make_shared<Foldout>(node.text);
        // A foldout starts open unless the layout says false, whereas a toggle starts off.
        foldout->SetValueWithoutNotify(node.boolValue.value_or(true));
        element = foldout;
    } else if (k == "Slider") {
        auto slider = std::make_shared<Slider>(node.text, node.low.value_or(0.0f), node.high.value_or(1.0f));
        // Without a value the slider starts at its lower bound: bounds [2, 8] give 2, and no
        // bounds give 0 in a range of 0 to 1.
        slider->SetValueWithoutNotify(node.numberValue.value_or(node.low.value_or(0.0f)));
        element = slider;
    } else if (k == "DropdownField") {
        auto dropdown = std::make_shared<DropdownField>(node.text, node.choices);
        // A string selects by value and a number by index, with any fraction cut off: 2.7 selects
        // index 2.
        if (node.textValue) dropdown->SetValueWithoutNotify(*node.textValue);
        else if (node.numberValue) dropdown->SetIndexWithoutNotify(static_cast<int>(*node.numberValue));
        element = dropdown;
    } else if (k == "TextField") {
        element = std::make_shared<TextField>(node.text, node.textValue.value_or(std::string()));
    } else if (k == "ScrollView") {
        element = std::make_shared<ScrollView>();
    } else if (k == "ListView") {
        element = std::make_shared<ListView>();
    } else {
        element = std::make_shared<VisualElement>();
    }
    element->name = node.name;
    for (const auto& c : node.classes) element->AddToClassList(c);
    // Fills only what the element has not set already. For a registered type the layout's values
    // were merged above, so nothing is left to add.
    element->style.FillUnsetFrom(node.style);
    for (const auto& child : node.children) element->Add(MakeLayoutElement(child, types));
    return element;
}

}  // namespace

// Null when the layout defines no such class. The pointer refers into this layout, so it must not
// outlive it.
const Style* DocumentLayout::ClassStyle(std::string_view className) const {
    auto it = classes_.find(className);
    return it != classes_.end() ? &it->second : nullptr;
}

// Adds to whatever root already holds. The nodes are only read, so one layout can be built many
// times, each time with separate elements.
void DocumentLayout::BuildInto(VisualElement& root, const ElementTypes* types) const {
    for (const auto& node : elements_) root.Add(MakeLayoutElement(node, types));
}

namespace {
// Searches each node before its children and stops at the first match; the kind is compared as
// written in the layout.
bool LayoutNodesUseKind(const std::vector<DocumentLayout::Node>& nodes, std::string_view kind) {
    for (const auto& node : nodes)
        if (node.kind == kind || LayoutNodesUseKind(node.children, kind)) return true;
    return false;
}
}  // namespace

bool DocumentLayout::UsesKind(std::string_view kind) const { return LayoutNodesUseKind(elements_, kind); }

std::shared_ptr<DocumentLayout> DocumentLayout::Parse(std::string_view text, std::string& error) {
    // Tested before any parsing, so oversized text costs nothing more.
    if (text.size() > MaxBytes) {
        error = "over " + std::to_string(MaxBytes) + " bytes";
        return nullptr;
    }
    auto layout = std::make_shared<DocumentLayout>();
    LayoutParser parser{JsonReader(text), {}, 0};
    bool fine = parser.reader.BeginObject() || parser.Syntax();
    std::string_view key;
    // "classes" and "elements" may come in either order, because nodes keep only class names and
    // no style is looked up here.
    while (fine && parser.reader.NextKey(key)) {
        if (key == "elements") {
            fine = parser.ReadElements(layout->elements_, 1);
        } else if (key == "classes") {
            fine = parser.reader.BeginObject() || parser.Syntax();
            std::string_view classKey;
            while (fine && parser.reader.NextKey(classKey)) {
                // The entry exists from here on, so a class with an empty style still counts as
                // defined.
                Style& style = layout->classes_[std::string(classKey)];
                fine = parser.ReadStyle(style);
            }
        } else {
            fine = parser.Fail("unknown key \"" + std::string(key) + "\"");
        }
    }
    // Refuses text after the closing brace; the failure shows in the reader's state, tested next.
    if (fine) parser.reader.ExpectEnd();
    if (!fine || parser.reader.Failed()) {
        // The parser's message comes first; the reader's serves when only the reader failed, as
        // with trailing text.
        error = !parser.error.empty() ? parser.error : parser.reader.Error();
        return nullptr;
    }
    return layout;
}

std::shared_ptr<DocumentLayout> DocumentLayout::Load(const Resources& resources, std::string_view resourceName) {
    const std::string what = "DocumentLayout: \"" + std::string(resourceName) + "\" ";
    // The name is checked before it is used to look for a file.
    if (!Resources::IsPlainName(resourceName)) {
        Log::Error(what + "refused (not a plain relative name)");
        return nullptr;
    }
    const auto path = resources.Find(resourceName);
    if (!path) {
        Log::Error(what + "not found");
        return nullptr;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    // Keeps a huge file from being read into memory. If the size can't be had, loading goes on,
    // and Parse applies the same limit to the text.
    if (!ec && size > MaxBytes) {
        Log::Error(what + "refused: over " + std::to_string(MaxBytes) + " bytes");
        return nullptr;
    }
    const auto text = resources.LoadText(resourceName);
    if (!text) return nullptr;  // the read failure is logged
    std::string error;
    auto layout = Parse(*text, error);
    // Parse only returns its error; it is logged here, where the resource's name is known.
    if (!layout) Log::Error(what + "refused: " + error);
    return layout;
}

}  // namespace Engine::DocUi
