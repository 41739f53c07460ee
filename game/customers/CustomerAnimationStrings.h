#pragma once
#include "game/core/save/FoodType.h"

namespace Game {

// Hashes of the customer animation states, shared with seats and tutorials.
struct CustomerAnimationStrings {
    static const int Stand_Idle;
    static const int Walking;
    static const int Happy;
    static const int Angry_Walk;
    static const int Wave_Hand;
    static const int Root_Tap_Screen;
    static const int Root_Scroll_Screen;
    static const int Root_Swipe_Card;
    static const int Sitting_Idle;
    static const int Sit_On_Chair;
    static const int Doze;
    // The eleven eating states, consecutive in food-type order from Burger.
    static const int Eat_Burger;
    static const int Eat_Fries;
    static const int Eat_Chicken;
    static const int Eat_Donut;
    static const int Eat_Pizza;
    static const int Eat_Burrito;
    static const int Eat_Tacos;
    static const int Eat_Coke;
    static const int Eat_Coffee;
    static const int Eat_Milkshake;
    static const int Stand_With_Food;
    static const int Walk_With_Food;
    static const int Stand_With_Drink;
    static const int Walk_With_Drink;

    static int GetRandomOrderState(int n);
    // The eating state of a food type; Burger's for a type outside the table.
    static int EatState(FoodType type);
};

}  // namespace Game
