#pragma once
#include <memory>

#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

enum class ScrollerVisibility { Auto, AlwaysVisible, Hidden };

// A window onto taller content: Add and Clear act on its content, which the
// layout places moved up by the scroll offset and always clips to the view.
class ScrollView : public VisualElement {
public:
    static constexpr ElementKind Kind = ElementKind::ScrollView;
    ScrollView();

    VisualElement& contentContainer() override { return *content_; }
    float scrollOffset() const { return offset_; }
    // Held between 0 and how far the content reaches below the view.
    void SetScrollOffset(float offset);
    void ScrollBy(float delta) { SetScrollOffset(offset_ + delta); }
    // Scrolls the least that brings the element (inside the content) into view.
    void ScrollTo(const VisualElement& element);
    ScrollerVisibility horizontalScrollerVisibility = ScrollerVisibility::Auto;

    // The content's height beyond the view, from the last layout.
    float maxScrollOffset() const { return maxOffset_; }
    void SetContentExtent(float contentHeight, float viewHeight);

    std::string_view TypeName() const override { return "ScrollView"; }

private:
    std::shared_ptr<VisualElement> content_;
    float offset_ = 0.0f;
    float maxOffset_ = 0.0f;
};

}  // namespace Engine::DocUi
