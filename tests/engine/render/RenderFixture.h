#pragma once
// A small screen with a black background for pixel probes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/testing/FramePicture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::RenderTest {

using Rgb = Render::FrameImage::Rgb;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};

class RenderScreen {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    RenderScreen() {
        events.SetScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        world.GetSystem<Render::ScreenRenderer>().settings().background = Color::black();
    }

    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = world.CreateGameObject(name);
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // An element w x h whose centre is `at` from its parent's centre.
    GameObject& MakeElement(const std::string& name, Transform& parent, Vector2 at, Vector2 size) {
        GameObject& object = world.CreateGameObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return object;
    }
    // A red image; screen rectangle (x, y, w, h) on a full-screen overlay canvas.
    Image& MakeImage(const std::string& name, Transform& parent, Vector2 at, Vector2 size, Color color = Color::red()) {
        Image& image = MakeElement(name, parent, at, size).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    const Render::FrameImage& Picture() { return Testing::FramePicture::Take(world); }
    // The pixel at screen point (x, y) of a fresh picture.
    Rgb At(float x, float y) { return Picture().ScreenPixel(x, y); }

    Testing::TestWorld world;
    EventSystem& events = world.GetSystem<EventSystem>();
};

class RenderFixture : public ::testing::Test, public RenderScreen {};

}  // namespace Engine::RenderTest
