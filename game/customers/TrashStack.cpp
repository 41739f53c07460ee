#include "game/customers/TrashStack.h"

namespace Game {

void TrashStack::Start() {}

void TrashStack::InstantiateStinkEffectOnTrash(std::int32_t) {}

void TrashStack::DestroyTrash() {}

GlobalVariablesContainer* TrashStack::Registry() { return nullptr; }

}  // namespace Game
