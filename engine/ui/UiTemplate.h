#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/JsonText.h"

namespace Engine {

class GameObject;
class Resources;
class World;

// A packaged interface template: a JSON tree of named objects with their
// rect transforms, images, texts, buttons and sliders, built into an inactive
// object tree. The root is a screen canvas ("canvas": {"sortingOrder": N}).
//
//   {"name": "Root", "canvas": {"sortingOrder": 100}, "children": [
//     {"name": "closeButton", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "position": [-80, -80],
//      "size": [140, 70]}, "image": {"color": [0, 0, 0, 1]}, "button": {"label": "Close", "fontSize": 32}}]}
//
// Node keys: "name", "rect" (anchorMin, anchorMax, pivot, position, size),
// "image" (color, raycastTarget, sprite), "text" (text, fontSize, color),
// "button" (label, fontSize, labelColor: a "Label" child), "slider" (min, max, value), "children".
class UiTemplate {
public:
    // None when the resource is missing or malformed; `error` says why.
    static std::shared_ptr<const UiTemplate> Load(const Resources& resources, std::string_view name,
                                                  std::string* error = nullptr);
    static std::shared_ptr<const UiTemplate> Parse(std::string_view text, std::string* error = nullptr);

    // A new inactive tree; its root takes `name`.
    GameObject& Instantiate(World& world, const std::string& name) const;

private:
    Json::Tree tree_;
};

}  // namespace Engine
