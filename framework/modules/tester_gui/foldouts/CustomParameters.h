#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI {

// "Custom Params": a slider for every float setting the active scene
// components offer (ICustomParameter); without any, a notice, and the panel
// hides its own foldout.
class CustomParameters : public ITesterGUIFoldout {
public:
    static constexpr const char* NoneFoundText = "No custom parameter listeners found \n Add ParameterReceiver to the scene";

    std::string Name() const override { return "Custom Params"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;
};

}  // namespace Lumora::TesterGUI
