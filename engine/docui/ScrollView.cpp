/*
 * Keeps a scroll offset between 0 and the content's overflow, which the layout reports through
 * SetContentExtent. ScrollTo works from the positions of the last layout.
 */
#include "engine/docui/ScrollView.h"

#include <algorithm>

namespace Engine::DocUi {

ScrollView::ScrollView() : VisualElement(ElementKind::ScrollView), content_(std::make_shared<VisualElement>("content")) {
    HierarchyAdd(content_);
}

void ScrollView::SetScrollOffset(float offset) { offset_ = std::clamp(offset, 0.0f, maxOffset_); }

void ScrollView::SetContentExtent(float contentHeight, float viewHeight) {
    maxOffset_ = std::max(0.0f, contentHeight - viewHeight);
    // Content that shrank may leave the old offset past the new end.
    offset_ = std::clamp(offset_, 0.0f, maxOffset_);
}

void ScrollView::ScrollTo(const VisualElement& element) {
    if (!content_->Contains(element) || !element.laidOut()) return;
    const Rect& view = layout();
    const Rect& target = element.layout();
    // An element taller than the view stops with its top at the view's top: for a view from 0 to
    // 100, one from 90 to 250 scrolls by 90, not 150.
    if (target.yMin() < view.yMin()) SetScrollOffset(offset_ - (view.yMin() - target.yMin()));
    else if (target.yMax() > view.yMax()) SetScrollOffset(offset_ + std::min(target.yMax() - view.yMax(), target.yMin() - view.yMin()));
}

}  // namespace Engine::DocUi
