#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A label. Rich-text tags are kept as written; the renderer lays it out in
// the element's rectangle by its alignment, wrapping words at the edge
// unless wrapping is off.
class Text final : public Graphic {
public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    // Written over the kept text, so a label set again and again reuses its storage.
    void SetText(std::string_view value) { text_.assign(value); }
    // Rewrites the text in place through write(std::string&), keeping its
    // storage: for labels rewritten all game long.
    template <class Write>
    void EditText(Write&& write) {
        write(text_);
    }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float value) { fontSize_ = value; }
    bool richText() const { return richText_; }
    void SetRichText(bool value) { richText_ = value; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value) { alignment_ = value; }
    bool enableWordWrapping() const { return enableWordWrapping_; }
    void SetEnableWordWrapping(bool value) { enableWordWrapping_ = value; }

private:
    std::string text_;
    float fontSize_ = 36.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool enableWordWrapping_ = true;
};

}  // namespace Engine
