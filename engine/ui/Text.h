#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

// A label. Rich-text tags are kept as written; nothing is laid out.
class Text final : public Graphic {
public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float value) { fontSize_ = value; }
    bool richText() const { return richText_; }
    void SetRichText(bool value) { richText_ = value; }

private:
    std::string text_;
    float fontSize_ = 36.0f;
    bool richText_ = true;
};

}  // namespace Engine
