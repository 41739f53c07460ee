/*
 * Writes one value to all four sides or corners of a style, and builds labels, spacers and bubbles
 * on top of that. The Of functions take a style reference and do no null check; the header's
 * templates test the element before calling them. The Add functions create a child, attach it to
 * the given element and return it for further styling.
 */
#include "framework/modules/foundation/UIElementExtensions.h"

namespace Lumora::Utility {

using Engine::DocUi::Length;

void UIElementExtensions::SetBorderRadiusOf(Engine::DocUi::Style& style, float radius) {
    style.borderBottomLeftRadius = Length::Pixels(radius);
    style.borderBottomRightRadius = Length::Pixels(radius);
    style.borderTopLeftRadius = Length::Pixels(radius);
    style.borderTopRightRadius = Length::Pixels(radius);
}

void UIElementExtensions::SetPaddingOf(Engine::DocUi::Style& style, float padding) {
    style.paddingTop = Length::Pixels(padding);
    style.paddingRight = Length::Pixels(padding);
    style.paddingBottom = Length::Pixels(padding);
    style.paddingLeft = Length::Pixels(padding);
}

void UIElementExtensions::SetMarginOf(Engine::DocUi::Style& style, float margin) {
    style.marginTop = Length::Pixels(margin);
    style.marginRight = Length::Pixels(margin);
    style.marginBottom = Length::Pixels(margin);
    style.marginLeft = Length::Pixels(margin);
}

// Border widths are plain floats, unlike padding, margin and radius, which are wrapped as pixel
// lengths.
void UIElementExtensions::SetBorderOf(Engine::DocUi::Style& style, int width) {
    const auto w = static_cast<float>(width);
    style.borderLeftWidth = w;
    style.borderTopWidth = w;
    style.borderRightWidth = w;
    style.borderBottomWidth = w;
}

void UIElementExtensions::SetBorderWidthOf(Engine::DocUi::Style& style, float width) {
    style.borderTopWidth = width;
    style.borderRightWidth = width;
    style.borderBottomWidth = width;
    style.borderLeftWidth = width;
}

void UIElementExtensions::SetBorderColorOf(Engine::DocUi::Style& style, const Engine::Color& color) {
    style.borderTopColor = color;
    style.borderRightColor = color;
    style.borderBottomColor = color;
    style.borderLeftColor = color;
}

UIElementExtensions::LabelPtr UIElementExtensions::AddLabel(const Element& content, const std::string& text) {
    if (!content) return nullptr;
    auto label = std::make_shared<Engine::DocUi::Label>(text);
    content->Add(label);
    return label;
}

UIElementExtensions::LabelPtr UIElementExtensions::AddLabelSmall(const Element& content, const std::string& text) {
    auto label = AddLabel(content, text);
    // Needed because the style is written directly below, and AddLabel returns null when there is
    // no parent.
    if (!label) return nullptr;
    label->style.fontSize = SmallLabelFontSize;
    label->style.opacity = SmallLabelOpacity;
    label->style.paddingLeft = Length::Pixels(SmallLabelSidePadding);
    label->style.paddingRight = Length::Pixels(SmallLabelSidePadding);
    return label;
}

// Needs no null check of its own: SetFontSize passes a null label straight through.
UIElementExtensions::LabelPtr UIElementExtensions::AddLabelHeader(const Element& content, const std::string& text) {
    return SetFontSize(AddLabel(content, text), HeaderLabelFontSize);
}

// Just the height is set, so the width is left to the layout.
UIElementExtensions::Element UIElementExtensions::AddSpace(const Element& content, float height) {
    if (!content) return nullptr;
    auto space = std::make_shared<Engine::DocUi::VisualElement>();
    space->style.height = Length::Pixels(height);
    content->Add(space);
    return space;
}

// Restyles the given element itself and returns the same pointer, overwriting any padding, margin,
// radius or background it had.
UIElementExtensions::Element UIElementExtensions::MakeElementBubble(const Element& content) {
    if (!content) return nullptr;
    content->style.backgroundColor = BubbleBackground;
    SetBorderRadiusOf(content->style, BubbleRadius);
    SetPaddingOf(content->style, BubblePadding);
    SetMarginOf(content->style, BubbleMargin);
    // Has to follow SetPaddingOf, which writes all four sides: top and bottom stay at 5 pixels
    // while left and right drop to 4. In the other order the sides would end at 5.
    content->style.paddingLeft = Length::Pixels(BubbleSidePadding);
    content->style.paddingRight = Length::Pixels(BubbleSidePadding);
    content->style.overflow = Engine::DocUi::Overflow::Hidden;
    return content;
}

}  // namespace Lumora::Utility
