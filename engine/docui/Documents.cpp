#include "engine/docui/Documents.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine::DocUi {

namespace {

void CollectScheduledElements(const std::shared_ptr<VisualElement>& element,
                              std::vector<std::shared_ptr<VisualElement>>& into) {
    if (!element->scheduledItems().empty()) into.push_back(element);
    for (const auto& child : element->HierarchyChildren()) CollectScheduledElements(child, into);
}

}  // namespace

Documents::~Documents() {
    for (const auto& root : roots_) root->documentRootOf_ = nullptr;
}

std::shared_ptr<VisualElement> Documents::CreateRoot(std::string name) {
    auto root = std::make_shared<VisualElement>(std::move(name));
    root->documentRootOf_ = this;
    roots_.push_back(root);
    return root;
}

void Documents::RemoveRoot(const VisualElement& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return;
    std::shared_ptr<VisualElement> keep = std::move(*it);
    roots_.erase(it);
    keep->documentRootOf_ = nullptr;
}

void Documents::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::AfterUpdate) return;
    // Taken first: an action may change the tree; what it detached runs no more.
    std::vector<std::shared_ptr<VisualElement>> elements;
    const std::vector<std::shared_ptr<VisualElement>> roots = roots_;
    for (const auto& root : roots) CollectScheduledElements(root, elements);
    const double nowMs = world().time().realtimeSinceStartup() * 1000.0;
    for (const auto& element : elements) {
        const std::vector<std::shared_ptr<ScheduledItem>> items = element->scheduledItems();
        for (const auto& item : items) {
            if (!element->IsAttached()) break;
            item->Tick(nowMs);
        }
    }
}

}  // namespace Engine::DocUi
