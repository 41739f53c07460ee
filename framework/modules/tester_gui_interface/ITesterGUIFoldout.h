#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/IElementFactory.h"

namespace Lumora::TesterGUI {

// A tool panel of the tester GUI, found by type and created without
// arguments; FillContent runs at every show of the overlay.
class ITesterGUIFoldout {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.ITesterGUIFoldout";

    virtual ~ITesterGUIFoldout() = default;
    // The panel's title; also the key of the remembered open panel.
    virtual std::string Name() const = 0;
    virtual void FillContent(const std::shared_ptr<IElementFactory>& factory) = 0;
};

}  // namespace Lumora::TesterGUI
