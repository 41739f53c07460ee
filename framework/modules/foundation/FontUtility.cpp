/*
 * Picks a font able to show a text and falls back to a default one. ValidateText walks the text
 * and asks FontHasCharacter about its characters; at the first gap it turns to DefaultFont, which
 * prefers the font that was set and otherwise loads the built-in one. The set font, the library
 * and the built-in face sit in one process-wide state under one mutex.
 */
#include "framework/modules/foundation/FontUtility.h"

#include <mutex>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Utility {

namespace {

struct FontUtilityState {
    std::mutex mutex;
    std::weak_ptr<Engine::Render::FontFace> defaultFont;
    std::shared_ptr<Engine::Render::FontLibrary> library;
    FontUtility::Font builtIn;
};

FontUtilityState& FontUtilityShared() {
    static FontUtilityState state;
    return state;
}

// The caller must hold state.mutex. DefaultFont uses this and not BuiltInFont, which would lock
// the same mutex a second time.
FontUtility::Font BuiltInFontLocked(FontUtilityState& state) {
    // The library marks the attempt: if it has no regular face, builtIn stays null and later calls
    // do not try again.
    if (!state.library) {
        state.library = std::make_shared<Engine::Render::FontLibrary>();
        // The face lives as long as the library that owns it.
        if (Engine::Render::FontFace* regular = state.library->Regular())
            state.builtIn = FontUtility::Font(state.library, regular);
    }
    return state.builtIn;
}

}  // namespace

FontUtility::Font FontUtility::DefaultFont() {
    FontUtilityState& state = FontUtilityShared();
    std::lock_guard lock(state.mutex);
    if (Font set = state.defaultFont.lock()) return set;
    return BuiltInFontLocked(state);
}

void FontUtility::SetDefaultFont(const Font& font) {
    FontUtilityState& state = FontUtilityShared();
    std::lock_guard lock(state.mutex);
    // Only a weak reference is kept, so the caller must hold the font for as long as it should
    // stay the default.
    state.defaultFont = font;
}

FontUtility::Font FontUtility::BuiltInFont() {
    FontUtilityState& state = FontUtilityShared();
    std::lock_guard lock(state.mutex);
    return BuiltInFontLocked(state);
}

bool FontUtility::FontHasCharacter(const Engine::Render::FontFace* font, char32_t character) {
    // Comes before the null test, so even a null font is said to have a tab or a line feed.
    switch (character) {
        case 9:
        case 10:
        case 13:
        case 127:
        case 160:
        case 0x2019: return true;
        default: return font != nullptr && font->HasGlyph(character);
    }
}

FontUtility::Font FontUtility::ValidateText(const Font& sourceFont, std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        char32_t character = 0;
        std::size_t length = Engine::Utf8::Decode(text, position, character);
        // Nothing could be decoded, so one byte is skipped; without this the position would stand
        // still and the loop never end. In "A", byte FF, "B" the middle byte is checked as U+FFFD,
        // then "B" as usual.
        if (length == 0) {
            character = 0xFFFD;
            length = 1;
        }
        position += length;
        if (character > 0xFFFF) continue;  // a surrogate pair elsewhere: not checked
        if (FontHasCharacter(sourceFont.get(), character)) continue;
        std::string shown;
        Engine::Utf8::Append(shown, character);
        // A text that is not UTF-8 is logged as the replacement characters it shows.
        std::string whole;
        for (std::string_view piece : Engine::Utf8::SplitCodePoints(text)) {
            char32_t c = 0;
            if (Engine::Utf8::Decode(piece, 0, c) == 0) c = 0xFFFD;
            Engine::Utf8::Append(whole, c);
        }
        Log::WarningFormat("Unsupported character {0} ({1}) in text \"{2}\"", shown, static_cast<int>(character), whole);
        // The search ends here, so one call warns at most once. The returned font is not checked
        // against the text.
        return DefaultFont();
    }
    return sourceFont;
}

}  // namespace Lumora::Utility
