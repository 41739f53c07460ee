#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class World;

// What the player can see on the interface, as text, and pressing it by id.
// Ids are hierarchy paths of names from the canvas ("HUD/Shop/Buy"); the
// second and later siblings of one name get "#2", "#3"... so ids stay the same
// while the screen does. Listed: active canvases in drawing order, then in
// each, in drawing order, the texts, images and controls that are active,
// not faded out by a canvas group and (overlay canvases) on the screen.
// The shown documents follow the canvases (DocUi::DocumentDump); Press takes
// their ids too.
class ScreenDump {
public:
    enum class Kind : std::uint8_t { Canvas, Text, Image, Button, Toggle, Slider, RawImage };

    struct Item {
        Kind kind = Kind::Canvas;
        std::string id;
        // Text of a label, a button's first label, a canvas's sorting order, a raw image's texture size ("512x512").
        std::string text;
        std::string sprite;
        bool interactable = false;
        bool isOn = false;
        float value = 0.0f;
        GameObject* object = nullptr;
    };

    static std::vector<Item> List(World& world);
    // The same for the root canvases only where an id beginning with one of
    // the prefixes can be listed.
    static std::vector<Item> List(World& world, std::initializer_list<std::string_view> canvasPrefixes);
    // One line per item, canvases flush left and their elements indented.
    // Then the last GUI pass: boxes and buttons with their screen rectangles
    // (pixels from the bottom-left corner), labels with their text.
    static std::string Text(World& world);
    static std::string GuiText(World& world);

    static std::string IdOf(const GameObject& object);
    // The listed object with this id, or null. Walks only the elements on the
    // id's path, so it costs what the listing of that path costs.
    static GameObject* Find(World& world, std::string_view id);
    // Taps the centre of the element through the input (press now, release a
    // frame later), as a player would; refused (false, logged) when the id is
    // not on screen or something else would take the tap there.
    static bool Press(World& world, std::string_view id);

    static const char* KindName(Kind kind);
};

}  // namespace Engine
