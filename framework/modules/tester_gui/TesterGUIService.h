#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/tester_gui/configuration/TesterGUIConfigNode.h"
#include "framework/modules/tester_gui/output_panel/OutputPanel.h"
#include "framework/modules/tester_gui/output_panel/StatusDisplayer.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"
#include "framework/modules/tester_gui_interface/ITesterGUIService.h"

namespace Lumora::TesterGUI {

// The hidden debug overlay's service: the console from its start, the tool
// panels once the framework has started, show and hide through the document
// handler, the open state remembered under "TesterGUIVisibilityKey".
class TesterGUIService : public CoreService, public ITesterGUIService {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.TesterGUIService";

    void AttachToDocument(const std::shared_ptr<Engine::DocUi::VisualElement>& document) override;
    void Show() override;
    void Hide() override { Hide(true); }
    void Hide(bool savePreference);
    std::function<void(bool)> OnVisibilityChanged() const override { return onVisibilityChanged_; }
    void SetOnVisibilityChanged(std::function<void(bool)> handler) override { onVisibilityChanged_ = std::move(handler); }
    bool IsVisible() const override { return isVisible_; }
    // Only while visible, into the bound document's status bar.
    void DisplayStatus(const std::string& message);
    // Passed on to the FPS counter service; nothing without one.
    void ShowFPSCounter() override;
    void HideFPSCounter() override;
    void PlaceFPSMarker(const std::string& description) override;
    void SetFPSPosition(const Engine::Rect& normalizedRect) override;

    // The tool panels in display order; empty before the framework has started.
    const std::vector<std::shared_ptr<ITesterGUIFoldout>>& ToolFoldouts() const;
    const std::shared_ptr<Output::OutputPanel>& Console() const { return console_; }
    std::shared_ptr<Configuration::TesterGUIConfigNode> ConfigNode();

    // Finds every concrete tool panel class, in linguistic order of its
    // simple name, and keeps one instance of each that configuration shows.
    const std::vector<std::shared_ptr<ITesterGUIFoldout>>& CreateToolInstances();

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    void OnCoreInitializationSucceeded();

    std::function<void(bool)> onVisibilityChanged_;
    std::shared_ptr<Output::OutputPanel> console_;
    std::optional<std::vector<std::shared_ptr<ITesterGUIFoldout>>> toolFoldouts_;
    std::shared_ptr<Configuration::TesterGUIConfigNode> configNode_;
    std::shared_ptr<Output::StatusDisplayer> statusDisplayHandler_;
    bool isVisible_ = false;
    Engine::Subscription initializationSucceeded_;
    Engine::Subscription deinitialized_;
};

}  // namespace Lumora::TesterGUI
