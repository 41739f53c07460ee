#include "game/scene/NotEnoughMoneySceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

namespace Game {
namespace {

struct NotEnoughMoneyData {
    SceneWidget message;
    // Its height places the mechanic's message.
    SceneWidget centerPoint;
    ENGINE_FIELDS(NotEnoughMoneyData, message, centerPoint)
};

}  // namespace

void NotEnoughMoneySceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    NotEnoughMoneyData data;
    if (!file.ReadSection("notEnoughMoney", data)) return;
    if (data.message.name.empty()) {
        Engine::Log::Error("Scene data has no notEnoughMoney message; floating messages left out");
        return;
    }
    auto& popup = scene.CreateGameObject("NotEnoughMoney").AddComponent<NotEnoughMoneyPopUpManager>();
    Engine::Text& message = SceneWidgets::Label(hud.transform(), data.message);
    popup.notEnoughMoneyText = message;
    popup.notEnoughMoneyTextRT = message.GetComponent<Engine::RectTransform>();
    message.gameObject().SetActive(false);
    popup.centerPoint = SceneWidgets::Rect(hud.transform(), data.centerPoint).transform();
}

}  // namespace Game
