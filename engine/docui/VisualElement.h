#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/docui/ScheduledItem.h"
#include "engine/docui/Style.h"

namespace Engine::DocUi {

class Documents;

// An element of the retained document UI: a name, style classes, an inline
// style and ordered children. Elements are held by shared pointers: a parent
// owns its children, a document root is owned by the world's Documents.
// Add, Insert, Remove and Clear work on the content container (the element
// itself, a foldout's content); the hierarchy calls reach the element's own
// children (a foldout's header and content).
class VisualElement : public std::enable_shared_from_this<VisualElement> {
public:
    VisualElement() = default;
    explicit VisualElement(std::string elementName) : name(std::move(elementName)) {}
    virtual ~VisualElement();
    VisualElement(const VisualElement&) = delete;
    VisualElement& operator=(const VisualElement&) = delete;

    std::string name;
    Style style;

    void AddToClassList(const std::string& className);
    void RemoveFromClassList(std::string_view className);
    bool ClassListContains(std::string_view className) const;
    const std::vector<std::string>& classList() const { return classes_; }

    // The hierarchy parent; null for a detached element or a root.
    VisualElement* parent() const { return parent_; }
    virtual VisualElement& contentContainer() { return *this; }
    const VisualElement& contentContainer() const { return const_cast<VisualElement*>(this)->contentContainer(); }

    // Appends to the content container; an element with a parent leaves it first.
    void Add(std::shared_ptr<VisualElement> child);
    void Insert(std::size_t index, std::shared_ptr<VisualElement> child);
    // Removes a child of the content container; false when it is none.
    bool Remove(const VisualElement& child);
    void RemoveFromHierarchy();
    void Clear();
    const std::vector<std::shared_ptr<VisualElement>>& Children() const { return contentContainer().children_; }
    std::size_t childCount() const { return Children().size(); }
    VisualElement* ElementAt(std::size_t index) const;

    // The element's own children, whatever its content container is.
    void HierarchyAdd(std::shared_ptr<VisualElement> child);
    void HierarchyInsert(std::size_t index, std::shared_ptr<VisualElement> child);
    const std::vector<std::shared_ptr<VisualElement>>& HierarchyChildren() const { return children_; }

    // The first descendant (depth first, the element itself excluded) of type T.
    template <class T>
    T* Q() const {
        for (const auto& child : children_) {
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
            if (auto* deeper = child->template Q<T>()) return deeper;
        }
        return nullptr;
    }

    // Runs `action` every `intervalMs` of unscaled real time while the element
    // is attached to a document root; it goes with the element.
    std::shared_ptr<ScheduledItem> Schedule(std::function<void()> action, long intervalMs);
    const std::vector<std::shared_ptr<ScheduledItem>>& scheduledItems() const { return scheduled_; }

    // Whether the element sits under a root of the world's documents.
    bool IsAttached() const;

    // Keeps an object alive as long as the element (a panel living with its root).
    void Hold(std::shared_ptr<void> object) { held_.push_back(std::move(object)); }

    virtual std::string_view TypeName() const { return "VisualElement"; }
    // What a tree dump shows after the type, name and classes (a text, a value).
    virtual std::string Describe() const { return {}; }

private:
    friend class Documents;
    void Adopt(std::shared_ptr<VisualElement>& child);

    VisualElement* parent_ = nullptr;
    const Documents* documentRootOf_ = nullptr;
    std::vector<std::shared_ptr<VisualElement>> children_;
    std::vector<std::string> classes_;
    std::vector<std::shared_ptr<ScheduledItem>> scheduled_;
    std::vector<std::shared_ptr<void>> held_;
};

}  // namespace Engine::DocUi
