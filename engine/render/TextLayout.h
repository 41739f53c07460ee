#pragma once
// Lays styled characters out in a box: lines broken at line breaks and, with
// wrapping on, at the last space before the right edge (a word wider than
// the box is broken where it overflows), then each line placed by the
// alignment. Positions are in the box's units, x right and y down from its
// top left corner; a glyph is placed by its pen position on the baseline.
#include <vector>

#include "engine/render/RichText.h"
#include "engine/ui/Text.h"

namespace Engine::Render {

class FontFace;
class FontLibrary;

struct PlacedGlyph {
    char32_t codepoint = 0;
    FontFace* face = nullptr;
    float size = 0.0f;
    Color color;
    float x = 0.0f;
    float baseline = 0.0f;
};

class TextLayout {
public:
    // False (and nothing placed) when there is no font to measure with.
    bool Lay(const std::vector<RichChar>& chars, FontLibrary& fonts, float width, float height, TextAnchor alignment,
             bool wrap, float baseSize);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // The last text's height (its lines added up) and its widest line.
    float textHeight() const { return textHeight_; }
    float textWidth() const { return textWidth_; }

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    struct Metrics {
        float ascent, height, width;
    };
    FontFace* FaceOf(const RichChar& c, FontLibrary& fonts) const;

    std::vector<float> advances_;
    std::vector<FontFace*> faces_;
    std::vector<Line> lines_;
    std::vector<Metrics> metrics_;
    std::vector<PlacedGlyph> glyphs_;
    float textHeight_ = 0.0f;
    float textWidth_ = 0.0f;
};

}  // namespace Engine::Render
