/*
 * Builds the header toggle, opened without raising a change, and adds the content element after
 * it.
 */
#include "engine/docui/Foldout.h"

namespace Engine::DocUi {

Foldout::Foldout() : VisualElement(ElementKind::Foldout), header_(std::make_shared<Toggle>()), content_(std::make_shared<VisualElement>("content")) {
    header_->SetValueWithoutNotify(true);
    HierarchyAdd(header_);
    HierarchyAdd(content_);
}

}  // namespace Engine::DocUi
