#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::Advertisements::AppLovinMAX {

// The "Applovin MAX" tool panel: the configured ids to copy, the SDK's
// mediation debugger and the packaged adapters' versions.
class ApplovinMaxFoldout : public ::Lumora::TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Applovin MAX"; }
    void FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) override;
};

}  // namespace Lumora::Advertisements::AppLovinMAX
