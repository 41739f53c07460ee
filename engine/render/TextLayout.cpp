/*
 * Turns styled characters into glyphs with pen positions in one call to Lay, working through
 * parallel arrays indexed by character. It measures faces and advances first, then breaks the text
 * into half-open index ranges, then takes each line's metrics, and places glyphs last because the
 * alignment needs the total height and each line's width. The vectors are members, so their
 * storage is reused, and each call overwrites the previous result.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"

namespace Engine::Render {

namespace {
constexpr float kEdgeSlack = 1e-3f;  // rounding of summed advances must not push a fitting word over
}

FontFace* TextLayout::FaceOf(const RichChar& c, FontLibrary& fonts) const {
    return c.style.bold ? fonts.Bold() : fonts.Regular();
}

bool TextLayout::Lay(const std::vector<RichChar>& chars, FontLibrary& fonts, float width, float height,
                     TextAnchor alignment, bool wrap, float baseSize) {
    glyphs_.clear();
    lines_.clear();
    textHeight_ = textWidth_ = 0.0f;
    FontFace* regular = fonts.Regular();
    if (regular == nullptr) return false;
    const std::size_t n = chars.size();
    advances_.assign(n, 0.0f);
    faces_.assign(n, nullptr);
    for (std::size_t i = 0; i < n; ++i) {
        faces_[i] = FaceOf(chars[i], fonts);
        if (chars[i].codepoint == U'\n') continue;
        advances_[i] = faces_[i]->Advance(chars[i].codepoint, chars[i].style.size);
        if (i > 0 && faces_[i - 1] == faces_[i] && chars[i - 1].style.size == chars[i].style.size &&
            chars[i - 1].codepoint != U'\n') {
            // Kerning is added to the left character's advance, so line breaking and the pen both
            // see it without handling pairs. It applies only within one face and size.
            advances_[i - 1] += faces_[i]->Kerning(chars[i - 1].codepoint, chars[i].codepoint, chars[i].style.size);
        }
    }

    // Greedy line breaking.
    std::size_t start = 0;
    std::size_t lastSpace = n;  // none in the current line
    float x = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t cp = chars[i].codepoint;
        if (cp == U'\n') {
            lines_.push_back({start, i});
            start = i + 1;
            lastSpace = n;
            x = 0.0f;
            continue;
        }
        // A space never starts a new line, so trailing spaces may hang past the edge. Requiring i
        // > start leaves at least one character on a line, even in a box narrower than a glyph.
        if (wrap && width > 0.0f && cp != U' ' && i > start && x + advances_[i] > width + kEdgeSlack) {
            if (lastSpace != n) {
                // With width 50 and advances of 10, "aaa bbb" overflows at index 5: the line
                // becomes {0, 3}, the space at 3 is dropped, and the next line starts at 4 with x
                // = 10 already used.
                lines_.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                lines_.push_back({start, i});
                start = i;
            }
            lastSpace = n;
            x = 0.0f;
            for (std::size_t k = start; k < i; ++k) x += advances_[k];
        }
        if (cp == U' ') lastSpace = i;
        x += advances_[i];
    }
    // Runs even for empty text or after a final line break, so both give an empty line with a
    // height.
    lines_.push_back({start, n});

    // Line heights from the largest size on each line; an empty line keeps the label's size.
    float total = 0.0f;
    std::vector<Metrics>& metrics = metrics_;
    metrics.clear();
    for (const Line& line : lines_) {
        Metrics m{regular->Ascent(baseSize), regular->LineHeight(baseSize), 0.0f};
        bool any = false;
        float lineWidth = 0.0f;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const float size = chars[k].style.size;
            const float ascent = faces_[k]->Ascent(size), lineHeight = faces_[k]->LineHeight(size);
            // The first character replaces the base size instead of competing with it, so a line
            // of small text gets a small height.
            m.ascent = any ? std::max(m.ascent, ascent) : ascent;
            m.height = any ? std::max(m.height, lineHeight) : lineHeight;
            any = true;
            lineWidth += advances_[k];
            if (chars[k].codepoint != U' ') m.width = lineWidth;  // trailing spaces do not count
        }
        metrics.push_back(m);
        total += m.height;
        textWidth_ = std::max(textWidth_, m.width);
    }
    textHeight_ = total;

    // The anchor's value counts row by row: 5 gives column 2 and row 1, right and middle.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float top = row == 0 ? 0.0f : (row == 1 ? (height - total) * 0.5f : height - total);
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const Metrics& m = metrics[l];
        float pen = column == 0 ? 0.0f : (column == 1 ? (width - m.width) * 0.5f : width - m.width);
        const float baseline = top + m.ascent;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const char32_t cp = chars[k].codepoint;
            if (cp != U' ' && cp != U'\t') {
                glyphs_.push_back({cp, faces_[k], chars[k].style.size, chars[k].style.color, pen, baseline});
            }
            pen += advances_[k];
        }
        top += m.height;
    }
    return true;
}

}  // namespace Engine::Render
