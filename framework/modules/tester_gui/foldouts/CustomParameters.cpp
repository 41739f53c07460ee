/*
 * Turns each ICustomParameter found in the world into a label and a slider. The search runs once
 * per fill, so a component added later gets its slider only at the next one. Moving a slider
 * writes straight to its parameter, but a change made elsewhere does not move the slider.
 */
#include "framework/modules/tester_gui/foldouts/CustomParameters.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/docui/Slider.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui_interface/ICustomParameter.h"

namespace Lumora::TesterGUI {

void CustomParameters::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    Engine::World* world = ::Core::World();
    if (world == nullptr) throw std::runtime_error("no world to find parameters in");
    const std::vector<ICustomParameter*> parameters = world->FindObjectsOfType<ICustomParameter>();
    if (parameters.empty()) {
        factory->AddLabel(NoneFoundText);
        if (const auto content = factory->Content()) content->style.display = Engine::DocUi::Display::None;
        return;
    }
    for (ICustomParameter* parameter : parameters) {
        // A parameter without a holder still gets its line, with empty brackets in front of the
        // name.
        Engine::GameObject* holder = parameter->Holder();
        factory->AddLabel("[" + (holder != nullptr ? holder->name() : std::string()) + "] " + parameter->ParameterName());
        const Engine::Vector2 range = parameter->Range();
        // The title is empty because the label above names the parameter. With a range of 0 to 1
        // and a value of 3 the slider starts at 1, while the parameter keeps 3 until the slider is
        // moved.
        auto slider = std::make_shared<Engine::DocUi::Slider>(std::string(), range.x, range.y);
        // Set before the slider is in the document and before its handler: no change raised.
        slider->SetValue(parameter->Value() > range.y ? range.y : parameter->Value());
        // Found among the components: a destroyed one is skipped.
        Engine::Ref<Engine::Component> alive(dynamic_cast<Engine::Component*>(parameter));
        // Both are captured: alive tells whether the component still exists, and only then may the
        // raw parameter pointer be used.
        slider->valueChanged().Add([alive, parameter](float value) {
            if (alive.Get() != nullptr) parameter->SetValue(value);
        });
        factory->Add(slider);
    }
}

}  // namespace Lumora::TesterGUI
