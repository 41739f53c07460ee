#pragma once
// A small screen with a black background for pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/render/PngWriter.h"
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

    Camera& MakeMainCamera(Vector3 position, Quaternion rotation = Quaternion::identity(), float size = 5.0f) {
        GameObject& object = world.CreateGameObject("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        object.transform().SetPositionAndRotation(position, rotation);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(size);
        return camera;
    }

    // A box with a material of this colour (none: no material).
    Renderer& MakeBox(const std::string& name, Vector3 at, Vector3 size, std::optional<Color> color = Color::red()) {
        GameObject& object = world.CreateGameObject(name);
        object.transform().SetPosition(at);
        std::vector<std::shared_ptr<Material>> materials;
        if (color) {
            auto material = std::make_shared<Material>(name);
            material->SetColorMain(*color);
            materials.push_back(material);
        }
        Renderer& renderer = object.AddComponent<Renderer>(std::move(materials));
        renderer.SetLocalBounds({}, size);
        return renderer;
    }

    // Packages a 2 x 1 texture, red on the left and blue on the right, as
    // resource `id` in a data folder of the test's own.
    void PackageRedBlueTexture(const std::string& id) {
        Render::FrameImage pixels;
        pixels.Resize(2, 1);
        pixels.Clear(Color::red());
        pixels.Row(0)[3] = 0, pixels.Row(0)[5] = 255;
        const auto data = world.temporaryRoot() / "data";
        ASSERT_TRUE(Render::PngWriter::Write(pixels, data / "resources" / (id + ".png")));
        world.paths().SetDataPath(data);
    }

    const Render::FrameImage& Picture() { return Testing::FramePicture::Take(world); }
    // The pixel at screen point (x, y) of a fresh picture.
    Rgb At(float x, float y) { return Picture().ScreenPixel(x, y); }

    Testing::TestWorld world;
    EventSystem& events = world.GetSystem<EventSystem>();
};

class RenderFixture : public ::testing::Test, public RenderScreen {};

}  // namespace Engine::RenderTest
