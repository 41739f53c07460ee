/*
 * Replays the draw calls recorded by the Gui system onto the finished picture. Each call's
 * rectangle is turned into screen pixels, then the call paints either a texture or an optional
 * background followed by its text. Calls are painted in recorded order, so later ones cover
 * earlier ones. The character list and the layout are members reused from call to call, so each
 * text must be painted before the next is laid out.
 */
#include "engine/render/GuiPass.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GlyphPainter.h"
#include "engine/render/Quad.h"
#include "engine/render/Rasterizer.h"

namespace Engine::Render {

namespace {

// The skin's look where a style leaves it open.
constexpr Color GuiPassBoxColor{0.1f, 0.1f, 0.1f, 0.7f};
constexpr Color GuiPassButtonColor{0.3f, 0.3f, 0.3f, 0.9f};
constexpr float GuiPassFontSize = 14.0f;

void GuiPassFill(const Quad& quad, Color color, FrameImage& frame) {
    const Rgba8 rgba = Rasterizer::ToRgba8(color);
    // A fully transparent fill would change nothing, so the pixel loop is skipped.
    if (rgba[3] == 0) return;
    const Rect clip(0.0f, 0.0f, static_cast<float>(frame.width()), static_cast<float>(frame.height()));
    Rasterizer::ForEachPixel(frame.width(), frame.height(), quad, clip, [&](int x, int row, float, float) {
        Rasterizer::Blend(frame.Row(row) + static_cast<std::size_t>(x) * 3, rgba);
    });
}

// Point-sampled whatever the texture's filter mode: the renderer has no other.
void GuiPassTexture(const Quad& quad, const Texture& texture, FrameImage& frame) {
    // An empty texture has no texel to sample.
    if (texture.Width() == 0 || texture.Height() == 0) return;
    const Rect clip(0.0f, 0.0f, static_cast<float>(frame.width()), static_cast<float>(frame.height()));
    // White at full opacity, so the tint leaves the texture's colours as they are.
    constexpr Rgba8 untinted{255, 255, 255, 255};
    Rasterizer::ForEachPixel(frame.width(), frame.height(), quad, clip, [&](int x, int row, float s, float t) {
        Rasterizer::Blend(frame.Row(row) + static_cast<std::size_t>(x) * 3, Rasterizer::Sample(texture, s, t, untinted));
    });
}

}  // namespace

void GuiPass::Draw(World& world, FrameImage& frame, FontLibrary& fonts) {
    const Gui* gui = world.FindSystem<Gui>();
    if (gui == nullptr) return;
    const float height = static_cast<float>(frame.height());
    const Rect clip(0.0f, 0.0f, static_cast<float>(frame.width()), height);
    for (const GuiDrawCall& call : gui->DrawCalls()) {
        const Rect r = Gui::ToScreen(call.rect, height);
        // A rectangle that is not finite drops this one call; the rest are still drawn.
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) continue;
        if (call.control == GuiControl::Texture) {
            GuiPassTexture({{r.x, r.y}, {r.width, 0.0f}, {0.0f, r.height}}, *call.texture, frame);
            continue;
        }
        // Labels get no fill, even when their style sets a background.
        if (call.control != GuiControl::Label) {
            // The style's background wins; otherwise a box takes the box colour and the other
            // filled controls take the button colour.
            const Color fill = call.style.background.value_or(call.control == GuiControl::Box ? GuiPassBoxColor
                                                                                              : GuiPassButtonColor);
            GuiPassFill({{r.x, r.y}, {r.width, 0.0f}, {0.0f, r.height}}, fill, frame);
        }
        if (call.text.empty()) continue;
        // A font size of zero or less means the style leaves it open, so 14 is used.
        const float size = call.style.fontSize > 0 ? static_cast<float>(call.style.fontSize) : GuiPassFontSize;
        RichText::Parse(call.text, false, TextStyle{call.style.textColor, false, size}, chars_);
        // Only buttons centre their text; boxes and labels start at the upper left.
        const TextAnchor anchor = call.control == GuiControl::Button ? TextAnchor::MiddleCenter : TextAnchor::UpperLeft;
        // When no layout can be made the text is left out, and the background painted above
        // remains.
        if (!layout_.Lay(chars_, fonts, r.width, r.height, anchor, true, size)) continue;
        GlyphPainter::PaintLaidOut(frame, layout_, r, clip);
    }
}

}  // namespace Engine::Render
