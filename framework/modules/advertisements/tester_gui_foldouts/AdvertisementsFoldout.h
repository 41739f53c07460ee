#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/advertisements/tester_gui_foldouts/IVisualElement.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::Advertisements::TesterGUI {

// The "Advertisements Tester" tool panel: one unit tester per ad format, in
// discovery order, each made through the tester instantiation registered for
// its format (a format without one is left out).
class AdvertisementsFoldout : public ::Lumora::TesterGUI::ITesterGUIFoldout,
                              public std::enable_shared_from_this<AdvertisementsFoldout> {
public:
    static constexpr const char* TesterDefinition = "Lumora.Advertisements.TesterGUI.TesterGUIAdUnitTester`1";

    std::string Name() const override { return "Advertisements Tester"; }
    void FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) override;

    // The factory of the last fill: the unit testers build under it.
    const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& Factory() const { return factory; }

private:
    std::shared_ptr<::Lumora::TesterGUI::IElementFactory> factory;
    std::vector<std::shared_ptr<::Lumora::TesterGUI::Advertisements::IVisualElement>> subElements;
};

}  // namespace Lumora::Advertisements::TesterGUI
