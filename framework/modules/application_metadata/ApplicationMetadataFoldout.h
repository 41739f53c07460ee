#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI {

// "Application Metadata": the application's identifiers, from the device, the
// metadata service and the configuration node.
class ApplicationMetadataFoldout : public ITesterGUIFoldout {
public:
    static constexpr const char* NoStoreIdentifierText = "StoreApplicationIdentifier: No metadata service or value not set";

    std::string Name() const override { return "Application Metadata"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;
};

}  // namespace Lumora::TesterGUI
