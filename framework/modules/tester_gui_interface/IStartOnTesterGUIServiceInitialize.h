#pragma once

namespace Lumora::TesterGUI {

// The optional start hook of a tool panel: called right after the service has
// created the panel, and when the service is de-initialised.
class IStartOnTesterGUIServiceInitialize {
public:
    virtual ~IStartOnTesterGUIServiceInitialize() = default;
    virtual void OnInitialize() = 0;
    virtual void OnDeinitialize() = 0;
};

}  // namespace Lumora::TesterGUI
