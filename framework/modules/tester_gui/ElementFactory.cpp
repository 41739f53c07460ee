/*
 * Builds the labelled controls of the tester GUI's tool panels. The Get operations create, style
 * and wire a control, and most Add operations call their Get twin and append the result to the
 * content element. Handlers are attached before or after the first value is set depending on
 * whether that value should reach them, so the order of those lines matters. Controls with a
 * preference key share a stored parameter with their handler, which keeps it alive as long as the
 * control. Sub-factories are new factories whose content is a foldout inside this one.
 */
#include "framework/modules/tester_gui/ElementFactory.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIService.h"
#include "framework/modules/tester_gui/configuration/PrefsParam.h"
#include "platform/device/Clipboard.h"

namespace Lumora::TesterGUI {

using Engine::DocUi::Button;
using Engine::DocUi::DropdownField;
using Engine::DocUi::Foldout;
using Engine::DocUi::Label;
using Engine::DocUi::Slider;
using Engine::DocUi::Toggle;
using Engine::DocUi::VisualElement;

ElementFactory::ElementFactory() : content(std::make_shared<VisualElement>()) {}

// The name serves as the prefix of LogResult lines; it is not shown in the content element.
ElementFactory::ElementFactory(std::string name) : content(std::make_shared<VisualElement>()), label_(std::move(name)) {}

ElementFactory::ElementFactory(Element contentElement) : content(std::move(contentElement)) {}

// The log target is kept as a weak pointer, so the factory does not keep it alive. Once it is
// gone, LogResult writes to the engine log only.
ElementFactory::ElementFactory(Element contentElement, std::string name, Element target)
    : content(std::move(contentElement)), label_(std::move(name)), logTarget(target) {}

// ---- Add operations: the Get twin, appended.

ElementFactory::ButtonPtr ElementFactory::AddButton(const std::string& label, Action callback) {
    // Made without the callback, which is called from the handler below instead. That way the
    // status text is shown first and the callback can replace it with its own.
    auto button = GetButton(label, nullptr);
    button->clicked().Add([label, callback = std::move(callback)] {
        if (auto service = ::Core::GetService<TesterGUIService>()) service->DisplayStatus(label + " clicked");
        // The callback may be null; the button then only reports the click.
        if (callback) callback();
    });
    Add(button);
    return button;
}

ElementFactory::FoldoutPtr ElementFactory::AddSubFoldout(const std::string& name) {
    auto foldout = GetSubFoldout(name);
    Add(foldout);
    return foldout;
}

ElementFactory::LabelPtr ElementFactory::AddLabel(const std::string& label) {
    auto element = GetLabel(label);
    Add(element);
    return element;
}

ElementFactory::SliderPtr ElementFactory::AddSlider(const std::string& label) {
    auto slider = GetSlider(label);
    Add(slider);
    return slider;
}

ElementFactory::Element ElementFactory::AddCopiableValue(const std::string& label, const Value& value) {
    return AddValueLabel(label, value, true);
}

ElementFactory::Element ElementFactory::AddValueLabel(const std::string& label, const Value& value, bool copyable) {
    auto box = GetValueLabel(label, value, copyable);
    Add(box);
    return box;
}

ElementFactory::FoldoutPtr ElementFactory::AddConfirmation(const std::string& foldoutName, Action confirmed) {
    auto foldout = GetConfirmation(foldoutName, std::move(confirmed));
    Add(foldout);
    return foldout;
}

ElementFactory::TogglePtr ElementFactory::AddToggle(const std::string& label, BoolAction callback, bool defaultValue) {
    auto toggle = GetToggle(label, std::move(callback), defaultValue);
    Add(toggle);
    return toggle;
}

ElementFactory::DropdownPtr ElementFactory::AddDropdownField(const std::string& label, TextAction callback,
                                                             const std::vector<std::string>& choices) {
    auto dropdown = GetDropdownField(label, std::move(callback), choices);
    Add(dropdown);
    return dropdown;
}

// Builds a closed foldout with two buttons that run their actions directly. Unlike AddButton,
// these clicks show no status text, and neither button closes the foldout or keeps an on/off
// state.
ElementFactory::FoldoutPtr ElementFactory::AddOnOffToggle(const std::string& foldoutName, bool defaultValue,
                                                          Action onAction, Action offAction) {
    (void)defaultValue;  // the foldout starts closed whatever it says
    auto foldout = std::make_shared<Foldout>(foldoutName);
    foldout->SetValueWithoutNotify(false);
    auto on = GetButton("On", std::move(onAction));
    on->AddToClassList("on");
    auto off = GetButton("Off", std::move(offAction));
    off->AddToClassList("off");
    foldout->Add(on);
    foldout->Add(off);
    Add(foldout);
    return foldout;
}

ElementFactory::LabelPtr ElementFactory::AddValueLabel(const std::string& name) {
    auto element = GetLabel(name);
    element->AddToClassList("valueDescription");
    Add(element);
    return element;
}

// ---- Get operations.

ElementFactory::ButtonPtr ElementFactory::GetButton(const std::string& label, Action callback) {
    // A null callback leaves the button without a handler, which AddButton relies on to attach its
    // own.
    auto button = std::make_shared<Button>(label);
    if (callback) button->clicked().Add(std::move(callback));
    return button;
}

// The base of the other slider overloads: range 0 to 1, the style classes, and a value label that
// follows the slider.
ElementFactory::SliderPtr ElementFactory::GetSlider(const std::string& label) {
    // Made over 0..10, then given 0..1: its value starts at 0.
    auto slider = std::make_shared<Slider>(label, 0.0f, 10.0f);
    slider->SetLowValue(0.0f);
    slider->SetHighValue(1.0f);
    slider->labelElement().AddToClassList("sliderLabel");
    slider->AddToClassList("sliderValue");
    auto valueLabel = std::make_shared<Label>(Engine::TextFormat::RoundTrip(slider->value()));
    valueLabel->AddToClassList("sliderValueLabel");
    slider->HierarchyAdd(valueLabel);
    // The slider owns both the label and the handler, so the handler only needs a weak pointer to
    // the label.
    std::weak_ptr<Label> shown = valueLabel;
    slider->valueChanged().Add([shown](float value) {
        if (auto text = shown.lock()) text->text = Engine::TextFormat::RoundTrip(value);
    });
    return slider;
}

// Sets the range before the value, so the value is judged against the new limits rather than 0 to
// 1. The value label's handler is already attached at that point and follows the change.
ElementFactory::SliderPtr ElementFactory::GetSlider(const std::string& label, float lowValue, float highValue,
                                                    float currentValue) {
    auto slider = GetSlider(label);
    slider->SetLowValue(lowValue);
    slider->SetHighValue(highValue);
    slider->SetValue(currentValue);
    return slider;
}

ElementFactory::SliderPtr ElementFactory::GetSlider(const std::string& label, float defaultValue, FloatAction callback) {
    auto slider = GetSlider(label, 0.0f, 1.0f, defaultValue);
    // Attached after the default value is set, so the callback hears later changes only and is not
    // called while the slider is built.
    if (callback) slider->valueChanged().Add(std::move(callback));
    return slider;
}

// A slider over 0 to 1 whose value is kept under the preference key. Each change is stored first
// and then passed to the callback, so a callback that reads the preference sees the new value.
ElementFactory::SliderPtr ElementFactory::GetSlider(const std::string& label, const std::string& prefKey,
                                                    float defaultValue, FloatAction callback) {
    auto slider = GetSlider(label);
    auto stored = std::make_shared<Configuration::FloatParam>(prefKey, defaultValue);
    // The parameter keeps a default out of 0..1; the slider shows it clamped.
    slider->SetValue(stored->HasValue() ? stored->Value() : defaultValue);
    // Attached after the first SetValue, so building the slider neither stores anything nor calls
    // the callback. With a default of 3, for example, the slider shows 1 while the preference is
    // left as it was.
    slider->valueChanged().Add([stored, callback = std::move(callback)](float value) {
        stored->SetValue(value);
        if (callback) callback(value);
    });
    return slider;
}

ElementFactory::FoldoutPtr ElementFactory::GetSubFoldout(const std::string& name) {
    auto foldout = std::make_shared<Foldout>(name);
    // Starts closed without raising a change event; the caller attaches handlers to the returned
    // foldout afterwards.
    foldout->SetValueWithoutNotify(false);
    foldout->AddToClassList("sub-foldout");
    return foldout;
}

ElementFactory::LabelPtr ElementFactory::GetLabel(const std::string& label) { return std::make_shared<Label>(label); }

ElementFactory::TogglePtr ElementFactory::GetToggle(const std::string& label, BoolAction callback, bool defaultValue) {
    auto toggle = std::make_shared<Toggle>(label);
    toggle->SetValueWithoutNotify(defaultValue);  // before the handler: calls nothing
    toggle->AddToClassList("toggleNested");
    if (callback) toggle->valueChanged().Add(std::move(callback));
    return toggle;
}

// A toggle whose state is kept under the preference key. It starts from the parameter's value,
// with defaultValue handed to the parameter, and setting that first state calls no handler.
ElementFactory::TogglePtr ElementFactory::GetToggle(const std::string& label, const std::string& prefKey,
                                                    BoolAction callback, bool defaultValue) {
    auto stored = std::make_shared<Configuration::BoolParam>(prefKey, defaultValue);
    auto toggle = GetToggle(label, std::move(callback), stored->Value());
    // After the caller's handler: the callback still sees the old stored value.
    toggle->valueChanged().Add([stored](bool value) { stored->SetValue(value); });
    return toggle;
}

ElementFactory::DropdownPtr ElementFactory::GetDropdownField(const std::string& label, TextAction callback,
                                                             const std::vector<std::string>& choices) {
    // Selects the first choice, or index -1 for none when the list is empty. The callback is
    // attached later, so it is not told about this first selection; it receives the chosen text,
    // not the index.
    auto dropdown = std::make_shared<DropdownField>(label, choices, choices.empty() ? -1 : 0);
    dropdown->AddToClassList("dropdownField");
    if (callback) dropdown->valueChanged().Add([callback = std::move(callback)](const std::string& text) { callback(text); });
    return dropdown;
}

ElementFactory::Element ElementFactory::GetCopiableValue(const std::string& label, const Value& value) {
    return GetValueLabel(label, value, true);
}

// Builds a box with a row for the name and, below it, the value. The copy button goes into the
// name's row, so it stands beside the name and not beside the value.
ElementFactory::Element ElementFactory::GetValueLabel(const std::string& label, const Value& value, bool copyable) {
    auto box = std::make_shared<VisualElement>();
    box->AddToClassList("valueBox");
    auto row = std::make_shared<VisualElement>();
    row->style.flexDirection = Engine::DocUi::FlexDirection::Row;
    auto name = std::make_shared<Label>(label);
    name->AddToClassList("dimText");
    row->Add(name);
    box->Add(row);
    if (!value) {
        auto missing = std::make_shared<Label>("no value");
        missing->AddToClassList("valueDescription");
        box->Add(missing);
        // Returns before the copy button is made: a missing value has nothing to copy, even when
        // copyable is true.
        return box;
    }
    box->Add(std::make_shared<Label>(*value));
    if (copyable) {
        // The text is captured when the button is made, so a click copies the value the box shows,
        // even if the caller's value has changed since.
        auto copy = GetButton("Copy", [text = *value] {
            Engine::World* world = Core::World();
            // The clipboard is a system of the world, so without a world the click only leaves a
            // warning.
            if (world == nullptr) {
                Log::Warning("[ElementFactory] No world: nothing copied");
                return;
            }
            world->GetSystem<Platform::Clipboard>().SetText(text);
        });
        copy->AddToClassList("valueCopy");
        row->Add(copy);
    }
    return box;
}

// Puts an action behind a second click: the user opens the foldout, then confirms or cancels.
// Cancel closes the foldout; Confirm runs the action and leaves the foldout open.
ElementFactory::FoldoutPtr ElementFactory::GetConfirmation(const std::string& foldoutName, Action confirmed) {
    auto foldout = GetSubFoldout(foldoutName);
    // The foldout owns the Cancel button, and the button owns this handler. A shared pointer here
    // would close that circle, and the foldout would never be freed.
    std::weak_ptr<Foldout> self = foldout;
    auto cancel = GetButton("Cancel", [self] {
        if (auto open = self.lock()) open->SetValue(false);
    });
    cancel->AddToClassList("cancel-button");
    auto confirm = GetButton("Confirm", std::move(confirmed));
    confirm->AddToClassList("confirm-button");
    foldout->Add(cancel);
    foldout->Add(confirm);
    return foldout;
}

// ---- Content.

void ElementFactory::Clear() {
    // Content can be null when a null element was passed to the constructor; Clear and Add then do
    // nothing.
    if (content) content->Clear();
}

void ElementFactory::Add(Element element) {
    if (content && element) content->Add(std::move(element));
}

void ElementFactory::LogResult(const std::string& message) {
    // The on-screen label carries the bare message; only the engine log line has the name in
    // front.
    if (auto target = logTarget.lock()) target->Add(std::make_shared<Label>(message));
    Engine::Log::Info("[" + label_ + "] " + message);
}

std::shared_ptr<IElementFactory> ElementFactory::GetFactory(Element element) {
    // The new factory has neither a name nor a log target, so its LogResult lines start with "[]"
    // and go to the engine log only.
    return std::make_shared<ElementFactory>(std::move(element));
}

std::shared_ptr<IElementFactory> ElementFactory::GetSubFactory(const std::string& name) {
    // Unlike the other Get operations this one already appends: AddSubFoldout puts the foldout
    // into this factory's content, and the new factory then adds into that foldout.
    return std::make_shared<ElementFactory>(AddSubFoldout(name));
}

std::shared_ptr<IElementFactory> ElementFactory::AddSubFactory(const std::string& name) {
    auto sub = GetSubFactory(name);
    Add(sub->Content());
    return sub;
}

// Needs no factory instance, so a tool panel's foldout can be made from a title alone. It starts
// closed without raising a change event.
ElementFactory::FoldoutPtr ElementFactory::ToolFoldoutTitled(const std::string& title) {
    auto foldout = std::make_shared<Foldout>(title);
    foldout->SetValueWithoutNotify(false);
    foldout->AddToClassList("foldout-toolbar");
    return foldout;
}

}  // namespace Lumora::TesterGUI
