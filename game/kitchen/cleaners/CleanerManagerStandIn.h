#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/kitchen/IMachineManager.h"

namespace Game {

class SaveDatasManager;

// The cleaners' manager until the managers land: hired while its saved
// level is above 0. It presses no machine, so its jump does nothing.
class CleanerManagerStandIn : public Engine::Component, public IMachineManager {
public:
    Engine::Ref<SaveDatasManager> saveDatasManager;

    bool IsHired() const override;
    const ManagerDatas* GetManagerDatas() const override;
    void SetJumpAnim() override {}
    Engine::Event<>& OnJump() override { return onJump_; }
    Engine::GameObject& managerObject() override { return gameObject(); }
    void ShowManager() override { gameObject().SetActive(true); }

private:
    Engine::Event<> onJump_;
};

}  // namespace Game
