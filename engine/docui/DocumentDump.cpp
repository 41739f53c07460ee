/*
 * Flattens the shown UI documents into a list of items with an id, text, state and screen
 * rectangle, which can be printed, searched or tapped by id. List does the work: it runs the
 * layout pass, then walks each document's element tree depth first. The walk keeps one shared id
 * string as a path, appending a segment on the way down and cutting it back on the way up. Text,
 * Lists and Press each take a fresh list, so they see the tree as it is at the call.
 */
#include "engine/docui/DocumentDump.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/docui/Button.h"
#include "engine/docui/DocumentInput.h"
#include "engine/docui/DocumentLayoutPass.h"
#include "engine/docui/Documents.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/ListView.h"
#include "engine/docui/ScrollView.h"
#include "engine/docui/Slider.h"
#include "engine/docui/TextField.h"
#include "engine/docui/Toggle.h"
#include "engine/docui/UiDocument.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/EventSystem.h"

namespace Engine::DocUi {

namespace {

// Builds the listing of one document; the lists it keeps are reused frame to frame.
struct DocumentDumpWalk {
    std::vector<DocumentDump::Item>& out;
    // Entries of out below this index belong to the current listing; those from it on are left
    // from an earlier one until Next reuses them or List cuts them off.
    std::size_t used;
    UiDocument* document;
    float scale;
    float screenHeight;
    // The path of the element being walked. Walk must leave it as it found it, or the ids of later
    // siblings would carry this element's segments.
    std::string& id;

    // Hands out the next entry, reusing old ones so their strings keep their capacity. Kind, id,
    // element and screen still hold the earlier use's values until the caller sets them. Growing
    // out can move the entries, so a reference from one call must not be used after the next.
    DocumentDump::Item& Next() {
        if (used == out.size()) out.emplace_back();
        DocumentDump::Item& item = out[used++];
        item.text.clear();
        item.state.clear();
        item.takesInput = item.interactable = false;
        item.inView = true;
        item.choice = -1;
        item.document = document;
        return item;
    }

    Rect ToScreen(const Rect& panel) const {
        // Panel y grows downwards and screen y upwards, so the panel's bottom edge becomes the
        // screen rectangle's y. With scale 2 and screen height 1920, a panel rectangle at (10, 20)
        // sized 100 x 30 has yMax 50 and becomes (20, 1820) sized 200 x 60.
        return Rect(panel.x * scale, screenHeight - panel.yMax() * scale, panel.width * scale, panel.height * scale);
    }

    // The id segment an element adds: its name, else its text or title; empty for anonymous ones.
    static std::string_view Segment(const VisualElement& e) {
        // A foldout's or scroll view's content is part of its owner.
        if (const VisualElement* up = e.parent(); up != nullptr && up != &e && &up->contentContainer() == &e) return {};
        // A name wins over the visible text, so the id of a named element does not change when its
        // text does.
        if (!e.name.empty()) return e.name;
        if (const auto* label = ElementAs<Label>(&e)) return label->text;
        if (const auto* button = ElementAs<Button>(&e)) return button->text;
        if (const auto* foldout = ElementAs<Foldout>(&e)) return foldout->text();
        if (const auto* toggle = ElementAs<Toggle>(&e)) return toggle->label;
        if (const auto* slider = ElementAs<Slider>(&e)) return slider->labelElement().text;
        if (const auto* field = ElementAs<TextField>(&e)) return field->label;
        if (const auto* dropdown = ElementAs<DropdownField>(&e)) return dropdown->label;
        return {};
    }

    // The n-th (1-based) among the earlier siblings-in-id with the same segment.
    static int Ordinal(const VisualElement& idParent, const VisualElement& element, std::string_view segment, bool& found) {
        // Counts matches before the element and returns that count plus one, whether or not the
        // element was found; found tells the two cases apart. Siblings are counted even when they
        // are not laid out or not displayed, so hiding one that way does not renumber the others.
        int seen = 0;
        for (const auto& child : idParent.HierarchyChildren()) {
            if (child.get() == &element) {
                found = true;
                return seen + 1;
            }
            if (!idParent.ShowsChild(*child)) continue;
            const std::string_view s = Segment(*child);
            if (s.empty()) {
                // Anonymous containers add nothing: their children are siblings in the id.
                const int inner = Ordinal(*child, element, segment, found);
                if (found) return seen + inner;
                // A search that did not find the element still returned its matches plus one, so
                // one is taken off. With an "OK" button followed by an anonymous box holding two
                // more, the last gets seen 1 + inner 2 = 3, hence "#3".
                seen += inner - 1;
            } else if (s == segment) {
                ++seen;
            }
        }
        return seen + 1;
    }

