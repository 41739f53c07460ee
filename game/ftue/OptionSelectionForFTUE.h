#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class Button;
}  // namespace Engine

namespace Game {

class MachineMissionsModifier;

// The first-play choices: which name board the restaurant shows, and which
// machine the player starts with (the latter closes the choice).
class OptionSelectionForFTUE : public Engine::Component {
public:
    OptionSelectionForFTUE() = default;
    // A copy listens to nothing until its own start.
    OptionSelectionForFTUE(const OptionSelectionForFTUE& other)
        : Component(other),
          nameSelectionButton(other.nameSelectionButton),
          machineSlectionButton(other.machineSlectionButton),
          machineMissionsModifier(other.machineMissionsModifier) {}

    std::vector<Engine::Ref<Engine::Button>> nameSelectionButton;
    std::vector<Engine::Ref<Engine::Button>> machineSlectionButton;
    Engine::Ref<MachineMissionsModifier> machineMissionsModifier;
    // Run once with the chosen machine, then cleared.
    static inline std::function<void(std::int32_t)> OnMachineSelected;

    void Start() override;
    void OnDestroy() override;

    void RestaurantNameOptionButtonClicked(std::int32_t index);
    void MachineOptionButtonClicked(std::int32_t machineIndex);

private:
    std::vector<Engine::Subscription> listeners_;
};

}  // namespace Game
