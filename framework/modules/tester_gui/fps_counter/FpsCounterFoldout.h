#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI::FpsCounter {

// Tool panel "FPS Counter": show and hide the graph, its opacity and
// position (stored), the target frame rate and markers.
class FpsCounterFoldout : public ITesterGUIFoldout {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.FpsCounter.FpsCounterFoldout";

    std::string Name() const override { return "FPS Counter"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;
    // Sets the engine's target frame rate and moves the slider there without raising its change.
    void SetFrameRate(int frameRate);

private:
    IElementFactory::SliderPtr frameRateSlider;
};

}  // namespace Lumora::TesterGUI::FpsCounter