    void Fill(DocumentDump::Item& item, DocumentDump::Kind kind, const VisualElement& e) {
        item.kind = kind;
        item.id = id;
        item.element = const_cast<VisualElement*>(&e);
        item.screen = ToScreen(e.layout());
        item.inView = e.InView();
        item.interactable = e.enabledInHierarchy();
    }

    // Lists the element, then its children. The idParent is the nearest ancestor that added a
    // segment, which is where Ordinal starts counting; ownSegment is false for the root, whose
    // place in the id is taken by the document's object name.
    void Walk(VisualElement& e, const VisualElement& idParent, bool ownSegment) {
        const std::size_t mark = id.size();
        const std::string_view segment = ownSegment ? Segment(e) : std::string_view();
        if (!segment.empty()) {
            bool found = false;
            const int n = Ordinal(idParent, e, segment, found);
            id += '/';
            id += segment;
            // The first of several equal segments stays bare and the second becomes "OK#2", so a
            // segment that occurs once carries no number.
            if (n > 1) {
                id += '#';
                id += std::to_string(n);
            }
        }
        const VisualElement& nextParent = segment.empty() ? idParent : e;
        // An element that is not visible gets no item, but its segment stays in the path and its
        // children are still walked.
        if (e.visibleInHierarchy()) ListElement(e);
        auto* list = ElementAs<ListView>(&e);
        for (const auto& childPtr : e.HierarchyChildren()) {
            VisualElement& child = *childPtr;
            if (!e.ShowsChild(child) || !child.laidOut() || child.resolvedStyle().display == Display::None) continue;
            // A list's rows are identified by IndexOfRow and not by their position among the
            // children. The row becomes the idParent of its content, so numbering starts afresh in
            // each row and gives ids such as "/row 3/Buy".
            if (list != nullptr) {
                const std::size_t rowMark = id.size();
                id += "/row ";
                id += std::to_string(list->IndexOfRow(child));
                if (child.visibleInHierarchy()) {
                    DocumentDump::Item& item = Next();
                    Fill(item, DocumentDump::Kind::Row, child);
                    if (const auto* label = ElementAs<Label>(&child)) DocumentDump::AppendEscaped(item.text, label->text);
                }
                for (const auto& inner : child.HierarchyChildren())
                    if (child.ShowsChild(*inner) && inner->laidOut()) Walk(*inner, child, true);
                id.resize(rowMark);
                continue;
            }
            // A foldout's header and a slider's label are part of their control.
            const bool partOfControl = (ElementAs<Foldout>(&e) != nullptr && &child == &static_cast<Foldout&>(e).header()) ||
                                       (ElementAs<Slider>(&e) != nullptr && &child == &static_cast<Slider&>(e).labelElement());
            // The control's own item already carries this text, so the part gets no item or
            // segment. Its children are walked as if they sat directly in the control.
            if (partOfControl) {
                for (const auto& inner : child.HierarchyChildren())
                    if (child.ShowsChild(*inner) && inner->laidOut()) Walk(*inner, nextParent, true);
                continue;
            }
            Walk(child, nextParent, true);
        }
        id.resize(mark);
    }

