/*
 * Draws the canvases by first collecting commands and then painting them. Draw starts a Walker at
 * each active canvas; it goes down the tree, combining opacity, clip and sorting order, and
 * appends a command for each visible graphic. The commands are then sorted, world canvases before
 * overlays, and sent to the image, raw image or text painter. Commands hold plain pointers to
 * graphics, so no object may be destroyed between the walk and the painting. The character list
 * and layout are shared scratch space, refilled for each text.
 */
#include "engine/render/InterfacePass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GlyphPainter.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "engine/ui/Text.h"

namespace Engine::Render {

namespace {

bool FiniteOnCanvas(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool FiniteOnCanvas(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Rectangles that do not meet give an empty result instead of a negative size: x ranges 0 to 10
// and 20 to 30 become 20 to 20. Nested clips can therefore be intersected again without special
// cases.
Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

// The edges may point any way, so all four corners are compared. For a rotated quad the result is
// larger than the quad itself.
Rect BoundsOf(const Quad& q) {
    const Vector2 c[4] = {q.origin, q.origin + q.u, q.origin + q.v, q.origin + q.u + q.v};
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const Vector2& p : c) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Whether (s, t) of the image's rectangle is inside its fill.
bool InFill(const Image& image, float s, float t) {
    const float amount = image.fillAmount();
    if (amount >= 1.0f) return true;
    switch (image.fillMethod()) {
        // Origin 1 fills from the far side: an amount of 0.25 keeps s from 0.75 up, while any
        // other origin keeps s below 0.25. Vertical does the same with t.
        case Image::FillMethod::Horizontal: return image.fillOrigin() == 1 ? s >= 1.0f - amount : s < amount;
        case Image::FillMethod::Vertical: return image.fillOrigin() == 1 ? t >= 1.0f - amount : t < amount;
        case Image::FillMethod::Radial360: {
            // Degrees from the origin's direction (bottom, right, top, left), turning the fill's way.
            static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            // The mask keeps the index inside the table whatever the origin holds; 5, for example,
            // uses entry 1.
            const float start = kOriginAngle[static_cast<unsigned>(image.fillOrigin()) & 3u];
            // Measured in the rectangle's own 0 to 1 coordinates, so on a wide image the 45 degree
            // ray still runs to the corner.
            const float angle = std::atan2(t - 0.5f, s - 0.5f) * Mathf::Rad2Deg;
            // How far the point lies past the start, in the turning direction. With origin 0,
            // clockwise and an amount of 0.25, the lower left corner is at -135 degrees, so it has
            // turned -90 + 135 = 45, which is below 90 and filled.
            float turned = image.fillClockwise() ? start - angle : angle - start;
            turned = std::fmod(turned, 360.0f);
            // fmod keeps the sign of its input, so negative turns are moved into 0 to 360 before
            // the comparison.
            if (turned < 0.0f) turned += 360.0f;
            return turned < amount * 360.0f;
        }
    }
    return true;
}

}  // namespace

// One canvas tree into commands.
struct InterfacePass::Walker {
    InterfacePass& pass;
    // May be null for an overlay canvas. Draw skips world canvases when there is no camera, which
    // is why Project uses it unchecked.
    const CameraProjection* camera;
    bool overlay;
    Vector2 screenScale;  // picture pixels per screen pixel, for overlay canvases

    Vector2 Project(Vector3 p) const {
        if (overlay) return {p.x * screenScale.x, p.y * screenScale.y};
        return Vector2(camera->WorldToScreen(p));
    }
    // Projects the local origin and the points one unit right and up, and keeps the differences as
    // axes. Local rectangles can then be mapped without projecting each corner, and they come out
    // as parallelograms.
    Affine MapOf(const Transform& t) const {
        const Vector2 o = Project(t.TransformPoint(Vector3::zero()));
        return {o, Project(t.TransformPoint(Vector3::right())) - o, Project(t.TransformPoint(Vector3::up())) - o};
    }
    // Gives the upright box around a rectangle on screen, or nothing when it is not finite; the
    // caller then leaves its clip as it was. A rotated mask therefore clips to its bounding box,
    // not to its slanted edges.
    std::optional<Rect> ScreenBoundsOf(const RectTransform& rect) const {
        const Affine map = MapOf(rect.transform());
        const Rect r = rect.rect();
        const Quad quad{map.Map(r.x, r.y), map.ex * r.width, map.ey * r.height};
        if (!quad.IsFinite()) return std::nullopt;
        return BoundsOf(quad);
    }

    // Visits a parent before its children, and children in sibling order, which is the order they
    // cover one another. Opacity, clip and sorting order are passed by value, so what one branch
    // changes does not reach its siblings.
    void Walk(GameObject& object, float alpha, Rect clip, int sortingOrder) {
        if (!object.activeInHierarchy()) return;
        CanvasGroup::Effect own;
        const bool ignore = CanvasGroup::Combine(object, own);
        // Opacities multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that ignores its
        // parents starts again from its own value.
        alpha = ignore ? own.alpha : alpha * own.alpha;
        if (!(alpha > 0.0f)) return;
        if (auto* nested = object.GetComponent<Canvas>(); nested != nullptr && nested->enabled() &&
                                                           nested->overrideSorting() && !nested->isRootCanvas()) {
            // Applies to this object and everything below it, until a deeper canvas overrides it
            // again.
            sortingOrder = nested->sortingOrder();
        }
        // An object without a RectTransform draws nothing itself, but its children are still
        // visited.
        const auto* rect = object.GetComponent<RectTransform>();
        Affine map{};
        if (rect != nullptr) {
            map = MapOf(object.transform());
            if (!FiniteOnCanvas(map.origin) || !FiniteOnCanvas(map.ex) || !FiniteOnCanvas(map.ey) || !FiniteOnCanvas(rect->rect())) {
                Log::Warning("Render: skipped '" + ScreenDump::IdOf(object) + "': its rectangle is not finite");
                // Returning here leaves out the children as well.
                return;
            }
        }
        const EventSystem::ClipRects clips = EventSystem::ClippingRectsOf(object);
        const auto* mask = object.GetComponent<Mask>();
        // A mask whose graphic is not shown skips only the drawing; its children are still visited
        // and clipped below.
        const bool hidden = mask != nullptr && mask->enabled() && !mask->showMaskGraphic();
        if (const auto* graphic = object.GetComponent<Graphic>();
            graphic != nullptr && graphic->enabled() && rect != nullptr && !hidden) {
            // Pushed before the clip is narrowed below, so an object's own mask or view limits its
            // children and not its own graphic.
            pass.commands_.push_back({graphic, alpha, clip, map, sortingOrder, overlay});
        }
        for (const RectTransform* by : {clips.mask, clips.view}) {
            if (by == nullptr) continue;
            if (auto bounds = ScreenBoundsOf(*by)) clip = Intersect(clip, *bounds);
        }
        const Transform& t = object.transform();
        for (int i = 0, n = t.childCount(); i < n; ++i) Walk(t.GetChild(i).gameObject(), alpha, clip, sortingOrder);
    }
};

void InterfacePass::Draw(World& world, const CameraProjection* camera, FrameImage& image, TextureLibrary& textures,
                         FontLibrary& fonts) {
    commands_.clear();
    auto* events = world.FindSystem<EventSystem>();
    if (events == nullptr) return;  // no canvas was ever enabled
    const Vector2 screen = events->screenSize();
    // Overlay positions are in screen pixels, and the picture may have another size: a screen 1920
    // wide drawn into 960 pixels gives 0.5.
    const Vector2 scale{static_cast<float>(image.width()) / screen.x, static_cast<float>(image.height()) / screen.y};
    const Rect picture(0.0f, 0.0f, static_cast<float>(image.width()), static_cast<float>(image.height()));
    // The limit is set in screen pixels but compared with picture pixels: 12 at a vertical scale
    // of 0.5 becomes 6. A negative or non-finite setting becomes 0, which turns the enlargement in
    // DrawText off.
    minWorldTextPicturePixels_ = std::isfinite(minWorldTextPixels_) ? std::max(minWorldTextPixels_, 0.0f) * scale.y : 0.0f;
    for (Canvas* canvas : events->SortedCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        GameObject& root = canvas->gameObject();
        const bool overlay = canvas->renderMode() == RenderMode::ScreenSpaceOverlay;
        if (!overlay && camera == nullptr) continue;  // nothing sees a world canvas
        float alpha = 1.0f;
        // The walk begins at the canvas, so the opacity of groups above it has to be fetched here.
        if (const Transform* parent = root.transform().parent()) alpha = CanvasGroup::EffectAt(parent->gameObject()).alpha;
        Walker walker{*this, camera, overlay, scale};
        // A world canvas is limited to the camera's viewport, an overlay to the whole picture.
        walker.Walk(root, alpha, overlay ? picture : camera->viewport(), canvas->sortingOrder());
    }
    // A world canvas is part of the camera's picture: whatever its order, the overlay (the HUD) covers it.
    std::stable_sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) {
        // For unlike kinds the world command comes first. The sort is stable, so commands with
        // equal orders keep the order of the walk and children stay on top of their parents.
        if (a.overlay != b.overlay) return b.overlay;
        return a.sortingOrder < b.sortingOrder;
    });
    for (const Command& command : commands_) {
        // A graphic of another type matches none of the casts and is passed over.
        if (const auto* img = dynamic_cast<const Image*>(command.graphic)) {
            DrawImage(*img, command, image, textures);
        } else if (const auto* text = dynamic_cast<const Text*>(command.graphic)) {
            DrawText(*text, command, image, fonts);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(command.graphic)) {
            DrawRawImage(*raw, command, image);
        }
    }
}

void InterfacePass::FillPlain(const Quad& quad, const Rect& clip, Color color, FrameImage& frame) {
    const Rgba8 rgba = Rasterizer::ToRgba8(color);
    if (rgba[3] == 0) return;
    Rasterizer::ForEachPixel(frame.width(), frame.height(), quad, clip, [&](int x, int row, float, float) {
        Rasterizer::Blend(frame.Row(row) + static_cast<std::size_t>(x) * 3, rgba);
    });
}

void InterfacePass::DrawImage(const Image& image, const Command& command, FrameImage& frame, TextureLibrary& textures) {
    Color color = image.color();
    color.a *= command.alpha;
    if (!(color.a > 0.0f) || !(image.fillAmount() > 0.0f)) return;
    Rect r = image.rectTransform()->rect();
    const Texture* texture = textures.Find(image.sprite());
    // The zero checks protect the divisions below, both of the sizes and by the resulting ratio.
    if (texture != nullptr && image.preserveAspect() && texture->Width() > 0 && texture->Height() > 0 &&
        r.width != 0.0f && r.height != 0.0f) {
        const float want = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
        const float have = r.width / r.height;
        // Shrinks the side that is too long and centres the result. A 200 x 100 texture in a 300 x
        // 100 rectangle is drawn 200 wide, moved 50 right; in a 100 x 100 one it is drawn 50 high,
        // moved 25 up.
        if (have > want) {
            const float w = r.height * want;
            r = Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
        } else {
            const float h = r.width / want;
            r = Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
        }
    }
    const Affine& map = command.map;
    const Quad quad{map.Map(r.x, r.y), map.ex * r.width, map.ey * r.height};
    const Rgba8 flat = Rasterizer::ToRgba8(color);
    const bool filled = image.fillAmount() < 1.0f;
    Rasterizer::ForEachPixel(frame.width(), frame.height(), quad, command.clip, [&](int x, int row, float s, float t) {
        // s and t run over the rectangle after the aspect fit, so a partial fill is measured on
        // the visible picture.
        if (filled && !InFill(image, s, t)) return;
        // Without a texture for the sprite, the image is a flat rectangle in its own colour.
        const Rgba8 src = texture != nullptr ? Rasterizer::Sample(*texture, s, t, flat) : flat;
        Rasterizer::Blend(frame.Row(row) + static_cast<std::size_t>(x) * 3, src);
    });
}

void InterfacePass::DrawRawImage(const RawImage& image, const Command& command, FrameImage& frame) {
    Color color = image.color();
    color.a *= command.alpha;
    if (!(color.a > 0.0f)) return;
    const Rect r = image.rectTransform()->rect();
    const Affine& map = command.map;
    const Quad quad{map.Map(r.x, r.y), map.ex * r.width, map.ey * r.height};
    const Texture* texture = image.texture().get();
    // A raw image with no usable texture still shows, as a plain rectangle in its colour.
    if (texture == nullptr || texture->Width() == 0 || texture->Height() == 0) {
        FillPlain(quad, command.clip, color, frame);
        return;
    }
    const Rgba8 tint = Rasterizer::ToRgba8(color);
    Rasterizer::ForEachPixel(frame.width(), frame.height(), quad, command.clip, [&](int x, int row, float s, float t) {
        Rasterizer::Blend(frame.Row(row) + static_cast<std::size_t>(x) * 3, Rasterizer::Sample(*texture, s, t, tint));
    });
}

void InterfacePass::DrawText(const Text& text, const Command& command, FrameImage& frame, FontLibrary& fonts) {
    if (text.text().empty()) return;
    Color color = text.color();
    color.a *= command.alpha;
    if (!(color.a > 0.0f)) return;
    const float fontSize = text.fontSize();
    if (!std::isfinite(fontSize)) {
        Log::Warning("Render: skipped '" + ScreenDump::IdOf(text.gameObject()) + "': its font size is not finite");
        return;
    }
    const Rect r = text.rectTransform()->rect();
    Affine map = command.map;
    // The shorter axis decides, so a text squeezed in one direction counts as small: size 14 with
    // axes of 1 and 0.5 pixels per unit is drawn at 7.
    const float drawnSize = fontSize * std::min(map.ex.magnitude(), map.ey.magnitude());
    if (!command.overlay && drawnSize > 0.0f && drawnSize < minWorldTextPicturePixels_) {
        // Too small to read where the camera sees it: drawn upright at the least size, about the
        // point its alignment keeps (a text on a tilted world button too).
        const int anchor = static_cast<int>(text.alignment());
        // Alignments are numbered in rows of three, left to right and top to bottom. Value 4 has
        // remainder 1 and quotient 1, so the centre is kept; value 0 keeps the upper left corner.
        const Vector2 kept{anchor % 3 == 0 ? r.xMin() : anchor % 3 == 1 ? r.center().x : r.xMax(),
                           anchor / 3 == 0 ? r.yMax() : anchor / 3 == 1 ? r.center().y : r.yMin()};
        // Makes the font come out at exactly the least size: a limit of 10 pixels and a font size
        // of 20 give 0.5 pixels per unit.
        const float pixelsPerUnit = minWorldTextPicturePixels_ / fontSize;
        const Vector2 at = map.Map(kept.x, kept.y);
        map.ex = {pixelsPerUnit, 0.0f};
        map.ey = {0.0f, pixelsPerUnit};
        // Solves the map for its origin, so that the kept point still lands where it was before
        // the axes changed.
        map.origin = at - map.ex * kept.x - map.ey * kept.y;
    }
    RichText::Parse(text.text(), text.richText(), TextStyle{color, false, fontSize}, chars_);
    // Without a layout the text's rectangle is filled in its colour, using the enlarged map if the
    // text was too small.
    if (!layout_.Lay(chars_, fonts, r.width, r.height, text.alignment(), text.enableWordWrapping(), fontSize)) {
        FillPlain({map.Map(r.x, r.y), map.ex * r.width, map.ey * r.height}, command.clip, color, frame);
        return;
    }
    const float pixelsPerUnit = map.ex.magnitude();
    if (!(pixelsPerUnit > 0.0f)) return;
    // Bitmaps are rasterised at the scale of the x axis, so ax has length 1 and ay keeps the ratio
    // of the two axes. Axes of length 2 and 1 give an ay of 0.5, which squeezes the glyphs
    // vertically.
    const Vector2 ax = map.ex * (1.0f / pixelsPerUnit), ay = map.ey * (1.0f / pixelsPerUnit);
    // Only unrotated text is snapped to whole pixels; rounding each pen along a slanted baseline
    // would make the letters jump off it. Text enlarged above counts as upright.
    const bool upright = map.ex.y == 0.0f && map.ey.x == 0.0f;
    for (const PlacedGlyph& g : layout_.glyphs()) {
        const GlyphBitmap* bitmap = g.face->Glyph(g.codepoint, g.size * pixelsPerUnit);
        // Skips spaces and sizes the face refuses to rasterise.
        if (bitmap == nullptr || bitmap->width == 0 || bitmap->height == 0) continue;
        Vector2 pen = map.Map(r.xMin() + g.x, r.yMax() - g.baseline);
        if (upright) pen = {std::round(pen.x), std::round(pen.y)};  // glyph pixels on whole pixels
        const float bw = static_cast<float>(bitmap->width), bh = static_cast<float>(bitmap->height);
        // Starts at the glyph's bottom left corner, measured along the text's own axes: y0 -10
        // with height 12 begins 2 steps of ay below the baseline.
        const Quad quad{pen + ax * static_cast<float>(bitmap->x0) - ay * (static_cast<float>(bitmap->y0) + bh), ax * bw,
                        ay * bh};
        GlyphPainter::PaintGlyph(frame, quad, command.clip, *bitmap, Rasterizer::ToRgba8(g.color));
    }
}

}  // namespace Engine::Render
