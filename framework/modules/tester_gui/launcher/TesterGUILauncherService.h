#pragma once
#include <memory>
#include <optional>

#include "engine/core/Subscription.h"
#include "engine/device/Device.h"
#include "engine/math/Vector2.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/tester_gui/configuration/LauncherConfiguration.h"
#include "framework/modules/tester_gui/launcher/ScreenCorner.h"

namespace Lumora::TesterGUI::Launcher {

// Opens the tester GUI when one continuous touch (mouse drag on a desktop or
// in the editor) visits the configured corners in order. Staying in a zone
// counts once, the middle of the screen keeps the progress, a wrong corner
// or a new touch starts over.
class TesterGUILauncherService : public CoreService {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.Launcher.TesterGUILauncherService";

    void ShowTesterGUI();
    void HideTesterGUI();
    void ToggleTesterGUI();
    // The per-frame step on the host's Update.
    void OnUpdate();

    ScreenCorner GetCorner(Engine::Vector2 point) const;
    int currentSequenceIndex() const { return currentSequenceIndex_; }
    ScreenCorner nextCorner() const { return nextCorner_; }
    bool isWatching() const { return update_.Connected(); }

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    // The inner corner of each zone, in screen pixels; all zero until computed.
    struct CornerZones {
        Engine::Vector2 topLeft, bottomLeft, topRight, bottomRight;
        bool computed = false;
        std::optional<Engine::ScreenOrientation> orientation;
        float cornerSize = 0.2f;
        void Calculate(const Engine::Device& device);
    };

    void OnCoreInitialized();
    void RecalculateScreen();
    void TrackTouch(Engine::Vector2 point);
    void ResetTracking();

    Configuration::LauncherConfiguration configuration;
    std::shared_ptr<CornerZones> zones_ = std::make_shared<CornerZones>();
    ScreenCorner lastCorner_ = ScreenCorner::None;
    int currentSequenceIndex_ = 0;
    ScreenCorner nextCorner_ = ScreenCorner::TopLeft;
    Engine::Subscription initializationSucceeded_;
    Engine::Subscription update_;
};

}  // namespace Lumora::TesterGUI::Launcher
