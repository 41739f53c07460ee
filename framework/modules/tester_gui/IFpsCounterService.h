#pragma once
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::TesterGUI::FpsCounter {

// What the tester GUI service asks of the FPS counter service: show or hide
// its graph, put a marker into its samples, place it (fractions of the screen).
class IFpsCounterService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.TesterGUI.FpsCounter.IFpsCounterService";

    virtual void SetVisbile(bool visible) = 0;
    virtual void PlaceFPSMarker() = 0;
    virtual void SetGraphPosition(float xStart, float xEnd, float yStart, float yEnd) = 0;
};

}  // namespace Lumora::TesterGUI::FpsCounter
