/*
 * Rotates the object by an amount scaled with the frame time, so the rate does not depend on the
 * frame rate; the length of rotateDirection scales it too.
 */
#include "game/core/kit/ObstacleRotator.h"

#include "engine/core/World.h"

namespace Game {

void ObstacleRotator::Update() { transform().Rotate(rotateDirection * (rotateSpeed * world().time().deltaTime())); }

}  // namespace Game
