#pragma once
#include <memory>
#include <string_view>

#include "engine/render/FontFace.h"

namespace Lumora::Utility {

// Whether a font can show a text, with a fall-back to the engine's built-in
// font ("LegacyRuntime.ttf", here the renderer's regular face). Fonts are
// shared; the default font is held weakly, so one that is destroyed falls
// back to the built-in font.
class FontUtility {
public:
    using Font = std::shared_ptr<Engine::Render::FontFace>;
    static constexpr const char* BuiltInFontName = "LegacyRuntime.ttf";

    // The set font while it lives, else the built-in one (null only when the
    // machine has no font at all).
    static Font DefaultFont();
    // Null unsets it.
    static void SetDefaultFont(const Font& font);
    // Loaded on first use and kept for the process.
    static Font BuiltInFont();

    // True at once for tab, line feed, carriage return, delete, no-break
    // space and the right single quotation mark; otherwise the font's answer
    // (no font has no glyph).
    static bool FontHasCharacter(const Engine::Render::FontFace* font, char32_t character);
    // The source font when it has every character of the UTF-8 text (code
    // points above U+FFFF are not checked); at the first one it lacks, a
    // warning and DefaultFont. A byte that is not UTF-8 counts as U+FFFD.
    static Font ValidateText(const Font& sourceFont, std::string_view text);
};

}  // namespace Lumora::Utility
