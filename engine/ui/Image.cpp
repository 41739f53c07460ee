#include "engine/ui/Image.h"

#include "engine/ui/UnitInterval.h"

namespace Engine {

void Image::SetFillAmount(float value) { fillAmount_ = ClampUnit(value); }

}  // namespace Engine