    void ListElement(VisualElement& e) {
        using K = DocumentDump::Kind;
        if (auto* foldout = ElementAs<Foldout>(&e)) {
            auto& item = Next();
            Fill(item, K::Foldout, e);
            // Replaces the rectangle Fill took from the whole foldout: Press taps the centre,
            // which on an open foldout could fall on its content instead of the header.
            item.screen = ToScreen(foldout->header().layout());
            item.takesInput = true;
            DocumentDump::AppendEscaped(item.text, foldout->text());
            item.state = foldout->value() ? "open" : "closed";
        } else if (auto* button = ElementAs<Button>(&e)) {
            auto& item = Next();
            Fill(item, K::Button, e);
            item.takesInput = true;
            DocumentDump::AppendEscaped(item.text, button->text);
        } else if (auto* toggle = ElementAs<Toggle>(&e)) {
            auto& item = Next();
            Fill(item, K::Toggle, e);
            item.takesInput = true;
            DocumentDump::AppendEscaped(item.text, toggle->label);
            item.state = toggle->value() ? "on" : "off";
        } else if (auto* slider = ElementAs<Slider>(&e)) {
            auto& item = Next();
            Fill(item, K::Slider, e);
            item.takesInput = true;
            DocumentDump::AppendEscaped(item.text, slider->labelElement().text);
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "value %g [%g, %g]", static_cast<double>(slider->value()),
                          static_cast<double>(slider->lowValue()), static_cast<double>(slider->highValue()));
            item.state = buffer;
        } else if (auto* field = ElementAs<TextField>(&e)) {
            auto& item = Next();
            Fill(item, K::TextField, e);
            item.takesInput = true;
            DocumentDump::AppendEscaped(item.text, field->label);
            item.state = "text \"";
            DocumentDump::AppendEscaped(item.state, field->value());
            item.state += '"';
        } else if (auto* dropdown = ElementAs<DropdownField>(&e)) {
            auto& item = Next();
            Fill(item, K::Dropdown, e);
            item.takesInput = true;
            DocumentDump::AppendEscaped(item.text, dropdown->label);
            item.state = "value \"";
            DocumentDump::AppendEscaped(item.state, dropdown->value());
            // Both quoted states go through AppendEscaped, so a line break in a value cannot split
            // the item's line in Text.
            item.state += '"';
        } else if (auto* label = ElementAs<Label>(&e); label != nullptr && !label->text.empty()) {
            auto& item = Next();
            Fill(item, K::Label, e);
            DocumentDump::AppendEscaped(item.text, label->text);
        }
    }
};

}  // namespace

const char* DocumentDump::KindName(Kind kind) {
    switch (kind) {
        case Kind::Document: return "document";
        case Kind::Label: return "label";
        case Kind::Button: return "button";
        case Kind::Toggle: return "toggle";
        case Kind::Slider: return "slider";
        case Kind::Foldout: return "foldout";
        case Kind::TextField: return "textfield";
        case Kind::Dropdown: return "dropdown";
        case Kind::Choice: return "choice";
        case Kind::Row: return "row";
    }
    return "element";
}

// Keeps an item on one line: a line break becomes a backslash and n, a tab becomes \x09. Bytes
// from 0x80 up are copied as they are, which keeps UTF-8 text readable.
void DocumentDump::AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(byte));
            out += buffer;
        } else {
            out += c;
        }
    }
}

void DocumentDump::List(World& world, std::vector<Item>& out) {
    // FindSystem, unlike GetSystem, does not create the system, so listing a world without
    // documents leaves it without them.
    auto* documents = world.FindSystem<Documents>();
    if (documents == nullptr) {
        out.clear();
        return;
    }
    // Has to come before the walk, which skips elements that are not laid out and copies the
    // rectangles of the others.
    world.GetSystem<DocumentLayoutPass>().Run();
    const std::vector<UiDocument*>& shown = documents->ShownDocuments();
    const float screenHeight = world.GetSystem<EventSystem>().screenSize().y;
    DocumentDumpWalk walk{out, 0, nullptr, 1.0f, screenHeight, documents->listingIdBuffer()};
    DocumentInput* input = world.FindSystem<DocumentInput>();
    for (UiDocument* document : shown) {
        const auto& root = document->rootVisualElement();
        if (!root) continue;
        walk.document = document;
        walk.scale = document->scale();
        Item& head = walk.Next();
        head.kind = Kind::Document;
        head.id = document->gameObject().name();
        head.text = TextFormat::RoundTrip(document->sortingOrder());
        head.element = root.get();
        // Restarts the path for this document. It is copied from head before the walk, because
        // Walk calls Next and that may move the entries head refers to.
        walk.id = head.id;
        walk.Walk(*root, *root, false);
        // The open dropdown's choices are listed after the whole tree of the document that
        // contains it. They keep inView true from Next, so Press uses their rectangle without
        // scrolling.
        DropdownField* open = input != nullptr ? input->openDropdown() : nullptr;
        if (open != nullptr && root->Contains(*open)) {
            for (int i = 0; i < static_cast<int>(open->choices().size()); ++i) {
                Item& item = walk.Next();
                item.kind = Kind::Choice;
                item.element = open;
                item.choice = i;
                item.takesInput = item.interactable = true;
                AppendEscaped(item.text, open->choices()[static_cast<std::size_t>(i)]);
                item.id.clear();
                // Finds the dropdown's own item to build on its id, giving for instance
                // "menu/Quality/High". The bound leaves out the entry being filled, which is the
                // last one in use.
                for (std::size_t k = 0; k < walk.used - 1; ++k)
                    if (out[k].element == open && out[k].kind == Kind::Dropdown) item.id = out[k].id;
                item.id += "/" + item.text;
                item.screen = walk.ToScreen(input->ChoiceRect(*open, i));
            }
        }
    }
    // Cuts off entries left from a longer earlier listing, which would otherwise appear as
    // elements still on screen.
    out.resize(walk.used);
}

