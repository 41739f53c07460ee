#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI {

// "Basic App Info": region, language, platform, installer and company, then
// the copiable product name, engine version, operating system, version, data
// folder and log file.
class BasicAppInfoFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Basic App Info"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;
};

}  // namespace Lumora::TesterGUI
