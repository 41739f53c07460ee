#pragma once
#include <memory>
#include <string>

#include "engine/docui/Toggle.h"
#include "framework/modules/tester_gui/configuration/PrefsParam.h"

namespace Lumora::TesterGUI::Configuration {

// A toggle bound to BoolParam(name, defaultValue): it starts at the stored
// value and every change is stored under "TesterGuiPrefs_" + name.
class PrefsToggle : public Engine::DocUi::Toggle {
public:
    PrefsToggle(const std::string& name, bool defaultValue);

    std::shared_ptr<BoolParam> prefs;
};

}  // namespace Lumora::TesterGUI::Configuration
