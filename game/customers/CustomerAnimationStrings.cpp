/*
 * Turns the names of animator states into integer hashes once at program start, so that code
 * playing a customer animation passes a ready number instead of hashing text each time. Two
 * lookups sit on top of the constants: one maps a small number to an ordering pose, the other maps
 * a food type to its eating state. Both answer out-of-range input with a fixed state, so a caller
 * always gets a usable hash.
 */
#include "game/customers/CustomerAnimationStrings.h"

#include "engine/anim/Animator.h"

#include <array>

namespace Game {

// The strings must match the state names in the animator exactly, spelling and case included,
// because a hash cannot be compared loosely. These are namespace-level statics, so another source
// file's static initialiser must not count on them being filled in yet.
const int CustomerAnimationStrings::Stand_Idle = Engine::Animator::StringToHash("Standing_Idle");
const int CustomerAnimationStrings::Walking = Engine::Animator::StringToHash("Walking");
const int CustomerAnimationStrings::Happy = Engine::Animator::StringToHash("Happy");
const int CustomerAnimationStrings::Angry_Walk = Engine::Animator::StringToHash("AngryWalk");
const int CustomerAnimationStrings::Wave_Hand = Engine::Animator::StringToHash("Wave_Hand");
const int CustomerAnimationStrings::Root_Tap_Screen = Engine::Animator::StringToHash("root_tap_screen");
const int CustomerAnimationStrings::Root_Scroll_Screen = Engine::Animator::StringToHash("root_scoll screen");
const int CustomerAnimationStrings::Root_Swipe_Card = Engine::Animator::StringToHash("root_swipe_card");
const int CustomerAnimationStrings::Sitting_Idle = Engine::Animator::StringToHash("Sitting_Idle");
const int CustomerAnimationStrings::Sit_On_Chair = Engine::Animator::StringToHash("Sit_on_chair");
const int CustomerAnimationStrings::Doze = Engine::Animator::StringToHash("Doze");
const int CustomerAnimationStrings::Eat_Burger = Engine::Animator::StringToHash("Burger");
const int CustomerAnimationStrings::Eat_Fries = Engine::Animator::StringToHash("Fries");
const int CustomerAnimationStrings::Eat_Chicken = Engine::Animator::StringToHash("Chicken");
const int CustomerAnimationStrings::Eat_Donut = Engine::Animator::StringToHash("Donut");
const int CustomerAnimationStrings::Eat_Pizza = Engine::Animator::StringToHash("Pizza");
const int CustomerAnimationStrings::Eat_Burrito = Engine::Animator::StringToHash("Burrito");
const int CustomerAnimationStrings::Eat_Tacos = Engine::Animator::StringToHash("Tacos");
const int CustomerAnimationStrings::Eat_Coke = Engine::Animator::StringToHash("Coke");
const int CustomerAnimationStrings::Eat_Coffee = Engine::Animator::StringToHash("Coffee");
const int CustomerAnimationStrings::Eat_Milkshake = Engine::Animator::StringToHash("Milkshake");
const int CustomerAnimationStrings::Stand_With_Food = Engine::Animator::StringToHash("Standing_with_Food");
const int CustomerAnimationStrings::Walk_With_Food = Engine::Animator::StringToHash("Walk_with_Food");
const int CustomerAnimationStrings::Stand_With_Drink = Engine::Animator::StringToHash("Stand_With_Drink");
const int CustomerAnimationStrings::Walk_With_Drink = Engine::Animator::StringToHash("Walk_with_Drink");

// Draws nothing at random itself: the caller supplies the number. 0 and 1 have their own poses,
// and any other value, negative ones included, gives the card swipe.
int CustomerAnimationStrings::GetRandomOrderState(int n) {
    if (n == 0) return Root_Tap_Screen;
    if (n == 1) return Root_Scroll_Screen;
    return Root_Swipe_Card;
}

int CustomerAnimationStrings::EatState(FoodType type) {
    // The position in the table is the food type's numeric value, so the entries must stay in enum
    // order, and a new food type needs its own entry here: a place left unfilled would be a null
    // pointer. Pointers are stored rather than values, so the hashes are read at each call.
    static const std::array<const int*, FoodTypeCount> states = {&Eat_Burger, &Eat_Fries, &Eat_Chicken, &Eat_Donut,
                                                                 &Eat_Pizza,  &Eat_Burrito, &Eat_Tacos, &Eat_Coke,
                                                                 &Eat_Coffee, &Eat_Milkshake};
    const int index = static_cast<int>(type);
    // The range check comes before the indexing. A type with value 3 reads the fourth entry,
    // Donut; -1 or FoodTypeCount falls back to Burger.
    return index >= 0 && index < FoodTypeCount ? *states[static_cast<std::size_t>(index)] : Eat_Burger;
}

}  // namespace Game
