#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/PointerEvents.h"

namespace Game {

// Runs a scene event when the pointer goes down on its element.
class UITapEventTriggerer : public Engine::Component, public Engine::IPointerDownHandler {
public:
    Engine::SceneEvent<> OnPointerDownEvent;

    void OnPointerDown(const Engine::PointerEventData&) override { OnPointerDownEvent.Invoke(); }
};

}  // namespace Game
