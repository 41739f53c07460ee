#pragma once
// One TrueType font file, read with the stb rasteriser: metrics scaled to a
// font size (an em of that many units) and glyph coverage bitmaps cached by
// pixel size.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine::Render {

// Coverage 0..255, rows top to bottom; x0 and y0 place its top left corner
// relative to the pen on the baseline, in pixels with y down.
struct GlyphBitmap {
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class FontFace {
public:
    // Glyph bitmaps beyond this pixel size are not made (an absurd size
    // would otherwise ask for a huge bitmap).
    static constexpr float kMaxPixelSize = 2048.0f;

    // Null when the file cannot be read or is not a font.
    static std::unique_ptr<FontFace> Load(const std::filesystem::path& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Metrics for a font size, in the same units as the size.
    float Ascent(float size) const { return ascent_ * Scale(size); }
    float Descent(float size) const { return -descent_ * Scale(size); }  // positive: below the baseline
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t codepoint) const;

    // The glyph at a size in pixels, or null beyond kMaxPixelSize or below a
    // tenth of a pixel.
    const GlyphBitmap* Glyph(char32_t codepoint, float pixelSize);

private:
    struct Stb;
    FontFace();
    float Scale(float size) const { return size / static_cast<float>(unitsPerEm_); }

    std::vector<std::uint8_t> file_;
    std::unique_ptr<Stb> stb_;
    int unitsPerEm_ = 2048;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    std::unordered_map<std::uint64_t, GlyphBitmap> glyphs_;
};

}  // namespace Engine::Render
