#pragma once
#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Game {

class GlobalVariablesContainer;
class Seat;
class TrashCollectButton;

// The emptied packages one customer left at a seat, bottom piece first. The
// seat creates it with the first piece; a cleaner carries it to the bin and
// destroys it with its pieces.
class TrashStack : public Engine::Component {
public:
    static constexpr const char* ObjectName = "Stack Of Trash";
    static constexpr float StinkHeight = 0.5f;
    // Food types up to this one leave a crumbled-food prop; drinks do not.
    static constexpr std::int32_t LastFoodWithProp = 6;

    // Recycled memory: a stack is made for every customer who eats.
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> trashInThisStack;
    Engine::Ref<Seat> seat;
    Engine::Ref<TrashCollectButton> trashCollectButton;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    // What the food the customer received cost to make; the cleaner's pay is a share of it.
    float costOfFoodInThisStack = 0.0f;
    Engine::Ref<Engine::GameObject> trashCrumbled;

    void Start() override;

    // The crumbled-food prop of food type `index` at the first piece (food
    // types 0 to 6 only) and a stink effect above every piece.
    void InstantiateStinkEffectOnTrash(std::int32_t index);
    // Removes the crumbled-food prop; nothing when there is none.
    void DestroyTrash();

private:
    GlobalVariablesContainer* Registry();
};

}  // namespace Game
