#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI::Orvex {

// The "Firebase" tool panel: sends one test analytics event and runs one
// remote-config fetch whose values go to the log. The panel keeps the last
// factory it was filled through; its buttons reach it weakly (the factory
// holds the buttons), so a press on an older fill's button does nothing.
class FirebaseFoldout : public ITesterGUIFoldout {
public:
    static constexpr const char* TestEventName = "testEvent";

    std::string Name() const override { return "Firebase"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;

private:
    static void TestEvent(IElementFactory& factory);
    static void FetchRemoteConfig(IElementFactory& factory);

    std::shared_ptr<IElementFactory> factory_;
};

}  // namespace Lumora::TesterGUI::Orvex
