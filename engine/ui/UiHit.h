#pragma once

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

// The layer interface objects are put on.
inline constexpr int kUiLayer = 5;

// One element under a screen point. Valid until objects change (same frame).
struct UiHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // drawing order: higher draws later, on top
    int layer = 0;
    bool overlay = false;  // its root canvas is a screen overlay
};

}  // namespace Engine
