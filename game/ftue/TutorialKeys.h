/*
 * Gathers the names under which the tutorials' progress is stored, so that readers and writers
 * share one spelling. Each name is a constant, and the array at the end repeats them for code that
 * goes through them all. A new key has to be added in both places, because nothing derives the
 * array from the constants.
 */
#pragma once

namespace Game {

// The tutorials' preference keys: integers where only 1 is written and an
// absent key reads 0.
struct TutorialKeys {
    // The strings are what the preferences are looked up by. With a changed string, a stored 1 is
    // no longer found and the key reads 0, as if that tutorial had never run.
    static constexpr const char* OnBoardFTUEDone = "OnBoardFTUEDone";
    static constexpr const char* MissionFTUEDone = "MissionFTUEDone";
    static constexpr const char* AllFTUEDone = "AllFTUEDone";
    static constexpr const char* CanStartRV = "CanStartRV";
    static constexpr const char* SuppliesFTUEFinished = "SuppliesFTUEFinished";
    static constexpr const char* MechanicFTUEFinished = "MechanicFTUEFinished";
    static constexpr const char* MechanicRepairFTUETriggeredOnBurgerMachine =
        "MechanicRepairFTUETriggeredOnBurgerMachine";
    static constexpr const char* MarketingFTUEFinished = "MarketingFTUEFinished";
    static constexpr const char* DriveThruFTUEFinished = "DriveThruFTUEFinished";
    static constexpr const char* DroneDeliveryFTUEFinished = "DroneDeliveryFTUEFinished";
    static constexpr const char* ResearchFTUEFinished = "ResearchFTUEFinished";
    static constexpr const char* ManagersFTUEFinished = "ManagersFTUEFinished";
    static constexpr const char* VIPCustomersFTUEFinished = "VIPCustomersFTUEFinished";
    // Written when the tutorial starts, before the worker is woken. A request dropped because the
    // worker is gone leaves it at 0.
    static constexpr const char* SleepingWorkerFTUE = "SleepingWorkerFTUE";
    // Despite the name, this is written while the tutorial starts, not when it ends, so one broken
    // off halfway is not shown again.
    static constexpr const char* AutoProductionFinished = "AutoProductionFinished";
    // Every key, in the order reports list them.
    static constexpr const char* All[] = {OnBoardFTUEDone,
                                          MissionFTUEDone,
                                          AllFTUEDone,
                                          CanStartRV,
                                          SuppliesFTUEFinished,
                                          MechanicFTUEFinished,
                                          MechanicRepairFTUETriggeredOnBurgerMachine,
                                          MarketingFTUEFinished,
                                          DriveThruFTUEFinished,
                                          DroneDeliveryFTUEFinished,
                                          ResearchFTUEFinished,
                                          ManagersFTUEFinished,
                                          VIPCustomersFTUEFinished,
                                          SleepingWorkerFTUE,
                                          AutoProductionFinished};
};

}  // namespace Game
