#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine {

void Image::SetFillAmount(float value) { fillAmount_ = std::clamp(value, 0.0f, 1.0f); }

}  // namespace Engine
