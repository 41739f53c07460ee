/*
 * Abstract interface through which panels obtain their controls without depending on a concrete
 * builder. A panel can take a detached element from a Get operation and place it itself, as the
 * filter sub-panels do with their foldout, toggles and labels, or let an Add operation place it.
 * Callbacks are passed in as function objects, and results come back as shared pointers, so a
 * caller may keep an element and go on changing it.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/Slider.h"
#include "engine/docui/Toggle.h"
#include "engine/docui/VisualElement.h"

namespace Lumora::TesterGUI {

// The control builder every tool panel gets: Get operations make an element
// and return it, each Add operation makes the same element as its Get twin and
// appends it to Content. A value of nothing is a missing value, an empty text
// is a value. Main thread only.
class IElementFactory {
public:
    using Element = std::shared_ptr<Engine::DocUi::VisualElement>;
    using ButtonPtr = std::shared_ptr<Engine::DocUi::Button>;
    using FoldoutPtr = std::shared_ptr<Engine::DocUi::Foldout>;
    using LabelPtr = std::shared_ptr<Engine::DocUi::Label>;
    using SliderPtr = std::shared_ptr<Engine::DocUi::Slider>;
    using TogglePtr = std::shared_ptr<Engine::DocUi::Toggle>;
    using DropdownPtr = std::shared_ptr<Engine::DocUi::DropdownField>;
    using Action = std::function<void()>;
    using BoolAction = std::function<void(bool)>;
    using FloatAction = std::function<void(float)>;
    using TextAction = std::function<void(const std::string&)>;
    using Value = std::optional<std::string>;

    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~IElementFactory() = default;

    virtual ButtonPtr AddButton(const std::string& label, Action callback) = 0;
    virtual FoldoutPtr AddSubFoldout(const std::string& name) = 0;
    virtual LabelPtr AddLabel(const std::string& label) = 0;
    virtual SliderPtr AddSlider(const std::string& label) = 0;
    // Pass std::nullopt for a missing value; an empty string counts as present.
    virtual Element AddCopiableValue(const std::string& label, const Value& value) = 0;
    virtual Element AddValueLabel(const std::string& label, const Value& value, bool copyable) = 0;
    virtual FoldoutPtr AddConfirmation(const std::string& foldoutName, Action confirmed) = 0;
    virtual TogglePtr AddToggle(const std::string& label, BoolAction callback, bool defaultValue) = 0;
    virtual DropdownPtr AddDropdownField(const std::string& label, TextAction callback,
                                         const std::vector<std::string>& choices) = 0;
    virtual ButtonPtr GetButton(const std::string& label, Action callback) = 0;
    virtual SliderPtr GetSlider(const std::string& label) = 0;
    // The three floats are lowest, highest and current value, in that order; the compiler cannot
    // catch a swap.
    virtual SliderPtr GetSlider(const std::string& label, float lowValue, float highValue, float currentValue) = 0;
    virtual SliderPtr GetSlider(const std::string& label, float defaultValue, FloatAction callback) = 0;
    // Told apart from the four-argument range overload by its second argument, a text key instead
    // of a number.
    virtual SliderPtr GetSlider(const std::string& label, const std::string& prefKey, float defaultValue,
                                FloatAction callback) = 0;
    // The filter sub-panels use this for their root and add their controls to the returned foldout
    // themselves.
    virtual FoldoutPtr GetSubFoldout(const std::string& name) = 0;
    virtual LabelPtr GetLabel(const std::string& label) = 0;
    // An implementation has to accept an empty callback, since StringFilter::GetToggleFor passes
    // nullptr. FilterSubFoldout uses this keyless form because it stores option states through its
    // own parameters.
    virtual TogglePtr GetToggle(const std::string& label, BoolAction callback, bool defaultValue) = 0;
    // Same as the overload above but with a preference key; the key comes before the callback.
    virtual TogglePtr GetToggle(const std::string& label, const std::string& prefKey, BoolAction callback,
                                bool defaultValue) = 0;
    virtual DropdownPtr GetDropdownField(const std::string& label, TextAction callback,
                                         const std::vector<std::string>& choices) = 0;
    // Both actions have the same type, so swapping them still compiles: the one for on comes
    // first. No Get form is declared for this control.
    virtual FoldoutPtr AddOnOffToggle(const std::string& foldoutName, bool defaultValue, Action onAction,
                                      Action offAction) = 0;
    // Unlike the three-argument overload this returns the label itself, so the caller can change
    // its text later.
    virtual LabelPtr AddValueLabel(const std::string& name) = 0;
    virtual Element GetCopiableValue(const std::string& label, const Value& value) = 0;
    virtual Element GetValueLabel(const std::string& label, const Value& value, bool copyable) = 0;
    virtual FoldoutPtr GetConfirmation(const std::string& foldoutName, Action confirmed) = 0;
    // May be empty.
    virtual Element Content() const = 0;
    // Shared pointers a caller has kept still hold their elements after this call.
    virtual void Clear() = 0;
    // Takes the general element type, so a button, toggle or other control pointer converts to it
    // implicitly.
    virtual void Add(Element element) = 0;
    virtual void LogResult(const std::string& message) = 0;
    // This and GetSubFactory return a factory by shared pointer, so the caller shares in its
    // ownership and may hand it on to a nested panel.
    virtual std::shared_ptr<IElementFactory> GetFactory(Element element) = 0;
    virtual std::shared_ptr<IElementFactory> GetSubFactory(const std::string& name) = 0;
};

}  // namespace Lumora::TesterGUI
