#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI::Orvex {

// The "Advertisements Orvex" tool panel: shows and probes ads through the
// facade exactly as the game calls it. No state.
class OrvexAdsTesterGUI : public ITesterGUIFoldout {
public:
    static constexpr const char* DefaultPlacementIdentifier = "default";

    std::string Name() const override { return "Advertisements Orvex"; }
    void FillContent(const std::shared_ptr<IElementFactory>& content) override;
};

}  // namespace Lumora::TesterGUI::Orvex
