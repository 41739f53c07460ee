#pragma once
#include <memory>
#include <string>

#include "engine/docui/Slider.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::TesterGUI {

// "Time": the time scale and the target frame rate, by slider and by preset
// buttons. The two sliders are kept (weakly: the document owns them) so that
// the buttons can move the scale's.
class TimeFoldout : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Time"; }
    void FillContent(const std::shared_ptr<IElementFactory>& factory) override;

    std::shared_ptr<Engine::DocUi::Slider> timeScaleSlider() const { return slider.lock(); }
    std::shared_ptr<Engine::DocUi::Slider> frameRateSlider() const { return slider2.lock(); }

private:
    std::weak_ptr<Engine::DocUi::Slider> slider;
    std::weak_ptr<Engine::DocUi::Slider> slider2;
};

}  // namespace Lumora::TesterGUI
