#pragma once
#include <cstdint>

#include "engine/core/Fields.h"
#include "game/scene/GameCoreSceneData.h"

namespace Game {

// The sections "ads" and "welcomeBack" of data/scenes/restaurant.json.

struct AdsSceneData {
    // Seconds between interstitial breaks after the first.
    float intersitialAdsDelay = 0.0f;
    // The coffee-break popup and its countdown.
    SceneWidget coffeePopup;
    SceneWidget coffeeTimer;
    // The "loading" overlay over the whole screen.
    SceneWidget loadingOverlay;
    ENGINE_FIELDS(AdsSceneData, intersitialAdsDelay, coffeePopup, coffeeTimer, loadingOverlay)
};

struct WelcomeBackSceneData {
    SceneWidget panel;
    SceneWidget timer;
    SceneWidget earned;
    SceneWidget barBack;
    SceneWidget bar;
    // The plain, video (three times) and gems (five times) claims, with the
    // amount labels of the last two.
    SceneWidget claim1xButton;
    SceneWidget claim3xButton;
    SceneWidget claim3xAmount;
    SceneWidget claim5xButton;
    SceneWidget claim5xAmount;
    // Where the reward effect plays, in the panel.
    ScenePoint effectPos;
    std::int32_t gemsCost = 0;
    ENGINE_FIELDS(WelcomeBackSceneData, panel, timer, earned, barBack, bar, claim1xButton, claim3xButton,
                  claim3xAmount, claim5xButton, claim5xAmount, effectPos, gemsCost)
};

}  // namespace Game
