#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace Engine {

void Image::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

}  // namespace Engine
