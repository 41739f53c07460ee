#pragma once

namespace Engine {
class Button;
class World;
}  // namespace Engine

namespace Game {
class CustomizationManager;
}

namespace App {

// Every five minutes, with cash for ten times the cheapest locked cash floor
// of the production area: a machine tapped open, "Customize Area", that
// tile, the buy button, and the panel closed.
class CustomizeAction {
public:
    bool operator()(Engine::World& world);

private:
    static int CheapestLockedCashFloor(const Game::CustomizationManager& customization);
    // A machine whose tap opens its upgrade panel: working and supplied.
    static bool TapAMachineOpen(Engine::World& world);
    const Engine::Button* TileButton(const Game::CustomizationManager& customization) const;
public:
    // "Customize Area" is open: the order pop-ups wait, the Orders panel would cover its close button.
    static bool PanelOpen();

private:
    // The panel's close button, beside its pages.
    static const Engine::Button* CloseButton(const Game::CustomizationManager& customization);

    enum class Step { Watch, Tab, Tile, Buy, Close };
    Step step_ = Step::Watch;
    int tile_ = -1;
    double next_ = 0.0;
};

}  // namespace App
