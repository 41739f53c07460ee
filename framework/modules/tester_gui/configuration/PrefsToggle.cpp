/*
 * Ties a toggle to its stored setting: the stored value is shown first without notifying, and only
 * then is the handler added that writes changes back.
 */
#include "framework/modules/tester_gui/configuration/PrefsToggle.h"

namespace Lumora::TesterGUI::Configuration {

PrefsToggle::PrefsToggle(const std::string& name, bool defaultValue)
    : Toggle(name), prefs(std::make_shared<BoolParam>(name, defaultValue)) {
    SetValueWithoutNotify(prefs->Value());
    // Held weakly, so the handler does not keep the parameter alive.
    std::weak_ptr<BoolParam> stored = prefs;
    valueChanged().Add([stored](bool value) {
        if (auto param = stored.lock()) param->SetValue(value);
    });
}

}  // namespace Lumora::TesterGUI::Configuration
