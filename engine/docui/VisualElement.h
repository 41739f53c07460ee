#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/docui/ScheduledItem.h"
#include "engine/docui/Style.h"
#include "engine/math/Rect.h"

namespace Engine::DocUi {

class Documents;
class DocumentLayoutPass;

// What an element is, so hot walks need no dynamic_cast; custom element
// types derived from VisualElement are plain elements.
enum class ElementKind : std::uint8_t { Element, Label, Button, Toggle, Foldout, Slider, Dropdown, TextField, ScrollView, ListView };

// Whether the pointer can pick the element (Ignore: taps pass to what lies below it).
enum class PickingMode { Position, Ignore };

// An element of the retained document UI: a name, style classes, an inline
// style and ordered children. Elements are held by shared pointers: a parent
// owns its children, a document root is owned by the world's Documents.
// Add, Insert, Remove and Clear work on the content container (the element
// itself, a foldout's content); the hierarchy calls reach the element's own
// children (a foldout's header and content).
class VisualElement : public std::enable_shared_from_this<VisualElement> {
public:
    static constexpr ElementKind Kind = ElementKind::Element;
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

    // The first element of type T, depth first with the element itself
    // included, whose name (when given) and style class (when given) match.
    template <class T = VisualElement>
    T* Q(std::string_view elementName = {}, std::string_view className = {}) const {
        auto* self = const_cast<VisualElement*>(this);
        if (auto* found = dynamic_cast<T*>(self); found != nullptr && self->Matches(elementName, className)) return found;
        for (const auto& child : children_)
            if (auto* deeper = child->template Q<T>(elementName, className)) return deeper;
        return nullptr;
    }
    VisualElement* Q(std::string_view elementName) const { return Q<VisualElement>(elementName); }
    // Every such element, depth first, into `out` (appended).
    template <class T = VisualElement>
    void QueryAll(std::vector<T*>& out, std::string_view elementName = {}, std::string_view className = {}) const {
        auto* self = const_cast<VisualElement*>(this);
        if (auto* found = dynamic_cast<T*>(self); found != nullptr && self->Matches(elementName, className))
            out.push_back(found);
        for (const auto& child : children_) child->template QueryAll<T>(out, elementName, className);
    }
    // Whether `other` is this element or lies below it.
    bool Contains(const VisualElement& other) const;
    std::shared_ptr<VisualElement> SharedSelf() { return shared_from_this(); }

    // A disabled element and everything below it take no input.
    bool enabledSelf() const { return enabledSelf_; }
    bool enabledInHierarchy() const;
    void SetEnabled(bool enabled) { enabledSelf_ = enabled; }
    PickingMode pickingMode = PickingMode::Position;

    // Where the last layout put the element, in panel units from the panel's
    // top left corner (y down); its clip (what shows of it) and whether it was
    // laid out at all (false under a display-none element or detached).
    const Rect& layout() const { return layout_; }
    const Rect& clipRect() const { return clip_; }
    bool laidOut() const { return laidOut_; }
    // Whether any of it shows inside the views and hidden overflows above it.
    bool InView() const { return clip_.width > 0.0f && clip_.height > 0.0f; }
    // The style after the document's class table, and the opacity multiplied down.
    const Style& resolvedStyle() const { return resolved_; }
    float resolvedOpacity() const { return resolvedOpacity_; }
    // Shown as far as visibility goes (it and every element above it visible).
    bool visibleInHierarchy() const { return visible_; }
    // Raised by the layout when the element's rectangle changed.
    Event<>& geometryChanged() { return geometryChanged_; }
    // Raised by a press and release on the element or below it (after the control's own handling,
    // then on each element above it); handlers are removed by their subscription or identity.
    Event<>& clickEvent() { return clickEvent_; }

    // Whether a hierarchy child takes part in layout, drawing and input (a
    // closed foldout leaves its content out).
    virtual bool ShowsChild(const VisualElement& child) const {
        (void)child;
        return true;
    }

    // Runs `action` every `intervalMs` of unscaled real time while the element
    // is attached to a document root; it goes with the element.
    std::shared_ptr<ScheduledItem> Schedule(std::function<void()> action, long intervalMs);
    // Runs `action` every frame while attached until `until` answers true
    // (asked before each run), handed the frame time of the kind asked for.
    std::shared_ptr<ScheduledItem> ScheduleEveryFrameUntil(std::function<void(float)> action, std::function<bool()> until,
                                                           FrameTime time);
    const std::vector<std::shared_ptr<ScheduledItem>>& scheduledItems() const { return scheduled_; }

    // Whether the element sits under a root of the world's documents.
    bool IsAttached() const;
    // The documents whose root the element sits under, or null.
    const Documents* AttachedDocuments() const;

    // Keeps an object alive as long as the element (a panel living with its root).
    void Hold(std::shared_ptr<void> object) { held_.push_back(std::move(object)); }

    ElementKind kind() const { return kind_; }

    virtual std::string_view TypeName() const { return "VisualElement"; }
    // What a tree dump shows after the type, name and classes (a text, a value).
    virtual std::string Describe() const { return {}; }

protected:
    explicit VisualElement(ElementKind kind) : kind_(kind) {}

private:
    friend class Documents;
    friend class DocumentLayoutPass;
    void Adopt(std::shared_ptr<VisualElement>& child);
    bool Matches(std::string_view elementName, std::string_view className) const {
        return (elementName.empty() || name == elementName) && (className.empty() || ClassListContains(className));
    }

    VisualElement* parent_ = nullptr;
    const Documents* documentRootOf_ = nullptr;
    std::vector<std::shared_ptr<VisualElement>> children_;
    std::vector<std::string> classes_;
    std::vector<std::shared_ptr<ScheduledItem>> scheduled_;
    std::vector<std::shared_ptr<void>> held_;
    ElementKind kind_ = ElementKind::Element;
    bool enabledSelf_ = true;
    bool laidOut_ = false;
    Rect layout_;
    Rect clip_;
    Style resolved_;
    float resolvedOpacity_ = 1.0f;
    bool visible_ = true;
    Event<> geometryChanged_;
    Rect reportedLayout_;
    Event<> clickEvent_;
    // The last measured text, so an unchanged label costs no font work.
    struct TextMeasure {
        std::string text;
        float size = -1.0f;
        float wrapWidth = -1.0f;
        float width = 0.0f;
        float height = 0.0f;
    } measure_;
};

// The element as a control type when it is one (by kind, not by RTTI).
template <class T>
T* ElementAs(VisualElement* element) {
    return element != nullptr && element->kind() == T::Kind ? static_cast<T*>(element) : nullptr;
}
template <class T>
const T* ElementAs(const VisualElement* element) {
    return element != nullptr && element->kind() == T::Kind ? static_cast<const T*>(element) : nullptr;
}

}  // namespace Engine::DocUi
