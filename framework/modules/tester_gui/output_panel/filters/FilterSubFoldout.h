#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Toggle.h"
#include "framework/modules/tester_gui/configuration/PrefsParam.h"
#include "framework/modules/tester_gui/output_panel/IVisualElement.h"
#include "framework/modules/tester_gui_interface/IElementFactory.h"

namespace Lumora::TesterGUI::Configuration {

// A filter sub-panel of the console tool panel: an "Enabled" toggle and one
// stored toggle per option (key option + Name, on when never stored). The
// selected strings are rebuilt from the toggles in option order at every
// change, so no change drops another's selection; CurrentFilter is empty
// while the sub-panel is disabled. onChanged follows every change.
class FilterSubFoldout : public Output::IVisualElement, public std::enable_shared_from_this<FilterSubFoldout> {
public:
    explicit FilterSubFoldout(std::shared_ptr<IElementFactory> factory) : factory(std::move(factory)) {}

    std::shared_ptr<Engine::DocUi::VisualElement> GetVisualElement() override;
    virtual std::vector<std::string> GetFilterOptions() = 0;
    virtual std::string Name() const = 0;
    std::vector<std::string> CurrentFilter() const { return enabled ? currentFilter : std::vector<std::string>(); }

    Engine::Event<> onChanged;
    std::shared_ptr<Engine::DocUi::Foldout> content;
    bool enabled = false;
    std::shared_ptr<Engine::DocUi::Toggle> enableToggle;
    std::vector<std::shared_ptr<Engine::DocUi::Toggle>> createdToggles;
    std::shared_ptr<IElementFactory> factory;
    std::vector<std::string> currentFilter;
    bool defaultFilterValue = true;

protected:
    // The selection from the option toggles in order, then what a kind adds.
    virtual void RebuildCurrentFilter();
    // Runs before the change is announced.
    virtual void OnOptionChanging(std::size_t option, bool value) {
        (void)option;
        (void)value;
    }
    void AppendUnique(const std::string& text);
    template <class Self>
    std::weak_ptr<Self> WeakSelf() {
        return std::static_pointer_cast<Self>(shared_from_this());
    }

    std::vector<std::string> options;
};

}  // namespace Lumora::TesterGUI::Configuration
