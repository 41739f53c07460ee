/*
 * Paints glyph coverage as blended pixels. PaintLaidOut fetches each placed glyph's bitmap from
 * its face, puts it on a quad of the bitmap's own size and hands it to PaintGlyph, which can also
 * take a slanted or stretched quad.
 */
#include "engine/render/GlyphPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontFace.h"
#include "engine/render/FrameImage.h"
#include "engine/render/TextLayout.h"

namespace Engine::Render {

void GlyphPainter::PaintGlyph(FrameImage& frame, const Quad& quad, const Rect& clip, const GlyphBitmap& bitmap, Rgba8 rgba) {
    const float bw = static_cast<float>(bitmap.width), bh = static_cast<float>(bitmap.height);
    Rasterizer::ForEachPixel(frame.width(), frame.height(), quad, clip, [&](int x, int row, float s, float t) {
        // The min keeps s at or near 1 on the last column instead of one past it.
        const int gx = std::min(bitmap.width - 1, static_cast<int>(s * bw));
        // t grows upwards while bitmap rows run downwards, hence 1 - t.
        const int gy = std::min(bitmap.height - 1, static_cast<int>((1.0f - t) * bh));
        const unsigned coverage =
            bitmap.coverage[static_cast<std::size_t>(gy) * static_cast<std::size_t>(bitmap.width) + static_cast<std::size_t>(gx)];
        if (coverage == 0) return;
        Rgba8 src = rgba;
        // Scales alpha by coverage with rounding: alpha 200 at coverage 128 gives 25727 / 255,
        // which is 100.
        src[3] = static_cast<std::uint8_t>((rgba[3] * coverage + 127u) / 255u);
        Rasterizer::Blend(frame.Row(row) + static_cast<std::size_t>(x) * 3, src);
    });
}

void GlyphPainter::PaintLaidOut(FrameImage& frame, const TextLayout& layout, const Rect& box, const Rect& clip) {
    for (const PlacedGlyph& g : layout.glyphs()) {
        const GlyphBitmap* bitmap = g.face->Glyph(g.codepoint, g.size);
        if (bitmap == nullptr || bitmap->width == 0 || bitmap->height == 0) continue;
        // A whole-pixel pen makes bitmap pixels fall on picture pixels, so upright text stays
        // sharp.
        const Vector2 pen{std::round(box.xMin() + g.x), std::round(box.yMax() - g.baseline)};
        const float bw = static_cast<float>(bitmap->width), bh = static_cast<float>(bitmap->height);
        // y0 counts down from the baseline and the quad starts at its bottom edge: pen 50, y0 -10
        // and height 12 give a bottom of 48 and a top of 60.
        const Quad quad{{pen.x + static_cast<float>(bitmap->x0), pen.y - static_cast<float>(bitmap->y0) - bh}, {bw, 0.0f}, {0.0f, bh}};
        PaintGlyph(frame, quad, clip, *bitmap, Rasterizer::ToRgba8(g.color));
    }
}

}  // namespace Engine::Render
