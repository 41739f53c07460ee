#pragma once
#include "framework/modules/foundation/ICoreServiceBase.h"

namespace Lumora {

// Marker of every framework service class.
class ICoreService : public virtual ICoreServiceBase {};

}  // namespace Lumora
