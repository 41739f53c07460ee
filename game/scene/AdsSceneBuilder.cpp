/*
 * Sets up advertising for a restaurant scene: the manager first, then two hidden HUD panels handed
 * to it. The bridge, the manager and the banner callback come before the early return, so they
 * exist even when the section can't be read. The popup and the overlay need the data and are left
 * unbound without it.
 */
#include "game/scene/AdsSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/scene/AdsSceneData.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/sdk/OrvexManager.h"
#include "game/upgrades/rv/IntersitialCoffeeAD.h"

namespace Game {

void AdsSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    // The boot scene makes the bridge; a restaurant loaded on its own makes its own.
    if (OrvexManager::Instance() == nullptr) scene.CreateGameObject("OrvexManager").AddComponent<OrvexManager>();

    AdsSceneData data;
    const bool read = file.ReadSection("ads", data);
    auto& ads = scene.CreateGameObject("Ads").AddComponent<AdsManager>();
    Engine::Ref<AdsManager> adsRef(ads);
    // Captures a checked reference instead of the local one, so a call after the manager is
    // destroyed does nothing.
    ads.OnSceneStart.AddPersistent([adsRef] {
        if (adsRef) adsRef->StartShowingBannerAds();
    });
    // Without its section the breaks come every first delay and nothing announces them.
    ads.intersitialAdsDelay = read ? data.intersitialAdsDelay : AdsManager::FirstInterstitialDelay;
    if (!read) return;

    Engine::CanvasGroup& popup = SceneWidgets::Panel(hud.transform(), data.coffeePopup);
    if (!data.coffeePopup.text.empty()) {
        SceneWidget caption = data.coffeePopup;
        caption.name = "Caption";
        // The caption copies the popup's widget and is offset by a quarter of its height: a popup
        // 400 high gives y = 100.
        caption.position = {0.0f, data.coffeePopup.size.y * 0.25f};
        SceneWidgets::Label(popup.transform(), caption);
    }
    auto& coffee = popup.gameObject().AddComponent<IntersitialCoffeeAD>();
    coffee.panel = popup.GetComponent<Engine::RectTransform>();
    coffee.timerText = SceneWidgets::Label(popup.transform(), data.coffeeTimer);
    popup.gameObject().SetActive(false);
    ads.coffeeIntersitialObj = popup.gameObject();

    Engine::CanvasGroup& loading = SceneWidgets::Panel(hud.transform(), data.loadingOverlay);
    if (!data.loadingOverlay.text.empty()) {
        SceneWidget caption = data.loadingOverlay;
        caption.name = "Caption";
        caption.position = {};
        SceneWidgets::Label(loading.transform(), caption);
    }
    // Starts both transparent and inactive, so showing it takes an activation as well as a change
    // of alpha.
    loading.SetAlpha(0.0f);
    loading.gameObject().SetActive(false);
    ads.loadingPopUp = loading;
}

}  // namespace Game