// Writes a heading line per document and an indented line per item, such as: slider hud/Volume
// "Volume" value 0.5 [0, 1] interactable at 20.0 1820.0 200.0 60.0.
std::string DocumentDump::Text(World& world) {
    std::vector<Item> items;
    List(world, items);
    std::string out;
    for (const Item& item : items) {
        if (item.kind == Kind::Document) {
            out += "document " + item.id + " order " + item.text + "\n";
            continue;
        }
        out += "  ";
        out += KindName(item.kind);
        out += ' ';
        out += item.id;
        if (!item.text.empty()) out += " \"" + item.text + "\"";
        if (!item.state.empty()) out += " " + item.state;
        if (item.takesInput) out += item.interactable ? " interactable" : " disabled";
        char rect[96];
        std::snprintf(rect, sizeof rect, " at %.1f %.1f %.1f %.1f", static_cast<double>(item.screen.x),
                      static_cast<double>(item.screen.y), static_cast<double>(item.screen.width),
                      static_cast<double>(item.screen.height));
        out += rect;
        if (!item.inView) out += " out of view";
        out += '\n';
    }
    return out;
}

// Disabled and out-of-view items count as listed, so a true result does not mean that Press will
// succeed.
bool DocumentDump::Lists(World& world, std::string_view id) {
    std::vector<Item> items;
    List(world, items);
    for (const Item& item : items)
        if (item.id == id && item.kind != Kind::Document) return true;
    return false;
}

bool DocumentDump::Press(World& world, std::string_view id) {
    std::vector<Item> items;
    List(world, items);
    const Item* found = nullptr;
    // The last match wins. Ids can repeat, since an element without a segment, such as a button
    // with neither name nor text, is listed under the id of its parent.
    for (const Item& item : items)
        if (item.id == id && item.kind != Kind::Document) found = &item;
    if (found == nullptr) {
        Log::Warning("DocumentDump: nothing on screen with id " + std::string(id));
        return false;
    }
    // Tests interactable and not takesInput, so enabled labels and rows can be tapped as well.
    if (!found->interactable) {
        Log::Warning("DocumentDump: " + std::string(id) + " is disabled");
        return false;
    }
    VisualElement* element = found->element;
    UiDocument* document = found->document;
    const int choice = found->choice;
    Rect screen = found->screen;
    if (!found->inView) {
        // Brought into view first, as a tester would scroll to it.
        for (VisualElement* up = element->parent(); up != nullptr; up = up->parent())
            if (auto* scroll = ElementAs<ScrollView>(up)) scroll->ScrollTo(*element);
        // Scrolling changes where the element lies, so layout runs again before its rectangle is
        // read and converted the way ToScreen does.
        world.GetSystem<DocumentLayoutPass>().Run();
        const float scale = document->scale();
        const Rect& panel = element->layout();
        screen = Rect(panel.x * scale, world.GetSystem<EventSystem>().screenSize().y - panel.yMax() * scale,
                      panel.width * scale, panel.height * scale);
    }
    auto& input = world.GetSystem<DocumentInput>();
    const Vector2 centre = screen.center();
    // A choice's item points to the dropdown that owns it, so comparing the hit with that element
    // would not tell whether the choice is reached.
    if (choice < 0) {
        const DocumentInput::Hit hit = input.ElementAt(centre);
        // Climbs from the element hit until it meets the target or something inside it. An icon
        // within the button passes at once; a panel lying over the button climbs past the root to
        // null, as does hitting nothing, and the tap is refused.
        VisualElement* reached = hit.element;
        while (reached != nullptr && reached != element && !element->Contains(*reached)) reached = reached->parent();
        if (reached == nullptr) {
            Log::Warning("DocumentDump: a tap on " + std::string(id) + " would reach something else");
            return false;
        }
    }
    // The tap is only injected here and becomes current in a frame's Input phase, so true does not
    // mean that a handler has run. Step the world before checking the effect.
    world.GetSystem<Input>().InjectTap(centre);
    return true;
}

}  // namespace Engine::DocUi
