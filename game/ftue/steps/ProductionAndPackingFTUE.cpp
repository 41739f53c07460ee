/*
 * Reports an error when run, and neither shows nor changes anything else.
 */
#include "game/ftue/steps/ProductionAndPackingFTUE.h"

#include "engine/log/Log.h"

namespace Game {

void ProductionAndPackingFTUE::Execute() {
    Engine::Log::Error("The production and packing tutorial has no steps; nothing started", name());
}

}  // namespace Game
