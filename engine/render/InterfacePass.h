#pragma once
// The interface over the world: every active root canvas in sorting order
// (nested canvases that override the sorting move with their own order),
// each element in hierarchy order. Overlay canvases map canvas units to
// screen pixels; world-space canvases are seen through the camera. Canvas
// groups multiply their alpha down the tree, masks and scroll views clip
// their children to their rectangles, and inactive or faded-out subtrees are
// not drawn. Elements whose place is not finite are skipped with a log line.
#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace Engine {
class Canvas;
class GameObject;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class Text;
class World;
}  // namespace Engine

namespace Engine::Render {

class CameraProjection;
class FontLibrary;
class FrameImage;
class TextureLibrary;
struct Quad;

class InterfacePass {
public:
    void Draw(World& world, const CameraProjection* camera, FrameImage& image, TextureLibrary& textures,
              FontLibrary& fonts);
    // The least letter size of world-space texts in screen pixels (see RenderSettings).
    void SetMinWorldTextPixels(float pixels) { minWorldTextPixels_ = pixels; }

private:
    // Local (x, y) of an element to screen pixels.
    struct Affine {
        Vector2 origin, ex, ey;
        Vector2 Map(float x, float y) const { return origin + ex * x + ey * y; }
    };
    struct Command {
        const Graphic* graphic = nullptr;
        float alpha = 1.0f;
        Rect clip;
        Affine map;
        int sortingOrder = 0;
        // Overlay canvases draw after everything the camera sees, world canvases among it.
        bool overlay = false;
    };
    struct Walker;

    void DrawImage(const Image& image, const Command& command, FrameImage& frame, TextureLibrary& textures);
    void DrawText(const Text& text, const Command& command, FrameImage& frame, FontLibrary& fonts);
    static void DrawRawImage(const RawImage& image, const Command& command, FrameImage& frame);
    static void FillPlain(const Quad& quad, const Rect& clip, Color color, FrameImage& frame);

    float minWorldTextPixels_ = 0.0f;
    float minWorldTextPicturePixels_ = 0.0f;  // the same in this picture's pixels
    std::vector<Command> commands_;
    std::vector<RichChar> chars_;
    TextLayout layout_;
};

}  // namespace Engine::Render
