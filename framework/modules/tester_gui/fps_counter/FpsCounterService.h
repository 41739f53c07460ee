#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/media/Texture.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/tester_gui/IFpsCounterService.h"
#include "framework/modules/tester_gui/configuration/FPSCounterSettings.h"
#include "framework/modules/tester_gui/fps_counter/FpsGraphDisplayer.h"
#include "framework/modules/tester_gui/fps_counter/FrameTimeBuffer.h"

namespace Lumora::TesterGUI::FpsCounter {

// Measures the real time of every frame into a ring of samples and, while
// visible, paints and draws the FPS graph over the game in the GUI pass.
class FpsCounterService : public CoreService, public IFpsCounterService {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.FpsCounter.FpsCounterService";
    // Where showing places the graph when nothing is stored: the bottom of the screen.
    static constexpr float DefaultXStart = 0.02f;
    static constexpr float DefaultXEnd = 0.98f;
    static constexpr float DefaultYStart = 0.86f;
    static constexpr float DefaultYEnd = 0.95f;

    // Shows (edges from the stored parameters first) or hides the graph.
    void SetVisbile(bool visible) override;
    void Show() { SetVisbile(true); }
    void Hide() { SetVisbile(false); }
    // A marker sample, measuring or not; the description is not used.
    void PlaceFPSMarker() override;
    void PlaceFPSMarker(const std::string& description);
    // Fractions of the screen; the stored edges stay as they are.
    void SetGraphPosition(float xStart, float xEnd, float yStart, float yEnd) override;

    bool IsVisible() const { return isVisible_; }
    bool isMeasuring() const { return isMeasuring_; }
    // Null before the service has started.
    FpsGraphDisplayer* displayer() const { return displayer_.get(); }
    std::shared_ptr<Engine::Texture> texture() const { return displayer_ ? displayer_->texture() : nullptr; }
    const FrameTimeBuffer* samples() const { return samples_.get(); }
    const Configuration::FPSCounterSettings& settings() const { return *settings_; }

    // Nothing sets it: the tester GUI's hiding leaves measuring on.
    bool stopMeasuringWhenTesterGuiIsHidden = false;

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    void StartMeasuring();
    void StopMeasuring();
    void ListenToTesterGUIVisibility();
    float StoredEdge(const char* key, float defaultValue);

    std::shared_ptr<Configuration::FPSCounterSettings> settings_ =
        std::make_shared<Configuration::FPSCounterSettings>();
    std::shared_ptr<FrameTimeBuffer> samples_;
    std::unique_ptr<FpsGraphDisplayer> displayer_;
    bool isVisible_ = false;
    bool isMeasuring_ = false;
    bool reportedStoredEdge_ = false;
    Engine::Subscription capture_;
    Engine::Subscription redraw_;
    Engine::Subscription onGui_;
    // Alive while this service listens to the tester GUI's visibility: the
    // handler it chains into that single slot goes quiet once this is gone.
    std::shared_ptr<FpsCounterService*> visibilityListener_;
};

}  // namespace Lumora::TesterGUI::FpsCounter
