/*
 * Groups the manager records as named fields instead of a list, so each is reached by name and a
 * generic field walk visits them in declaration order.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/ManagerDatas.h"

namespace Game {

// The fourteen managers. The chicken machine's manager is sodaManagerDatas,
// the soda machine's cokeManagerDatas.
struct Managers {
    ManagerDatas burgerManagerDatas;
    ManagerDatas friesManagerDatas;
    ManagerDatas sodaManagerDatas;
    ManagerDatas donutManagerDatas;
    ManagerDatas pizzaManagerDatas;
    // This and the next three records sit between pizza and burrito, so the declaration order does
    // not follow FoodType: Burrito has the value 5 but is the tenth field here.
    ManagerDatas driveThruManagerDatas;
    ManagerDatas droneManagerDatas;
    ManagerDatas cleanerManagerDatas;
    ManagerDatas diningManagerDatas;
    ManagerDatas burritoManagerDatas;
    ManagerDatas tacosManagerDatas;
    ManagerDatas cokeManagerDatas;
    ManagerDatas coffeeManagerDatas;
    ManagerDatas milkshakeManagerDatas;

    bool operator==(const Managers&) const = default;

    ENGINE_FIELDS(Managers, burgerManagerDatas, friesManagerDatas, sodaManagerDatas, donutManagerDatas,
                  pizzaManagerDatas, driveThruManagerDatas, droneManagerDatas, cleanerManagerDatas,
                  diningManagerDatas, burritoManagerDatas, tacosManagerDatas, cokeManagerDatas, coffeeManagerDatas,
                  milkshakeManagerDatas)
};

}  // namespace Game
