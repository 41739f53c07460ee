/*
 * Holds the roots of the element trees and the list of shown documents, and after each Update
 * ticks the scheduled items found under those roots. A root carries a back pointer to this object
 * from its creation until its removal or this object's end. Shown documents are plain pointers, so
 * a document must unregister before it is destroyed. The tick walks copies of the lists, since the
 * actions it runs may change the tree.
 */
#include "engine/docui/Documents.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/docui/UiDocument.h"

namespace Engine::DocUi {

namespace {

void CollectScheduledElements(const std::shared_ptr<VisualElement>& element,
                              std::vector<std::shared_ptr<VisualElement>>& into) {
    if (!element->scheduledItems().empty()) into.push_back(element);
    for (const auto& child : element->HierarchyChildren()) CollectScheduledElements(child, into);
}

}  // namespace

Documents::~Documents() {
    // Roots are shared, so one may outlive this object; its back pointer would then dangle.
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
    // The list may hold the last reference to the root, so this one keeps it alive until its back
    // pointer is cleared.
    std::shared_ptr<VisualElement> keep = std::move(*it);
    roots_.erase(it);
    keep->documentRootOf_ = nullptr;
}

UiDocument* Documents::DocumentOf(const VisualElement& element) const {
    const VisualElement* top = &element;
    while (top->parent() != nullptr) top = top->parent();
    // Only a document's own root matches, so an element under any other root gives null.
    for (UiDocument* document : shown_)
        if (document->rootVisualElement().get() == top) return document;
    return nullptr;
}

void Documents::Register(UiDocument& document) {
    if (std::find(shown_.begin(), shown_.end(), &document) == shown_.end()) shown_.push_back(&document);
}

void Documents::Unregister(UiDocument& document) { std::erase(shown_, &document); }

const std::vector<UiDocument*>& Documents::ShownDocuments() {
    // Stable insertion sort in place: few documents, no buffer, ties keep the order they were shown in.
    for (std::size_t i = 1; i < shown_.size(); ++i)
        for (std::size_t j = i; j > 0 && shown_[j]->sortingOrder() < shown_[j - 1]->sortingOrder(); --j)
            std::swap(shown_[j], shown_[j - 1]);
    return shown_;
}

void Documents::ShownDocuments(std::vector<UiDocument*>& out) {
    const auto& sorted = ShownDocuments();
    out.assign(sorted.begin(), sorted.end());
}

void Documents::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::AfterUpdate) return;
    // Taken first: an action may change the tree; what it detached runs no more.
    scheduledScratch_.clear();
    rootsScratch_.assign(roots_.begin(), roots_.end());
    for (const auto& root : rootsScratch_) CollectScheduledElements(root, scheduledScratch_);
    const Time& time = world().time();
    const double nowMs = time.realtimeSinceStartup() * 1000.0;
    for (const auto& element : scheduledScratch_) {
        // A copy, because an action may add items to its own element and so move the vector's
        // storage; an item added that way waits for the next frame.
        itemsScratch_.assign(element->scheduled_.begin(), element->scheduled_.end());
        for (const auto& item : itemsScratch_) {
            // Asked before every item, since the one just run may have detached the element.
            if (!element->IsAttached()) break;
            item->Tick(nowMs, time.deltaTime(), time.unscaledDeltaTime());
        }
        // Drops finished items only; a paused one still counts as running and stays.
        std::erase_if(element->scheduled_, [](const auto& item) { return !item->isRunning(); });
    }
    // Clearing lets go of the shared references, so removed elements do not live on until the next
    // frame, while the vectors keep their capacity.
    scheduledScratch_.clear();
    rootsScratch_.clear();
    itemsScratch_.clear();
}

}  // namespace Engine::DocUi
