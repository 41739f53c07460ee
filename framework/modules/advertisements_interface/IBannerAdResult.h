#pragma once
#include "framework/modules/advertisements_interface/IAdResult.h"

namespace Lumora::Advertisements {

// The banner format's result; its registration is what makes the format known.
class IBannerAdResult : public virtual IAdResult {};

}  // namespace Lumora::Advertisements
