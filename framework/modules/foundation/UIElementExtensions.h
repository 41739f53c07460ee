#pragma once
#include <memory>
#include <string>

#include "engine/docui/Label.h"
#include "engine/docui/VisualElement.h"
#include "engine/math/Color.h"

namespace Lumora::Utility {

// Common style values and ready-styled labels and spacers for panels that
// build their own document elements. Each returns what it styled or added;
// given no element, the setters change nothing and the Add forms add nothing
// and return null.
class UIElementExtensions {
public:
    using Element = std::shared_ptr<Engine::DocUi::VisualElement>;
    using LabelPtr = std::shared_ptr<Engine::DocUi::Label>;

    static constexpr float SmallLabelFontSize = 10.0f;
    static constexpr float SmallLabelOpacity = 0.65f;
    static constexpr float SmallLabelSidePadding = 4.0f;
    static constexpr float HeaderLabelFontSize = 16.0f;
    static constexpr Engine::Color BubbleBackground{0.35f, 0.35f, 0.35f, 0.35f};
    static constexpr float BubbleRadius = 5.0f;
    static constexpr float BubblePadding = 5.0f;
    static constexpr float BubbleMargin = 5.0f;
    static constexpr float BubbleSidePadding = 4.0f;

    template <class E>
    static std::shared_ptr<E> SetFontSize(std::shared_ptr<E> label, float size) {
        if (label) label->style.fontSize = size;
        return label;
    }
    template <class E>
    static std::shared_ptr<E> SetOpacity(std::shared_ptr<E> element, float opacity) {
        if (element) element->style.opacity = opacity;
        return element;
    }
    // The text colour.
    template <class E>
    static std::shared_ptr<E> SetColor(std::shared_ptr<E> label, const Engine::Color& color) {
        if (label) label->style.color = color;
        return label;
    }
    // Bottom left, bottom right, top left, top right.
    template <class E>
    static std::shared_ptr<E> SetBorderRadius(std::shared_ptr<E> element, float radius) {
        if (element) SetBorderRadiusOf(element->style, radius);
        return element;
    }
    // Top, right, bottom, left.
    template <class E>
    static std::shared_ptr<E> SetPadding(std::shared_ptr<E> element, float padding) {
        if (element) SetPaddingOf(element->style, padding);
        return element;
    }
    // Top, right, bottom, left.
    template <class E>
    static std::shared_ptr<E> SetMargin(std::shared_ptr<E> element, float margin) {
        if (element) SetMarginOf(element->style, margin);
        return element;
    }
    // Whole-number widths: left, top, right, bottom.
    template <class E>
    static std::shared_ptr<E> SetBorder(std::shared_ptr<E> element, int width) {
        if (element) SetBorderOf(element->style, width);
        return element;
    }
    // Fractional widths: top, right, bottom, left.
    template <class E>
    static std::shared_ptr<E> SetBorderWidth(std::shared_ptr<E> element, float width) {
        if (element) SetBorderWidthOf(element->style, width);
        return element;
    }
    // Top, right, bottom, left.
    template <class E>
    static std::shared_ptr<E> SetBorderColor(std::shared_ptr<E> element, const Engine::Color& color) {
        if (element) SetBorderColorOf(element->style, color);
        return element;
    }

    static LabelPtr AddLabel(const Element& content, const std::string& text);
    // Font size 10, opacity 0.65, padding left and right 4.
    static LabelPtr AddLabelSmall(const Element& content, const std::string& text);
    // Font size 16.
    static LabelPtr AddLabelHeader(const Element& content, const std::string& text);
    // An empty element of that height.
    static Element AddSpace(const Element& content, float height);
    // The bubble: background, radius, padding and margin, then padding left
    // and right, overflow hidden.
    static Element MakeElementBubble(const Element& content);

private:
    static void SetBorderRadiusOf(Engine::DocUi::Style& style, float radius);
    static void SetPaddingOf(Engine::DocUi::Style& style, float padding);
    static void SetMarginOf(Engine::DocUi::Style& style, float margin);
    static void SetBorderOf(Engine::DocUi::Style& style, int width);
    static void SetBorderWidthOf(Engine::DocUi::Style& style, float width);
    static void SetBorderColorOf(Engine::DocUi::Style& style, const Engine::Color& color);
};

}  // namespace Lumora::Utility
