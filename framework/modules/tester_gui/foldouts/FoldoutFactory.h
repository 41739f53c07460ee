#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui/ElementFactory.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI::Foldouts {

// A tool panel's own factory: its content is a closed foldout titled with the
// panel's Name (class "foldout-toolbar"), which is also where LogResult lines go.
class FoldoutFactory : public ElementFactory {
public:
    explicit FoldoutFactory(const ITesterGUIFoldout& panel);

    // Content as a foldout.
    FoldoutPtr foldout() const { return std::dynamic_pointer_cast<Engine::DocUi::Foldout>(Content()); }

private:
    FoldoutFactory(const std::string& name, const FoldoutPtr& toolFoldout);
};

}  // namespace Lumora::TesterGUI::Foldouts
