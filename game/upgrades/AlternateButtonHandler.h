#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/upgrades/rv/RvVideoRequest.h"

namespace Game {

// The video button of the not-enough-money popup: a watched video tops the
// wallet up with 20 gems or 1,000 cash, then the popup fades out.
class AlternateButtonHandler : public Engine::Component {
public:
    static constexpr std::int64_t GemsReward = 20;
    static constexpr double CashReward = 1000.0;

    Engine::Ref<Engine::GameObject> rvButton;
    bool isGemsOption = false;
    Engine::Ref<Engine::RectTransform> center;

    void ADClicked();
    void OnAdSuccessfullyWatched(bool adAvailable);

private:
    RvVideoRequest video_;
};

}  // namespace Game
