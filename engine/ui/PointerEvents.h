#pragma once
#include "engine/math/Vector2.h"

namespace Engine {

// What a pointer handler is told: where the pointer is now and where it went
// down, in screen pixels; the finger id, or -1 for the mouse.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    int pointerId = -1;
};

// Implemented by components that answer the pointer. The event system sends
// each event to the nearest object, from the element hit upwards, that has an
// active handler of that kind.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A click is a release over the same handler the press went down on.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
