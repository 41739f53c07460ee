/*
 * Gives tests a world with a screen of 1000 by 2000 and helpers that put canvases and elements in
 * it. The constructor sets the screen size first, because each canvas is fitted to that size when
 * it is made. Objects belong to the world, and the helpers return references into it, so these
 * must not be used after the fixture is gone.
 */
#pragma once
// Builds small canvases for the interface tests.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UiTest {

class UiFixture {
public:
    UiFixture() { events.SetScreenSize({1000.0f, 2000.0f}); }

    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = world.CreateGameObject(name);
        object.SetLayer(kUiLayer);
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        canvas.FitScreen(events.screenSize());
        return canvas;
    }

    // An element centred at (x, y) of its parent's centre, w x h in size.
    GameObject& MakeElement(const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                            bool withImage = true) {
        GameObject& object = world.CreateGameObject(name, &parent);
        object.SetLayer(kUiLayer);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        if (withImage) object.AddComponent<Image>();
        return object;
    }

    Testing::TestWorld world;
    // Taken from the world, so it must stay declared after it.
    EventSystem& events = world.GetSystem<EventSystem>();
};

}  // namespace Engine::UiTest
