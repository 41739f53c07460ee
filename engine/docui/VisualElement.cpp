/*
 * Keeps the element tree consistent: a parent owns its children through shared pointers, and a
 * child points back with a raw parent_. Insertions go through HierarchyInsert, where Adopt checks
 * the child and detaches it from its old parent before it is linked. Removals take the child out
 * of the list and clear its parent_, so a child held elsewhere lives on as a detached element.
 * Questions about ancestors, enabled state and attachment are answered by walking up parent_.
 */
#include "engine/docui/VisualElement.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::DocUi {

VisualElement::~VisualElement() {
    // Children outliving this element (held elsewhere) must not point back to it.
    for (const auto& child : children_) child->parent_ = nullptr;
}

void VisualElement::AddToClassList(const std::string& className) {
    // Keeps the list free of duplicates, in the order the classes were added.
    if (!ClassListContains(className)) classes_.push_back(className);
}

void VisualElement::RemoveFromClassList(std::string_view className) {
    std::erase(classes_, std::string(className));
}

bool VisualElement::ClassListContains(std::string_view className) const {
    return std::find(classes_.begin(), classes_.end(), className) != classes_.end();
}

// All checks come before the detaching, so a refused child stays where it was. On return the child
// has no parent, and the caller must link it.
void VisualElement::Adopt(std::shared_ptr<VisualElement>& child) {
    if (!child) throw std::invalid_argument("VisualElement: null child");
    // Starts at this element itself and goes up to the root. A cycle would keep its elements alive
    // through their shared pointers and make the upward walks endless.
    for (const VisualElement* up = this; up != nullptr; up = up->parent_)
        if (up == child.get()) throw std::invalid_argument("VisualElement: an element cannot contain itself");
    if (child->documentRootOf_ != nullptr) throw std::invalid_argument("VisualElement: a document root has no parent");
    child->RemoveFromHierarchy();
}

void VisualElement::Add(std::shared_ptr<VisualElement> child) {
    VisualElement& content = contentContainer();
    // The size is taken from the content container, which may be another element than this one.
    content.HierarchyInsert(content.children_.size(), std::move(child));
}

void VisualElement::Insert(std::size_t index, std::shared_ptr<VisualElement> child) {
    contentContainer().HierarchyInsert(index, std::move(child));
}

void VisualElement::HierarchyAdd(std::shared_ptr<VisualElement> child) {
    HierarchyInsert(children_.size(), std::move(child));
}

void VisualElement::HierarchyInsert(std::size_t index, std::shared_ptr<VisualElement> child) {
    Adopt(child);
    child->parent_ = this;
    // The index is clamped here, after Adopt, because detaching may have shortened this same list.
    // Adding A again to A, B, C asks for index 3, finds two children left, and gives B, C, A.
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), std::move(child));
}

bool VisualElement::Remove(const VisualElement& child) {
    VisualElement& content = contentContainer();
    auto it = std::find_if(content.children_.begin(), content.children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == content.children_.end()) return false;
    std::shared_ptr<VisualElement> keep = std::move(*it);  // dies after the list is consistent
    content.children_.erase(it);
    keep->parent_ = nullptr;
    return true;
}

// Searches the parent's own list, not its content container, so it also works for a control's
// inner parts.
void VisualElement::RemoveFromHierarchy() {
    VisualElement* from = parent_;
    if (from == nullptr) return;
    auto it = std::find_if(from->children_.begin(), from->children_.end(), [&](const auto& c) { return c.get() == this; });
    parent_ = nullptr;
    if (it == from->children_.end()) return;
    // This may be the last reference, in which case the element is destroyed when the function
    // returns; nothing after this may rely on it staying alive.
    std::shared_ptr<VisualElement> keep = std::move(*it);
    from->children_.erase(it);
}

void VisualElement::Clear() {
    std::vector<std::shared_ptr<VisualElement>> gone;
    // Swapped out first, so the list is already empty when the children are released at the end of
    // the function.
    gone.swap(contentContainer().children_);
    for (const auto& child : gone) child->parent_ = nullptr;
}

// An index past the end gives null instead of failing.
VisualElement* VisualElement::ElementAt(std::size_t index) const {
    const auto& children = Children();
    return index < children.size() ? children[index].get() : nullptr;
}

std::shared_ptr<ScheduledItem> VisualElement::Schedule(std::function<void()> action, long intervalMs) {
    // Zero is accepted; negative intervals are refused before anything is stored.
    if (intervalMs < 0) throw std::invalid_argument("VisualElement::Schedule: negative interval");
    scheduled_.push_back(std::make_shared<ScheduledItem>(std::move(action), intervalMs));
    // The element and the caller share the item.
    return scheduled_.back();
}

std::shared_ptr<ScheduledItem> VisualElement::ScheduleEveryFrameUntil(std::function<void(float)> action,
                                                                      std::function<bool()> until, FrameTime time) {
    if (!action) throw std::invalid_argument("VisualElement::ScheduleEveryFrameUntil: no action");
    scheduled_.push_back(std::make_shared<ScheduledItem>(std::move(action), std::move(until), time));
    return scheduled_.back();
}

// Walks up from `other`, so the cost depends on its depth and not on the size of this subtree.
bool VisualElement::Contains(const VisualElement& other) const {
    for (const VisualElement* up = &other; up != nullptr; up = up->parent_)
        if (up == this) return true;
    return false;
}

// One disabled ancestor is enough to answer false, whatever the element's own flag says.
bool VisualElement::enabledInHierarchy() const {
    for (const VisualElement* up = this; up != nullptr; up = up->parent_)
        if (!up->enabledSelf_) return false;
    return true;
}

bool VisualElement::IsAttached() const {
    const VisualElement* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    // Checking the topmost element is enough, because Adopt refuses to give a document root a
    // parent.
    return top->documentRootOf_ != nullptr;
}

const Documents* VisualElement::AttachedDocuments() const {
    const VisualElement* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    return top->documentRootOf_;
}

}  // namespace Engine::DocUi
