/*
 * Forwards the component's start to the analytics controller looked up from its world.
 */
#include "game/analytics/GameAnalyticsIntegration.h"

#include "engine/core/World.h"
#include "game/analytics/GameAnalyticsController.h"

namespace Game {

void GameAnalyticsIntegration::Start() { GameAnalyticsController::Of(world()).Initialize(); }

}  // namespace Game
