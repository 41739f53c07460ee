/*
 * Draws one picture by running the passes over a shared image in a fixed order, where later passes
 * paint over earlier ones. Size, font files and resource root are set first, because the passes
 * rely on them.
 */
#include "engine/render/ScreenRenderer.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/CameraProjection.h"
#include "engine/ui/EventSystem.h"

namespace Engine::Render {

namespace {
int ToPixels(float value) {
    // Written as a negated comparison so that NaN fails it too.
    if (!(value >= 0.0f) || value > 1e6f) return 0;  // refused below, never cast from NaN
    return static_cast<int>(std::lround(value));
}
}  // namespace

std::pair<int, int> ScreenRenderer::PictureSize() const {
    // Both sides must be set; a width without a height falls through to the screen sizes.
    if (settings_.width > 0 && settings_.height > 0) return {settings_.width, settings_.height};
    World& w = world();
    if (const auto* events = w.FindSystem<EventSystem>()) {
        return {ToPixels(events->screenSize().x), ToPixels(events->screenSize().y)};
    }
    if (const auto* cameras = w.FindSystem<CameraSystem>()) return {cameras->screenWidth(), cameras->screenHeight()};
    return {w.device().ScreenWidth(), w.device().ScreenHeight()};
}

const FrameImage& ScreenRenderer::Render() {
    const auto [width, height] = PictureSize();
    image_.Resize(width, height);
    World& w = world();
    // Applied for every picture, so settings changed between two calls take effect.
    fonts_.SetFiles(settings_.fontFile, settings_.boldFontFile);
    textures_.SetRoot(w.paths().DataPath() / "resources");
    image_.Clear(settings_.background);

    std::optional<CameraProjection> camera;
    if (const Camera* main = Camera::main(w)) {
        camera = CameraProjection::Of(*main, width, height);
        // Without a projection the world pass is skipped, but the interface is still drawn, with a
        // null camera.
        if (!camera) Log::Warning("Render: the main camera's place or lens is not finite; the world is not drawn");
    }
    if (camera) worldPass_.Draw(w, *camera, image_, textures_);
    interfacePass_.SetMinWorldTextPixels(settings_.minWorldTextPixels);
    interfacePass_.Draw(w, camera ? &*camera : nullptr, image_, textures_, fonts_);
    documentPass_.Draw(w, image_);
    guiPass_.Draw(w, image_, fonts_);
    return image_;
}

}  // namespace Engine::Render
