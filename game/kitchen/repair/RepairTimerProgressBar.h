#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Game {

class FoodProductionMachine;
class MachineRepairManager;
class SaveDatasManager;

// The bar over one machine, shown while it is broken or under repair: the
// error icon while it waits for the mechanic, the countdown while its repair
// runs. The countdown is the repair clock: it ends the repair when it is up.
class RepairTimerProgressBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> fillBar;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::GameObject> errorIcon;
    Engine::Ref<FoodProductionMachine> foodProductionMachine;
    Engine::Ref<MachineRepairManager> machineRepairManager;
    Engine::Ref<SaveDatasManager> saveDatasManager;

    void OnEnable() override;
    void Update() override;

    // "01:02:05", "02:05" or "45".
    static std::string FormatTime(double seconds);

private:
    void LookUpReferences();
    bool OwnRepairRuns() const;
    void CheckTimeUp();
};

}  // namespace Game
