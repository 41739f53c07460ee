/*
 * Gathers string literals so that code which stores a value and code which reads it back can share
 * one spelling.
 */
#pragma once

namespace Game {

// Preference keys and fixed texts shared by several areas of the game.
struct StringConstants {
    // For the preference keys the text counts, not the constant's name: changing the text leaves
    // values stored under the old one unfound, while renaming the constant does not. These are C
    // strings, so == compares addresses; compare through std::string_view.
    static constexpr const char* AUTO_PRODUCTION_FTUE_FINISHED = "AutoProductionFinished";
    static constexpr const char* MECHANIC_FTUE_FINISHED = "MechanicFTUEFinished";
    static constexpr const char* SUPPLY_FTUE_FINISHED = "SuppliesFTUEFinished";
    static constexpr const char* MAXED_OUT = "MaxedOut!";
    static constexpr const char* RESTAURANT_NAME = "RestaurantName";
    static constexpr const char* FIRST_CHOICE_NAME = "Burger Barn";
    static constexpr const char* SECOND_CHOICE_NAME = "Tasty Town";
    static constexpr const char* ORDER_MACHINE_USED_COUNT = "OrderMachineUsed";
    static constexpr const char* STORAGE_ROOM_DATA = "StorageData";
    static constexpr const char* CUSTOMIZATION_DATA = "CustomizeData";
    static constexpr const char* FIRST_MACHINE_UNLOCK_INDEX = "FirstMachineIndex";
    static constexpr const char* GEMS_USED_DINING_WOKRERS = "GemsUsedDiningWorkers";
    static constexpr const char* GEMS_USED_DRONE_WORKERS = "GemsUsedDroneWorkers";
    static constexpr const char* GEMS_USED_DRIVING_WORKERS = "GemsUsedDrivingWorkers";
    static constexpr const char* GEMS_USED_SEAT_ADDING = "GemsUsedSeatAdding";
    // The once-only first-start event marker.
    static constexpr const char* GAME_START_EVENT_CALLED = "GameStartEvenCalled";
};

}  // namespace Game
