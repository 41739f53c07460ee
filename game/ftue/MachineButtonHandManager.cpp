#include "game/ftue/MachineButtonHandManager.h"

namespace Game {

void MachineButtonHandManager::Awake() {
    if (Instance == nullptr) Instance = this;
}

void MachineButtonHandManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MachineButtonHandManager::StopHandOnFoodMachine() {
    if (foodMachineHand) foodMachineHand->SetActive(false);
    StopRoutine(foodHandTimer);
}

void MachineButtonHandManager::StopHandOnDrinkMachine() {
    if (drinkMachineHand) drinkMachineHand->SetActive(false);
    StopRoutine(drinkHandTimer);
    drinkHandTimerRunning = false;
}

}  // namespace Game
