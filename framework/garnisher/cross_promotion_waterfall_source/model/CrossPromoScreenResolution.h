#pragma once
#include <cstdint>

#include "engine/core/Fields.h"

namespace Lumora::CrossPromo::WaterfallSource {

// The screen size in pixels.
struct CrossPromoScreenResolution {
    std::int32_t width = 0;
    std::int32_t height = 0;

    ENGINE_FIELDS(CrossPromoScreenResolution, width, height)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
