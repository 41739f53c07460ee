#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::ModuleInfo::TesterGUI {

// "Core Module Versions": each framework module's version as a copiable
// value, and all of them to the clipboard at once.
class ModuleInfoFoldout : public ::Lumora::TesterGUI::ITesterGUIFoldout {
public:
    static constexpr const char* CopiedLine = "Module versions Copied to clipboard:\n";

    std::string Name() const override { return "Core Module Versions"; }
    void FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) override;
};

}  // namespace Lumora::ModuleInfo::TesterGUI
