/*
 * Connects two lists of buttons to the first-play choices, with a button's place in its list as
 * the chosen index. A name can be chosen again and again, while a machine choice changes the
 * missions, runs the waiting hook and then destroys this object.
 */
#include "game/ftue/OptionSelectionForFTUE.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/missions/MachineMissionsModifier.h"

#include <utility>

namespace Game {

void OptionSelectionForFTUE::Start() {
    Engine::Ref<OptionSelectionForFTUE> self(this);
    auto listen = [&](const std::vector<Engine::Ref<Engine::Button>>& buttons, void (OptionSelectionForFTUE::*choose)(std::int32_t)) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Engine::Button* button = buttons[i].Get();
            // An empty entry is skipped but keeps its number: with entry 1 empty, the third button
            // still reports 2.
            if (button == nullptr) continue;
            const auto index = static_cast<std::int32_t>(i);
            listeners_.push_back(button->onClick.AddListener([self, choose, index] {
                // The click goes through a checked reference, so a choice that is gone is not
                // called.
                if (OptionSelectionForFTUE* choice = self.Get()) (choice->*choose)(index);
            }));
        }
    };
    listen(nameSelectionButton, &OptionSelectionForFTUE::RestaurantNameOptionButtonClicked);
    listen(machineSlectionButton, &OptionSelectionForFTUE::MachineOptionButtonClicked);
}

void OptionSelectionForFTUE::OnDestroy() { listeners_.clear(); }

void OptionSelectionForFTUE::RestaurantNameOptionButtonClicked(std::int32_t index) {
    if (GameManager* game = GameManager::Instance()) game->SetRestaurantName(index);
    else Engine::Log::Warning("Name choice: no game manager; the name is not kept", name());
}

void OptionSelectionForFTUE::MachineOptionButtonClicked(std::int32_t machineIndex) {
    if (MachineMissionsModifier* missions = machineMissionsModifier.Get()) missions->ModifyMission(machineIndex);
    // The hook is emptied before it runs, so a new one set from inside it is kept.
    if (auto hook = std::exchange(OnMachineSelected, nullptr)) hook(machineIndex);
    world().Destroy(gameObject());
}

}  // namespace Game
