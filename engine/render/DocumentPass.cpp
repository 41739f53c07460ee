/*
 * Paints the shown UI documents into the frame image. Draw runs the layout, then sets fonts_,
 * screenHeight_ and each document's scale_, which the drawing methods read, so those work only
 * within Draw. DrawElement walks the tree with parents before children, so children paint on top.
 * Rectangles stay in panel units, y downward, until ToScreen turns them into pixels counted from
 * the bottom.
 */
#include "engine/render/DocumentPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/docui/Button.h"
#include "engine/docui/DocumentInput.h"
#include "engine/docui/DocumentLayoutPass.h"
#include "engine/docui/Documents.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/Slider.h"
#include "engine/docui/TextField.h"
#include "engine/docui/Toggle.h"
#include "engine/docui/UiDocument.h"
#include "engine/media/Texture.h"
#include "engine/render/FontFace.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GlyphPainter.h"
#include "engine/render/Quad.h"
#include "engine/render/Rasterizer.h"

namespace Engine::Render {

namespace {

constexpr Color kDocTrackColor{0.35f, 0.35f, 0.35f, 1.0f};
constexpr Color kDocThumbColor{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color kDocBoxColor{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color kDocFieldColor{0.12f, 0.12f, 0.12f, 1.0f};
constexpr Color kDocCheckColor{0.9f, 0.9f, 0.9f, 1.0f};
constexpr Color kDocChoiceColor{0.25f, 0.25f, 0.3f, 1.0f};
// In panel units, like the other sizes here, so it grows with the document's scale.
constexpr float kDocToggleBox = 14.0f;
constexpr float kDocChoiceHeight = 18.0f;

Color Faded(Color c, float opacity) { return {c.r, c.g, c.b, c.a * opacity}; }

// The box inside the element's borders and paddings, in panel units.
Rect ContentBox(const DocUi::VisualElement& e) {
    const DocUi::Style& st = e.resolvedStyle();
    const Rect& r = e.layout();
    const float l = st.borderLeftWidth.value_or(0.0f) + DocUi::Length::Of(st.paddingLeft, r.width);
    const float rt = st.borderRightWidth.value_or(0.0f) + DocUi::Length::Of(st.paddingRight, r.width);
    // Top and bottom paddings also resolve against the width, as CSS does for percentages.
    const float t = st.borderTopWidth.value_or(0.0f) + DocUi::Length::Of(st.paddingTop, r.width);
    const float b = st.borderBottomWidth.value_or(0.0f) + DocUi::Length::Of(st.paddingBottom, r.width);
    // Borders and paddings larger than the element leave an empty box, never a negative size.
    return Rect(r.x + l, r.y + t, std::max(0.0f, r.width - l - rt), std::max(0.0f, r.height - t - b));
}

}  // namespace

Rect DocumentPass::ToScreen(const Rect& panel) const {
    // The panel's lower edge becomes the screen rectangle's y. At scale 2 and screen height 600, a
    // panel y of 10 with height 20 gives y 540 and height 40.
    return Rect(panel.x * scale_, screenHeight_ - panel.yMax() * scale_, panel.width * scale_, panel.height * scale_);
}

void DocumentPass::Fill(const Rect& panel, Color color, const Rect& panelClip, FrameImage& image) const {
    const Rgba8 rgba = Rasterizer::ToRgba8(color);
    // Clear backgrounds and unset borders end here, before any pixel work.
    if (rgba[3] == 0) return;
    // A flat colour looks the same wherever it is cut, so the rectangle itself is clipped before
    // conversion.
    const Rect r = ToScreen(DocUi::DocumentLayoutPass::Intersect(panel, panelClip));
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const Rect frame(0.0f, 0.0f, static_cast<float>(image.width()), static_cast<float>(image.height()));
    Rasterizer::ForEachPixel(image.width(), image.height(), Quad{{r.x, r.y}, {r.width, 0.0f}, {0.0f, r.height}}, frame,
                             [&](int x, int row, float, float) {
                                 // The image holds three bytes per pixel, hence the step of 3.
                                 Rasterizer::Blend(image.Row(row) + static_cast<std::size_t>(x) * 3, rgba);
                             });
}

void DocumentPass::DrawText(const std::string& text, const Rect& panelBox, float fontSize, Color color,
                            TextAnchor anchor, bool wrap, const Rect& panelClip, FrameImage& image) {
    // fonts_ is null outside Draw.
    if (text.empty() || fonts_ == nullptr) return;
    // Control characters show as boxes, never as whatever they would do.
    shown_.clear();
    for (char c : text) {
        // Without the unsigned cast, the bytes of multi-byte UTF-8 characters could be negative
        // and pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7F) shown_ += "\xE2\x96\xA1";
        else shown_ += c;
    }
    // The font size is scaled here because the text is laid out in screen pixels, in the converted
    // box.
    RichText::Parse(shown_, false, TextStyle{color, false, fontSize * scale_}, chars_);
    const Rect box = ToScreen(panelBox);
    if (!layout_.Lay(chars_, *fonts_, box.width, box.height, anchor, wrap, fontSize * scale_)) return;
    // Limits the glyphs to both the element's clip and the image.
    const Rect clip = DocUi::DocumentLayoutPass::Intersect(ToScreen(panelClip),
                                   Rect(0.0f, 0.0f, static_cast<float>(image.width()), static_cast<float>(image.height())));
    GlyphPainter::PaintLaidOut(image, layout_, box, clip);
}

void DocumentPass::DrawElement(const DocUi::VisualElement& e, FrameImage& image) {
    // Leaves out the whole subtree, unlike the visibility test below, which skips only this
    // element's own painting.
    if (!e.laidOut() || e.resolvedStyle().display == DocUi::Display::None) return;
    const float opacity = e.resolvedOpacity();
    const Rect& clip = e.clipRect();
    // Children are still visited when this fails, since each is tested on its own.
    if (e.visibleInHierarchy() && opacity > 0.0f && e.InView()) {
        const DocUi::Style& st = e.resolvedStyle();
        const Rect& r = e.layout();
        // Painting runs from back to front: background colour, picture, borders, then the
        // element's content.
        Fill(r, Faded(st.backgroundColor, opacity), clip, image);
        if (const Texture* picture = st.backgroundImage.get(); picture != nullptr && picture->Width() > 0 && picture->Height() > 0) {
            // Stretched over the element's box, faded with it.
            const Rect box = ToScreen(r);
            const Rect frame(0.0f, 0.0f, static_cast<float>(image.width()), static_cast<float>(image.height()));
            // White keeps the picture's own colours; only the alpha carries the fade.
            const Rgba8 tint = Rasterizer::ToRgba8(Faded(Color::white(), opacity));
            // The quad is the full box and the clip is passed separately, so u and v still span
            // the whole picture when part of it is cut off.
            Rasterizer::ForEachPixel(image.width(), image.height(), Quad{{box.x, box.y}, {box.width, 0.0f}, {0.0f, box.height}},
                                     DocUi::DocumentLayoutPass::Intersect(ToScreen(clip), frame), [&](int x, int row, float u, float v) {
                                         Rasterizer::Blend(image.Row(row) + static_cast<std::size_t>(x) * 3, Rasterizer::Sample(*picture, u, v, tint));
                                     });
        }
        // An unset width counts as 0 and Fill drops the empty strip. The side strips run the full
        // height, so at the corners the top and bottom strips paint over them.
        Fill(Rect(r.x, r.y, st.borderLeftWidth.value_or(0.0f), r.height), Faded(st.borderLeftColor.value_or(Color::clear()), opacity), clip, image);
        Fill(Rect(r.xMax() - st.borderRightWidth.value_or(0.0f), r.y, st.borderRightWidth.value_or(0.0f), r.height), Faded(st.borderRightColor.value_or(Color::clear()), opacity), clip, image);
        Fill(Rect(r.x, r.y, r.width, st.borderTopWidth.value_or(0.0f)), Faded(st.borderTopColor.value_or(Color::clear()), opacity), clip, image);
        Fill(Rect(r.x, r.yMax() - st.borderBottomWidth.value_or(0.0f), r.width, st.borderBottomWidth.value_or(0.0f)), Faded(st.borderBottomColor.value_or(Color::clear()), opacity), clip, image);
        const Rect box = ContentBox(e);
        const float size = DocUi::DocumentLayoutPass::InheritedFontSize(e);
        const Color text = Faded(DocUi::DocumentLayoutPass::InheritedColor(e), opacity);
        const auto* parent = e.parent();
        // A foldout's header is itself a Toggle; only its parent tells it apart from a checkbox.
        const auto* foldout = parent != nullptr ? DocUi::ElementAs<DocUi::Foldout>(parent) : nullptr;
        if (const auto* label = DocUi::ElementAs<DocUi::Label>(&e)) {
            // Labels are the one kind of text here that wraps.
            DrawText(label->text, box, size, text, TextAnchor::UpperLeft, true, clip, image);
        } else if (const auto* button = DocUi::ElementAs<DocUi::Button>(&e)) {
            DrawText(button->text, box, size, text, TextAnchor::MiddleCenter, false, clip, image);
        } else if (const auto* toggle = DocUi::ElementAs<DocUi::Toggle>(&e)) {
            const float cy = box.y + box.height * 0.5f;
            if (foldout != nullptr && &foldout->header() == toggle) {
                // The arrow: a wide bar when open, a tall one when closed.
                const Rect arrow = toggle->value() ? Rect(box.x + 2, cy - 2, 10, 4) : Rect(box.x + 5, cy - 5, 4, 10);
                Fill(arrow, Faded(kDocCheckColor, opacity), clip, image);
            } else {
                Fill(Rect(box.x, cy - kDocToggleBox * 0.5f, kDocToggleBox, kDocToggleBox), Faded(kDocBoxColor, opacity), clip, image);
                if (toggle->value()) Fill(Rect(box.x + 3, cy - kDocToggleBox * 0.5f + 3, kDocToggleBox - 6, kDocToggleBox - 6),
                                          Faded(kDocCheckColor, opacity), clip, image);
            }
            // The same offset serves arrow and checkbox, so both kinds of label start 18 units
            // into the content box.
            const float textX = box.x + kDocToggleBox + 4.0f;
            DrawText(toggle->label, Rect(textX, box.y, std::max(0.0f, box.xMax() - textX), box.height), size, text,
                     TextAnchor::MiddleLeft, false, clip, image);
        } else if (const auto* slider = DocUi::ElementAs<DocUi::Slider>(&e)) {
            const Rect& track = slider->trackRect();
            const float cy = track.y + track.height * 0.5f;
            Fill(Rect(track.x, cy - 2.0f, track.width, 4.0f), Faded(kDocTrackColor, opacity), clip, image);
            const float span = slider->highValue() - slider->lowValue();
            // An empty range puts the thumb at the start instead of dividing by zero. A reversed
            // range works too: low 20, high 10 and value 15 give -5 / -10 = 0.5.
            const float t = span != 0.0f ? std::clamp((slider->value() - slider->lowValue()) / span, 0.0f, 1.0f) : 0.0f;
            // Shifted by half its width to centre on the value, so at either end the thumb reaches
            // 4 units past the track.
            Fill(Rect(track.x + track.width * t - 4.0f, cy - 6.0f, 8.0f, 12.0f), Faded(kDocThumbColor, opacity), clip, image);
        } else if (const auto* field = DocUi::ElementAs<DocUi::TextField>(&e)) {
            DrawText(field->label, box, size, text, TextAnchor::MiddleLeft, false, clip, image);
            // The label keeps the left 35 percent: of a content width of 200, 70 go to the label
            // and 130 to the input.
            const Rect input(box.x + box.width * 0.35f, box.y, box.width * 0.65f, box.height);
            // Painted after the label, so a label too long for its share runs under the field.
            Fill(input, Faded(kDocFieldColor, opacity), clip, image);
            // Clipped to the input as well, so a long value cannot spill over the label.
            DrawText(field->value(), input, size, text, TextAnchor::MiddleLeft, false, DocUi::DocumentLayoutPass::Intersect(clip, input), image);
        } else if (const auto* dropdown = DocUi::ElementAs<DocUi::DropdownField>(&e)) {
            DrawText(dropdown->label, box, size, text, TextAnchor::MiddleLeft, false, clip, image);
            const Rect input(box.x + box.width * 0.35f, box.y, box.width * 0.65f, box.height);
            Fill(input, Faded(kDocFieldColor, opacity), clip, image);
            DrawText(dropdown->value(), input, size, text, TextAnchor::MiddleLeft, false, DocUi::DocumentLayoutPass::Intersect(clip, input), image);
        }
    }
    // ShowsChild lets an element hold back children that are in its hierarchy but should not be
    // painted.
    for (const auto& child : e.HierarchyChildren())
        if (e.ShowsChild(*child)) DrawElement(*child, image);
}

void DocumentPass::Draw(World& world, FrameImage& image) {
    auto* documents = world.FindSystem<DocUi::Documents>();
    if (documents == nullptr) return;
    auto& layout = world.GetSystem<DocUi::DocumentLayoutPass>();
    // Must come before the drawing, which reads the rectangles, clips and fonts of this layout.
    layout.Run();
    fonts_ = &layout.fonts();
    screenHeight_ = static_cast<float>(image.height());
    auto* input = world.FindSystem<DocUi::DocumentInput>();
    // Documents later in the list paint over earlier ones.
    for (DocUi::UiDocument* document : documents->ShownDocuments()) {
        const auto& root = document->rootVisualElement();
        if (!root) continue;
        // Set before anything of this document is drawn, its dropdown choices included.
        scale_ = document->scale();
        DrawElement(*root, image);
        DocUi::DropdownField* open = input != nullptr ? input->openDropdown() : nullptr;
        // The choices are painted with the document that contains the dropdown, after its whole
        // tree, so they lie above its other elements.
        if (open == nullptr || !root->Contains(*open)) continue;
        // Practically no clip, so the list may hang out of the containers that clip the dropdown;
        // Fill and DrawText still stop at the image's edges.
        const Rect all(-1e9f, -1e9f, 2e9f, 2e9f);
        for (std::size_t i = 0; i < open->choices().size(); ++i) {
            // Rows stack downward from the dropdown's lower edge: with that edge at 120, the third
            // choice starts at 120 + 2 * 18 = 156.
            const Rect choice(open->layout().x, open->layout().yMax() + static_cast<float>(i) * kDocChoiceHeight,
                              open->layout().width, kDocChoiceHeight);
            Fill(choice, kDocChoiceColor, all, image);
            DrawText(open->choices()[i], choice, DocUi::DocumentLayoutPass::InheritedFontSize(*open), Color::white(), TextAnchor::MiddleLeft, false, all, image);
        }
    }
    // The fonts are borrowed from the layout pass for this call only.
    fonts_ = nullptr;
}

}  // namespace Engine::Render
