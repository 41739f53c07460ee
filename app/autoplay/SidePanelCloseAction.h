#pragma once

namespace Engine {
class World;
}

namespace App {

// Once a second: a side panel left open over two checks in a row (its
// indicator went before the tap) is closed with its main button.
class SidePanelCloseAction {
public:
    static constexpr const char* PanelId = "HUD/PipelineIndicators/IndicatorsPanel";
    static constexpr const char* MainButtonId = "HUD/PipelineIndicators/IndicatorsButton";

    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
    bool wasOpen_ = false;
};

}  // namespace App
