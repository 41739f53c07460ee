#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::Advertisements::UserJourney {

// The "User Journey" tool panel: the attribution service's device id, to copy.
class UserJourneyFoldout : public ::Lumora::TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "User Journey"; }
    void FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) override;
};

}  // namespace Lumora::Advertisements::UserJourney
