#include "game/core/effects/RewardAmount.h"

// Kept apart from the interface headers: the engine's conversion helpers
// live in a namespace named like the interface's text label.
#include "engine/text/Convert.h"

namespace Game {

std::int32_t RewardAmount::FromWallet(double amount) { return Engine::TextFormat::SaturatingToInt32(amount); }

}  // namespace Game
