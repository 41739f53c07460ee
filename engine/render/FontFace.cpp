/*
 * Reads a font file into memory, keeps its metrics in font units and turns glyphs into coverage
 * bitmaps on demand. Load fills in everything the other methods rely on, and the private
 * constructor keeps half-built faces from callers. The metric methods scale font units by size
 * over units per em, while Glyph rasterises at a pixel size and caches the result. The stb
 * implementation is compiled here with static linkage, so its symbols stay inside this translation
 * unit.
 */
#include "engine/render/FontFace.h"

#include <cmath>

#include "engine/storage/FileUtility.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace Engine::Render {

namespace {
// A cache this large means sizes keep changing; start afresh rather than grow.
constexpr std::size_t kMaxCachedGlyphs = 8192;
}  // namespace

struct FontFace::Stb {
    stbtt_fontinfo info{};
};

FontFace::FontFace() : stb_(std::make_unique<Stb>()) {}
// Defined here because the unique_ptr can destroy Stb only where its type is complete; the header
// just declares it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& path) {
    auto bytes = FileUtility::ReadBytes(path);
    if (!bytes || bytes.value.size() < 12) return nullptr;
    std::unique_ptr<FontFace> face(new FontFace());
    // stb keeps a pointer into these bytes instead of copying them, so the face must own them
    // before stbtt_InitFont and leave them unchanged for its whole life.
    face->file_ = std::move(bytes.value);
    const unsigned char* data = face->file_.data();
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&face->stb_->info, data, offset)) return nullptr;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->stb_->info, &ascent, &descent, &lineGap);
    face->ascent_ = static_cast<float>(ascent);
    face->descent_ = static_cast<float>(descent);
    face->lineGap_ = static_cast<float>(lineGap);
    // The em size from the scale stb gives for a one-unit em.
    const float perUnit = stbtt_ScaleForMappingEmToPixels(&face->stb_->info, 1.0f);
    // The scale for a one-pixel em is one over the units per em, so a font with 1000 units gives
    // 0.001 and comes back as 1000; rounding removes the float error.
    if (perUnit > 0.0f) face->unitsPerEm_ = static_cast<int>(std::lround(1.0f / perUnit));
    if (face->unitsPerEm_ <= 0) face->unitsPerEm_ = 2048;
    return face;
}

float FontFace::Advance(char32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&stb_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(size);
}

float FontFace::Kerning(char32_t left, char32_t right, float size) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&stb_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           Scale(size);
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's missing-glyph entry.
    return stbtt_FindGlyphIndex(&stb_->info, static_cast<int>(codepoint)) != 0;
}

const GlyphBitmap* FontFace::Glyph(char32_t codepoint, float pixelSize) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(pixelSize >= 0.1f) || pixelSize > kMaxPixelSize) return nullptr;
    // Quarter-pixel sizes share a bitmap.
    const auto quarters = static_cast<std::uint64_t>(std::lround(pixelSize * 4.0f));
    // The size in quarters fills the upper 32 bits and the codepoint the lower. Size 12.3 becomes
    // 49 quarters, so it shares the bitmap drawn at 12.25.
    const std::uint64_t key = (quarters << 32) | static_cast<std::uint64_t>(codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // Clearing destroys the cached bitmaps, so a pointer returned by an earlier call may not
    // outlive the next one.
    if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
    const float scale = (static_cast<float>(quarters) / 4.0f) / static_cast<float>(unitsPerEm_);
    GlyphBitmap glyph;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&stb_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    glyph.x0 = x0;
    glyph.y0 = y0;
    // A glyph without ink, such as a space, is cached with zero size and no coverage, so callers
    // must check the size before sampling.
    glyph.width = x1 > x0 ? x1 - x0 : 0;
    glyph.height = y1 > y0 ? y1 - y0 : 0;
    if (glyph.width > 0 && glyph.height > 0) {
        glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
        stbtt_MakeCodepointBitmap(&stb_->info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale,
                                  scale, static_cast<int>(codepoint));
    }
    return &glyphs_.emplace(key, std::move(glyph)).first->second;
}

}  // namespace Engine::Render
