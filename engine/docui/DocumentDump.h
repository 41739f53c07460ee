#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace Engine {
class World;
}

namespace Engine::DocUi {

class UiDocument;
class VisualElement;

// What the shown documents show, as text, and pressing it by id. Documents
// come by sorting order ("document NAME order N"), then every displayed
// element that shows text or takes input, with its screen rectangle (pixels
// from the bottom left, as taps take them). Ids: the document's object name,
// then each named or titled element on the way (its name, else its text or
// title; anonymous containers add nothing; repeated siblings "#2", "#3"),
// list rows by index ("row 17").
class DocumentDump {
public:
    enum class Kind : std::uint8_t { Document, Label, Button, Toggle, Slider, Foldout, TextField, Dropdown, Choice, Row };

    struct Item {
        Kind kind = Kind::Document;
        std::string id;
        std::string text;
        // A toggle's or foldout's state, a slider's value and bounds, a field's text, a drop-down's value.
        std::string state;
        bool takesInput = false;
        bool interactable = false;
        bool inView = true;
        Rect screen;
        UiDocument* document = nullptr;
        VisualElement* element = nullptr;
        int choice = -1;
    };

    // Into a caller's list, reusing its items' memory.
    static void List(World& world, std::vector<Item>& out);
    static std::string Text(World& world);
    // One line: line breaks as "\n", other control characters as "\xNN".
    static void AppendEscaped(std::string& out, std::string_view text);

    // Scrolls the element into view, then taps its centre through the input
    // (press now, release a frame later); false (logged) when the id is not
    // listed, disabled, or something else would take the tap.
    static bool Press(World& world, std::string_view id);
    static bool Lists(World& world, std::string_view id);

    static const char* KindName(Kind kind);
};

}  // namespace Engine::DocUi
