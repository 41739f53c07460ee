#include "game/scene/OffersSceneBuilder.h"

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/scene/GameCoreSceneData.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/rv/RvManager.h"
#include "game/upgrades/rv/RvWorldOfferTap.h"
#include "game/upgrades/rv/TwoxOrderMachineSpeedRv.h"
#include "game/upgrades/rv/TwoxPackagingWorkerSpeedRV.h"

namespace Game {
namespace {

struct OfferPopupData {
    SceneWidget panel;
    SceneWidget title;
    SceneWidget videoButton;
    SceneWidget gemsButton;
    SceneWidget closeButton;
    std::int64_t gemsCost = RvPopup::DefaultGemsCost;
    ENGINE_FIELDS(OfferPopupData, panel, title, videoButton, gemsButton, closeButton, gemsCost)
};

struct OfferSignData {
    std::vector<float> position;
    std::vector<float> colliderSize;
    ENGINE_FIELDS(OfferSignData, position, colliderSize)
};

struct OffersData {
    float mainRvPopDelay = 300.0f;
    float mysteriousPopDelay = 240.0f;
    OfferPopupData TwoxOrderMachineSpeedRv;
    OfferPopupData TwoxPackagingWorkerSpeedRV;
    OfferSignData kioskWorldButton;
    OfferSignData packingWorldButton;
    ENGINE_FIELDS(OffersData, mainRvPopDelay, mysteriousPopDelay, TwoxOrderMachineSpeedRv, TwoxPackagingWorkerSpeedRV,
                  kioskWorldButton, packingWorldButton)
};

Engine::Vector3 OffersVector(const std::vector<float>& v, Engine::Vector3 fallback) {
    return v.size() == 3 ? Engine::Vector3{v[0], v[1], v[2]} : fallback;
}

// The popup object is named after its class, its buttons after their role.
template <class Popup>
Engine::GameObject& BuildOfferPopup(Engine::GameObject& hud, const OfferPopupData& data) {
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(hud.transform(), data.panel);
    Engine::GameObject& object = fader.gameObject();
    if (!data.title.name.empty()) SceneWidgets::Label(object.transform(), data.title);
    auto& popup = object.AddComponent<Popup>();
    popup.canvasGroupDoFader = fader;
    popup.canvasGroup = fader.canvasGroup;
    popup.videoButton = SceneWidgets::Button(object.transform(), data.videoButton);
    if (!data.gemsButton.name.empty()) popup.gemsButton = SceneWidgets::Button(object.transform(), data.gemsButton);
    popup.closeButton = SceneWidgets::Button(object.transform(), data.closeButton);
    popup.gemsCost = data.gemsCost;
    return object;
}

void MakeSignTappable(Engine::GameObject& sign, const OfferSignData& data, RvWorldOfferTap::Offer offer) {
    const Engine::Vector3 size = OffersVector(data.colliderSize, {1.0f, 1.0f, 0.2f});
    sign.AddComponent<Engine::BoxCollider>(Engine::Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
    sign.AddComponent<RvWorldOfferTap>().offer = offer;
}

}  // namespace

void OffersSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    OffersData data;
    if (!file.ReadSection("offers", data)) return;
    // The scene is not awake yet: the single instances are found, not read.
    Engine::World& world = scene.world();
    RvManager* offers = world.FindObjectOfType<RvManager>(true);
    if (offers == nullptr) {
        Engine::Log::Error("Scene has no offer scheduler; offers left out");
        return;
    }
    offers->mainRvPopDelay = data.mainRvPopDelay;
    offers->mysteriousPopDelay = data.mysteriousPopDelay;
    offers->TwoxOrderMachineSpeedRvPopup = BuildOfferPopup<TwoxOrderMachineSpeedRv>(hud, data.TwoxOrderMachineSpeedRv);
    offers->TwoxPackagingWorkerSpeedRvPopup =
        BuildOfferPopup<TwoxPackagingWorkerSpeedRV>(hud, data.TwoxPackagingWorkerSpeedRV);

    if (OrderAndPayMachineManager* kiosks = world.FindObjectOfType<OrderAndPayMachineManager>(true)) {
        if (!kiosks->RvWorldButton) {
            // Placed over the first kiosk when the queue is full.
            Engine::GameObject& holder = scene.CreateGameObject("KioskSpeedRvWorldButtonHolder");
            Engine::GameObject& sign = scene.CreateGameObject("KioskSpeedRvWorldButton");
            sign.transform().SetParent(&holder.transform(), false);
            sign.transform().SetLocalPosition(OffersVector(data.kioskWorldButton.position, {0.0f, 0.0f, 0.0f}));
            SceneBuild::StandingLook(sign, "RvWorldButton", OffersVector(data.kioskWorldButton.colliderSize, {1.0f, 1.0f, 0.2f}));
            sign.SetActive(false);
            kiosks->RvWorldButton = sign;
        }
        MakeSignTappable(*kiosks->RvWorldButton, data.kioskWorldButton, RvWorldOfferTap::Offer::KioskSpeed);
    }
    if (PackingAreaDataManager* packing = world.FindObjectOfType<PackingAreaDataManager>(true); packing && packing->RvWorldButton)
        MakeSignTappable(*packing->RvWorldButton, data.packingWorldButton, RvWorldOfferTap::Offer::PackingSpeed);
}

}  // namespace Game
