#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace Game {

// The boot scene: shows the loading bar, waits one frame, five more and one
// second of game time, then loads the restaurant scene asynchronously.
class GameInit : public Engine::Component {
public:
    static constexpr int RestaurantBuildIndex = 1;

    static inline GameInit* instance = nullptr;
    std::shared_ptr<Engine::SceneLoadOperation> asyncOperation;
    Engine::Ref<Engine::Image> progressSlider;
    // The bar creeps up to `fillBeforeLoad` at this rate per real second
    // until the load starts, then follows the load's progress up to full.
    float fillPerSecondBeforeLoad = 0.0f;
    float fillBeforeLoad = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void GameStart();
    void InitGame() { GameStart(); }
    // Erases every saved key. Nothing in the shipped scenes is bound to it.
    void ClearAll();
    void VersionText();

private:
    Engine::Routine Boot();
};

}  // namespace Game
