#pragma once
#include "engine/math/Rect.h"
#include "engine/render/Quad.h"
#include "engine/render/Rasterizer.h"

namespace Engine::Render {

class FrameImage;
class TextLayout;
struct GlyphBitmap;

// Blends glyph coverage into the picture: one glyph on a quad, or a laid-out
// text upright in a screen box (pixels from the bottom left).
class GlyphPainter {
public:
    static void PaintGlyph(FrameImage& frame, const Quad& quad, const Rect& clip, const GlyphBitmap& bitmap, Rgba8 rgba);
    static void PaintLaidOut(FrameImage& frame, const TextLayout& layout, const Rect& box, const Rect& clip);
};

}  // namespace Engine::Render
