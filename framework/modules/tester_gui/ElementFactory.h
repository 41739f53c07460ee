#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/IElementFactory.h"

namespace Lumora::TesterGUI {

// The tester GUI's control builder. Every Add operation appends to Content;
// LogResult writes "[label] message" to the engine log and, with a log
// target, a label there. Stored sliders and toggles keep their value under
// "TesterGuiPrefs_" + their key. Status texts go through the service, looked
// up at each use, and show only while the overlay is visible.
class ElementFactory : public IElementFactory {
public:
    // A new empty element as Content.
    ElementFactory();
    // The same, with the name written in front of LogResult lines.
    explicit ElementFactory(std::string name);
    // Adds into `content`.
    explicit ElementFactory(Element content);
    // A panel's factory: LogResult lines go under `logTarget` too.
    ElementFactory(Element content, std::string name, Element logTarget);

    ButtonPtr AddButton(const std::string& label, Action callback) override;
    FoldoutPtr AddSubFoldout(const std::string& name) override;
    LabelPtr AddLabel(const std::string& label) override;
    SliderPtr AddSlider(const std::string& label) override;
    Element AddCopiableValue(const std::string& label, const Value& value) override;
    Element AddValueLabel(const std::string& label, const Value& value, bool copyable) override;
    FoldoutPtr AddConfirmation(const std::string& foldoutName, Action confirmed) override;
    TogglePtr AddToggle(const std::string& label, BoolAction callback, bool defaultValue) override;
    DropdownPtr AddDropdownField(const std::string& label, TextAction callback,
                                 const std::vector<std::string>& choices) override;
    ButtonPtr GetButton(const std::string& label, Action callback) override;
    SliderPtr GetSlider(const std::string& label) override;
    SliderPtr GetSlider(const std::string& label, float lowValue, float highValue, float currentValue) override;
    SliderPtr GetSlider(const std::string& label, float defaultValue, FloatAction callback) override;
    SliderPtr GetSlider(const std::string& label, const std::string& prefKey, float defaultValue,
                        FloatAction callback) override;
    FoldoutPtr GetSubFoldout(const std::string& name) override;
    LabelPtr GetLabel(const std::string& label) override;
    TogglePtr GetToggle(const std::string& label, BoolAction callback, bool defaultValue) override;
    TogglePtr GetToggle(const std::string& label, const std::string& prefKey, BoolAction callback,
                        bool defaultValue) override;
    DropdownPtr GetDropdownField(const std::string& label, TextAction callback,
                                 const std::vector<std::string>& choices) override;
    FoldoutPtr AddOnOffToggle(const std::string& foldoutName, bool defaultValue, Action onAction,
                              Action offAction) override;
    LabelPtr AddValueLabel(const std::string& name) override;
    Element GetCopiableValue(const std::string& label, const Value& value) override;
    Element GetValueLabel(const std::string& label, const Value& value, bool copyable) override;
    FoldoutPtr GetConfirmation(const std::string& foldoutName, Action confirmed) override;
    Element Content() const override { return content; }
    void Clear() override;
    void Add(Element element) override;
    void LogResult(const std::string& message) override;
    std::shared_ptr<IElementFactory> GetFactory(Element element) override;
    std::shared_ptr<IElementFactory> GetSubFactory(const std::string& name) override;

    // GetSubFactory, whose sub-foldout is then appended once more (it stays last).
    std::shared_ptr<IElementFactory> AddSubFactory(const std::string& name);
    // A closed foldout titled with the label, class "foldout-toolbar": a tool panel's own.
    FoldoutPtr GetToolFoldout() const { return ToolFoldoutTitled(label_); }
    static FoldoutPtr ToolFoldoutTitled(const std::string& title);

    const std::string& label() const { return label_; }

private:
    Element content;
    std::string label_;
    std::weak_ptr<Engine::DocUi::VisualElement> logTarget;
};

}  // namespace Lumora::TesterGUI
