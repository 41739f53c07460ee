#pragma once
#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"

namespace Lumora::CrossPromo {

// Hands out embedded squares: the placement's next ad with a downloaded video.
// It keeps none of them: a square lives as long as the game holds it.
class EmbeddedSquareController : public AdUnitControllerBase {
public:
    using AdUnitControllerBase::AdUnitControllerBase;

    AdUnit SupportedAdUnit() const override { return AdUnit::EmbeddedSquare; }
    void Initialize() override { ReportLifecycle(true); }
    void Deinitialize() override { ReportLifecycle(false); }
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
};

}  // namespace Lumora::CrossPromo
