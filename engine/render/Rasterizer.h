#pragma once
// Visits the pixels of a parallelogram and blends colours into a picture.
// A pixel belongs to a shape when its centre does; no anti-aliasing, no
// threads, so the same shapes always give the same bytes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/media/Texture.h"
#include "engine/render/FrameImage.h"
#include "engine/render/Quad.h"

namespace Engine::Render {

using Rgba8 = std::array<std::uint8_t, 4>;

class Rasterizer {
public:
    // Calls visit(column, row, s, t) for each pixel whose centre lies in the
    // quad and in `clip` (screen pixels, y up), inside a picture of this size.
    template <class Visit>
    static void ForEachPixel(int width, int height, const Quad& quad, const Rect& clip, Visit&& visit);

    // Source over destination, with the source's alpha.
    static void Blend(std::uint8_t* dst, Rgba8 src) {
        const unsigned a = src[3];
        if (a == 0) return;
        if (a == 255) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            return;
        }
        for (int i = 0; i < 3; ++i) dst[i] = static_cast<std::uint8_t>((src[i] * a + dst[i] * (255u - a) + 127u) / 255u);
    }

    // The texel at (s, t) of a texture (t up, nearest texel), times a tint.
    static Rgba8 Sample(const Texture& texture, float s, float t, Rgba8 tint) {
        const int w = texture.Width(), h = texture.Height();
        const int x = std::clamp(static_cast<int>(s * static_cast<float>(w)), 0, w - 1);
        const int y = std::clamp(static_cast<int>((1.0f - t) * static_cast<float>(h)), 0, h - 1);
        const std::uint8_t* p = texture.Pixels().data() +
                                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        Rgba8 out;
        for (std::size_t k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((p[k] * tint[k] + 127u) / 255u);
        return out;
    }

    static Rgba8 ToRgba8(Color color) {
        return {FrameImage::ToByte(color.r), FrameImage::ToByte(color.g), FrameImage::ToByte(color.b),
                FrameImage::ToByte(color.a)};
    }
};

template <class Visit>
void Rasterizer::ForEachPixel(int width, int height, const Quad& q, const Rect& clip, Visit&& visit) {
    if (!q.IsFinite()) return;
    // In double: a huge but finite rectangle must not overflow to infinity.
    const double ux = q.u.x, uy = q.u.y, vx = q.v.x, vy = q.v.y;
    const double det = ux * vy - uy * vx;
    if (!(std::fabs(det) > 1e-12)) return;
    const Vector2 corners[4] = {q.origin, q.origin + q.u, q.origin + q.v, q.origin + q.u + q.v};
    float xMin = corners[0].x, xMax = xMin, yMin = corners[0].y, yMax = yMin;
    for (const Vector2& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    xMin = std::max({xMin, clip.xMin(), 0.0f});
    yMin = std::max({yMin, clip.yMin(), 0.0f});
    xMax = std::min({xMax, clip.xMax(), static_cast<float>(width)});
    yMax = std::min({yMax, clip.yMax(), static_cast<float>(height)});
    if (!(xMin < xMax) || !(yMin < yMax)) return;  // NaN corners end here too
    // Pixel columns whose centre x + 0.5 lies in [xMin, xMax); rows likewise in y.
    const int c0 = static_cast<int>(std::ceil(xMin - 0.5f));
    const int c1 = static_cast<int>(std::ceil(xMax - 0.5f));
    const int y0 = static_cast<int>(std::ceil(yMin - 0.5f));
    const int y1 = static_cast<int>(std::ceil(yMax - 0.5f));
    const double inv = 1.0 / det;
    const double ox = q.origin.x, oy = q.origin.y;
    for (int y = y0; y < y1; ++y) {
        const double py = static_cast<double>(y) + 0.5 - oy;
        const int row = height - 1 - y;
        for (int x = c0; x < c1; ++x) {
            const double px = static_cast<double>(x) + 0.5 - ox;
            const double s = (px * vy - py * vx) * inv;
            const double t = (ux * py - uy * px) * inv;
            if (!(s >= 0.0 && s < 1.0 && t >= 0.0 && t < 1.0)) continue;
            visit(x, row, static_cast<float>(s), static_cast<float>(t));
        }
    }
}

}  // namespace Engine::Render
