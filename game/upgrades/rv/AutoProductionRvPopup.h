#pragma once
#include "engine/core/Event.h"

#include <cstdint>

namespace Game {

// The temporary auto-production offer. Only its start event is here: the
// machine's manager runs the countdown when the offer starts production on
// its machine; the popup itself comes with the offers.
class AutoProductionRvPopup {
public:
    // The machine index whose temporary auto-production has started.
    static inline Engine::Event<std::int32_t> OnAutoProductionStart;
};

}  // namespace Game
