#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI {

// "Cleanup": destructive maintenance behind confirmations (the data folder,
// the preference store, the crash test, quitting) and the framework's restart.
// Result lines go through the panel's own factory.
class CleanupFoldout : public ITesterGUIFoldout {
public:
    static constexpr const char* CrashTestLine = "Starting crash test (Android only)";
    static constexpr const char* ReinitLine = "Re-initializing Core";

    std::string Name() const override { return "Cleanup"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;

private:
    static void ClearPersistentDataPath(IElementFactory& factory);
    static void ClearPrefs(IElementFactory& factory);
};

}  // namespace Lumora::TesterGUI
