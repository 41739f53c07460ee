#pragma once

namespace Engine {

// Implemented by components of objects that react to the pointer in the
// world: OnPress when a press starts over the object's collider, OnTap when
// the press is released over that same collider.
class ITapHandler {
public:
    virtual ~ITapHandler() = default;
    virtual void OnPress() {}
    virtual void OnTap() {}
};

}  // namespace Engine
