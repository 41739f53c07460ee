/*
 * Draws a frame in three stages that share per-pixel buffers the size of the image. Boxes come
 * first and write colour, depth and the id of the item that owns each pixel. Particle dots then
 * test against that depth, and outlines are traced last from the ids. An id is a position in
 * items_ plus one, and each item holds the index of its outline area, so a pixel can be led back
 * to the outline it belongs to. All of this is rebuilt on each Draw, while the buffers keep their
 * storage between frames.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Outline.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/log/Log.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/FrameImage.h"
#include "engine/render/NameColor.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TextureLibrary.h"

namespace Engine::Render {

namespace {

constexpr int kMaxOutlineWidth = 32;
constexpr int kMaxDots = 1000;
constexpr float kDotRadius = 3.0f;        // pixels
constexpr float kParticleSpread = 0.5f;   // world units around the system, before its scale

bool FiniteInWorld(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A fixed light from above and in front, so a box's faces read apart.
float Shade(int axis, bool positive) {
    if (axis == 1) return positive ? 1.0f : 0.55f;
    return axis == 2 ? 0.85f : 0.7f;
}

constexpr std::string_view kWorldPassDissolve = "_DissolveAmount";

// The material's colour wins when it has one; otherwise the object's name picks the colour, so
// objects without a material can still be told apart.
Color ColorOf(const Renderer& renderer, const Material* material) {
    if (material != nullptr && material->HasProperty(Material::kMainColor)) return material->color();
    return NameColor::Of(renderer.gameObject().name());
}

}  // namespace

void WorldPass::Draw(World& world, const CameraProjection& camera, FrameImage& image, TextureLibrary& textures) {
    const std::size_t pixels = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    // Infinite depth lets the first surface at a pixel pass the depth test, and id 0 marks pixels
    // that no box has covered.
    depth_.assign(pixels, std::numeric_limits<float>::infinity());
    ids_.assign(pixels, 0);
    items_.clear();
    outlines_.clear();

    for (Renderer* renderer : world.FindObjectsOfType<Renderer>()) {
        if (!renderer->enabled()) continue;
        GameObject& object = renderer->gameObject();
        if (object.GetComponent<ParticleSystem>() != nullptr) continue;  // drawn as its particles
        const Bounds bounds = renderer->bounds();
        // Checked before projection because NaN or infinite corners would spoil the pixel and
        // depth arithmetic in DrawBox.
        if (!FiniteInWorld(bounds.center) || !FiniteInWorld(bounds.extents)) {
            Log::Warning("Render: skipped '" + object.name() + "': its bounds are not finite");
            continue;
        }
        const Material* material = renderer->sharedMaterial();
        // A dissolving piece fades out; a fully dissolved one is not drawn.
        const float dissolved = renderer->DrawnFloat(kWorldPassDissolve);
        if (dissolved >= 1.0f) continue;
        Item item;
        item.color = ColorOf(*renderer, material);
        // Scales the existing alpha: a colour with alpha 0.8 that is 0.25 dissolved is drawn with
        // alpha 0.6.
        if (dissolved > 0.0f) item.color.a *= 1.0f - dissolved;
        if (material != nullptr) item.texture = textures.Find(material->mainTexture());
        if (const auto* outline = object.GetComponentInParent<Outline>(); outline != nullptr && outline->isActiveAndEnabled()) {
            // Renderers that find the same Outline share one area, so they are traced as a single
            // silhouette with no line where they meet.
            auto it = std::find_if(outlines_.begin(), outlines_.end(),
                                   [&](const OutlineArea& a) { return a.outline == outline; });
            if (it == outlines_.end()) {
                // The area starts inverted, with its minimum past the image and its maximum at -1.
                // The first pixel drawn then sets both ends, and an area that gets no pixels stays
                // recognisably empty.
                outlines_.push_back({outline, image.width(), image.height(), -1, -1});
                it = outlines_.end() - 1;
            }
            item.outline = static_cast<int>(it - outlines_.begin());
        }
        // The item must be in the list before DrawBox runs, since its id is the new size of the
        // list and DrawBox looks the item up by it.
        items_.push_back(item);
        DrawBox(*renderer, static_cast<std::uint32_t>(items_.size()), camera, image);
    }
    // Particles need the finished depth of the boxes, and outlines need the finished ids. Dots
    // write no ids, so one in front of an object does not cut into its silhouette.
    DrawParticles(world, camera, image);
    for (std::size_t i = 0; i < outlines_.size(); ++i) DrawOutline(outlines_[i], static_cast<int>(i), image);
}

void WorldPass::DrawBox(const Renderer& renderer, std::uint32_t id, const CameraProjection& camera, FrameImage& image) {
    const Item item = items_[id - 1];
    const Bounds bounds = renderer.bounds();
    const Vector3 low = bounds.min(), high = bounds.max();
    const Vector3 forward = camera.forward();
    const Rect clip = camera.viewport();
    const float near = camera.nearClip();
    const int width = image.width();
    for (int axis = 0; axis < 3; ++axis) {
        for (bool positive : {false, true}) {
            Vector3 normal;
            (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = positive ? 1.0f : -1.0f;
            // Opposite faces give opposite signs, so at most one face per axis passes, and three
            // per box. The negated test also rejects a NaN result.
            if (!(Vector3::Dot(normal, forward) < 0.0f)) continue;  // faces away or edge on
            // Face corners: along the next axis (s) and the one after (t).
            const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            auto corner = [&](bool s, bool t) {
                // Starting from the high or low corner fixes the coordinate along the face's own
                // axis; the other two are then overwritten according to s and t.
                Vector3 p = positive ? high : low;
                float* c = &p.x;
                c[a1] = s ? (&high.x)[a1] : (&low.x)[a1];
                c[a2] = t ? (&high.x)[a2] : (&low.x)[a2];
                return camera.WorldToScreen(p);
            };
            // A face seen from the front keeps the texture upright: s right, t up as the camera sees it.
            Vector3 p00 = corner(false, false), p10 = corner(true, false), p01 = corner(false, true);
            // Three projected corners describe the face as an origin and two edge vectors. Their z
            // values give a depth that varies linearly over the same s and t.
            Quad quad{Vector2(p00), Vector2(p10 - p00), Vector2(p01 - p00)};
            float d0 = p00.z, du = p10.z - p00.z, dv = p01.z - p00.z;
            const float det = quad.u.x * quad.v.y - quad.u.y * quad.v.x;
            if (det < 0.0f) {  // seen from behind its s axis: run s the other way
                // Moving the origin to the far end of s and negating the edge covers the same
                // pixels but mirrors the texture. Depth has to follow: d0 = 10 and du = 4 become
                // 14 and -4, so s = 1 now gives the 10 that s = 0 gave before.
                quad.origin = quad.origin + quad.u;
                quad.u = quad.u * -1.0f;
                d0 += du;
                du = -du;
            }
            const float shade = Shade(axis, positive);
            const Color lit{item.color.r * shade, item.color.g * shade, item.color.b * shade, item.color.a};
            const Rgba8 flat = Rasterizer::ToRgba8(lit);
            OutlineArea* area = item.outline >= 0 ? &outlines_[static_cast<std::size_t>(item.outline)] : nullptr;
            Rasterizer::ForEachPixel(width, image.height(), quad, clip, [&](int x, int row, float s, float t) {
                const float z = d0 + s * du + t * dv;
                const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x);
                // Equal depth passes, so where two surfaces coincide the one drawn later is on
                // top.
                if (z < near || z > depth_[at]) return;
                // Depth and id are written whatever the colour's alpha, so a faded box still hides
                // farther boxes drawn after it.
                depth_[at] = z;
                ids_[at] = id;
                std::uint8_t* dst = image.Row(row) + static_cast<std::size_t>(x) * 3;
                Rasterizer::Blend(dst, item.texture != nullptr ? Rasterizer::Sample(*item.texture, s, t, flat) : flat);
                if (area != nullptr) {
                    // The area grows with each pixel drawn but does not shrink when a nearer box
                    // later covers some of them. It is therefore only an outer limit, and
                    // DrawOutline checks the ids inside it.
                    area->minColumn = std::min(area->minColumn, x);
                    area->maxColumn = std::max(area->maxColumn, x);
                    area->minRow = std::min(area->minRow, row);
                    area->maxRow = std::max(area->maxRow, row);
                }
            });
        }
    }
}

void WorldPass::DrawParticles(World& world, const CameraProjection& camera, FrameImage& image) {
    const Vector3 right = camera.right(), up = camera.up();
    for (ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
        // The cap bounds the drawing work per system; the spiral below is spaced for the capped
        // count, so it still fills the whole disc.
        const int count = std::min(system->particleCount(), kMaxDots);
        if (!system->enabled() || count <= 0) continue;
        const GameObject& object = system->gameObject();
        const Vector3 centre = system->transform().position();
        const Vector3 scale = system->transform().lossyScale();
        if (!FiniteInWorld(centre) || !FiniteInWorld(scale)) {
            Log::Warning("Render: skipped the particles of '" + object.name() + "': their place is not finite");
            continue;
        }
        const auto* renderer = object.GetComponent<Renderer>();
        const Rgba8 color = Rasterizer::ToRgba8(renderer != nullptr ? ColorOf(*renderer, renderer->sharedMaterial())
                                                                    : NameColor::Of(object.name()));
        // The larger of the x and y scales sets the radius, with signs ignored: a scale of (2, -3)
        // gives 1.5. The floor keeps a system of zero scale from having zero radius.
        const float spread = kParticleSpread * std::max({std::fabs(scale.x), std::fabs(scale.y), 1e-3f});
        // Positions are not simulated: the live particles sit on a sunflower
        // spiral around the system, the same for the same count.
        for (int i = 0; i < count; ++i) {
            // The square root gives each dot an equal share of the disc's area, so dots do not
            // crowd the centre. With 4 dots and a spread of 0.5 the radii run from about 0.18 to
            // 0.47.
            const float radius = spread * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
            const float angle = static_cast<float>(i) * 2.39996323f;
            // Offsets use the camera's right and up vectors, so the disc faces the view whichever
            // way the camera is turned.
            const Vector3 p = camera.WorldToScreen(centre + (right * std::cos(angle) + up * std::sin(angle)) * radius);
            const Quad dot{{p.x - kDotRadius, p.y - kDotRadius}, {2.0f * kDotRadius, 0.0f}, {0.0f, 2.0f * kDotRadius}};
            const int width = image.width();
            Rasterizer::ForEachPixel(width, image.height(), dot, camera.viewport(), [&](int x, int row, float s, float t) {
                const float dx = s - 0.5f, dy = t - 0.5f;
                // s and t run from 0 to 1 across the square, so this keeps the circle of radius
                // 0.5 inscribed in it.
                if (dx * dx + dy * dy > 0.25f) return;
                const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x);
                // The whole dot uses its centre's depth and is tested without being written, so
                // dots hide behind boxes but blend over one another in drawing order.
                if (p.z < camera.nearClip() || p.z > depth_[at]) return;
                Rasterizer::Blend(image.Row(row) + static_cast<std::size_t>(x) * 3, color);
            });
        }
    }
}

void WorldPass::DrawOutline(const OutlineArea& area, int index, FrameImage& image) {
    if (area.minColumn > area.maxColumn) return;  // nothing of it in sight
    const float requested = area.outline->width();
    // A width that is not finite counts as 0 and draws nothing; otherwise 2.4 rounds to 2 and 50
    // is held to 32.
    const int w = std::clamp(static_cast<int>(std::lround(std::isfinite(requested) ? requested : 0.0f)), 0,
                             kMaxOutlineWidth);
    if (w == 0) return;
    // Work is limited to the covered area plus the outline's width, cut to the image. Columns 10
    // to 20 with w = 3 give 7 to 23, so bw is 17.
    const int x0 = std::max(0, area.minColumn - w), x1 = std::min(image.width() - 1, area.maxColumn + w);
    const int y0 = std::max(0, area.minRow - w), y1 = std::min(image.height() - 1, area.maxRow + w);
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    const auto at = [bw](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(x); };
    inside_.assign(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
    spread_.assign(inside_.size(), 0);
    for (int y = 0; y < bh; ++y) {
        const std::uint32_t* row = ids_.data() + static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(image.width());
        for (int x = 0; x < bw; ++x) {
            const std::uint32_t id = row[x0 + x];
            inside_[at(x, y)] = id != 0 && items_[id - 1].outline == index;
        }
    }
    // A square spread of w pixels: across the rows, then down the columns.
    for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x) {
            if (!inside_[at(x, y)]) continue;
            for (int k = std::max(0, x - w), e = std::min(bw - 1, x + w); k <= e; ++k) spread_[at(k, y)] = 1;
        }
    }
    std::vector<std::uint8_t>& grown = inside_;  // reused: the inside is read back from the ids below
    grown.assign(spread_.size(), 0);
    for (int x = 0; x < bw; ++x) {
        for (int y = 0; y < bh; ++y) {
            if (!spread_[at(x, y)]) continue;
            for (int k = std::max(0, y - w), e = std::min(bh - 1, y + w); k <= e; ++k) grown[at(x, k)] = 1;
        }
    }
    const Rgba8 color = Rasterizer::ToRgba8(area.outline->color());
    for (int y = 0; y < bh; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(image.width());
        for (int x = 0; x < bw; ++x) {
            if (!grown[at(x, y)]) continue;
            const std::uint32_t id = ids_[rowStart + static_cast<std::size_t>(x0 + x)];
            // Skipping the outline's own pixels leaves just the ring around them. There is no
            // depth test here, so the ring also paints over nearer objects beside the silhouette.
            if (id != 0 && items_[id - 1].outline == index) continue;
            Rasterizer::Blend(image.Row(y0 + y) + static_cast<std::size_t>(x0 + x) * 3, color);
        }
    }
}

}  // namespace Engine::Render
