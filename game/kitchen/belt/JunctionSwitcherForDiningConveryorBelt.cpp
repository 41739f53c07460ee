#include "game/kitchen/belt/JunctionSwitcherForDiningConveryorBelt.h"

namespace Game {

void JunctionSwitcherForDiningConveryorBelt::Start() {}
void JunctionSwitcherForDiningConveryorBelt::OnDestroy() {}
void JunctionSwitcherForDiningConveryorBelt::OnTriggerEnter(Engine::Collider&) {}

}  // namespace Game
