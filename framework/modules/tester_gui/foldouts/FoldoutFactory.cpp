/*
 * Makes the titled foldout first and hands that one pointer to ElementFactory twice, which the
 * private constructor allows by giving it a name.
 */
#include "framework/modules/tester_gui/foldouts/FoldoutFactory.h"

namespace Lumora::TesterGUI::Foldouts {

FoldoutFactory::FoldoutFactory(const ITesterGUIFoldout& panel)
    : FoldoutFactory(panel.Name(), ElementFactory::ToolFoldoutTitled(panel.Name())) {}

FoldoutFactory::FoldoutFactory(const std::string& name, const FoldoutPtr& toolFoldout)
    : ElementFactory(toolFoldout, name, toolFoldout) {}

}  // namespace Lumora::TesterGUI::Foldouts
