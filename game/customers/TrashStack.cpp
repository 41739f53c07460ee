/*
 * Dresses a stack with one crumbled-food prop and a stink effect per live piece, using templates
 * from the global container, which is looked up when first needed and then kept. The prop hangs
 * under the stack and is remembered in trashCrumbled, while an effect hangs under its piece.
 */
#include "game/customers/TrashStack.h"

#include "engine/core/World.h"
#include "game/core/GlobalVariablesContainer.h"

namespace Game {

void TrashStack::Start() { Registry(); }

GlobalVariablesContainer* TrashStack::Registry() {
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    return globalVariablesContainer.Get();
}

void TrashStack::InstantiateStinkEffectOnTrash(std::int32_t index) {
    GlobalVariablesContainer* registry = Registry();
    if (!registry) return;
    bool first = true;
    for (const auto& entry : trashInThisStack) {
        Engine::GameObject* piece = entry.Get();
        if (!piece) continue;
        const Engine::Vector3 at = piece->transform().position();
        // A prop still standing from an earlier call blocks a second one. An index of -1 or 7
        // gives no prop, but the stink effects follow anyway.
        if (first && index >= 0 && index <= LastFoodWithProp && !trashCrumbled) {
            if (Engine::GameObject* prop = registry->GetFoodTrashByIndex(index).Get()) {
                Engine::GameObject& crumbled = world().Instantiate(*prop, at, Engine::Quaternion::identity(), &transform());
                crumbled.SetActive(true);
                trashCrumbled = crumbled;
            }
        }
        // Cleared at the first live piece even if no prop was made.
        first = false;
        if (Engine::GameObject* stink = registry->trashStinkEffect.Get()) {
            Engine::GameObject& effect = world().Instantiate(*stink, at + Engine::Vector3{0.0f, StinkHeight, 0.0f},
                                                             Engine::Quaternion::identity(), &piece->transform());
            effect.SetActive(true);
        }
    }
}

void TrashStack::DestroyTrash() {
    if (Engine::GameObject* prop = trashCrumbled.Get()) world().Destroy(*prop);
    trashCrumbled = nullptr;
}

}  // namespace Game
