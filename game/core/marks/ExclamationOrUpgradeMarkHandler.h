#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Game {

class IExclamationOrUpgradeMark;

// Ties a row to the mark objects it lights: its own, its tab's, its panel's
// HUD button's (which ones is scene data).
class ExclamationOrUpgradeMarkHandler : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> marks;

    void Start() override;
    // The row's answer; false when the object carries no contract.
    bool CheckToShowMark();
    void SetMarks(bool shown) const;

private:
    void FindContract();

    // The contract's component, held weakly; the interface is read off it.
    Engine::Ref<Engine::Component> exclamationOrUpgradeMark;
    IExclamationOrUpgradeMark* contract_ = nullptr;
    bool looked_ = false;
};

}  // namespace Game
