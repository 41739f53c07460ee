/*
 * Builds the floating message label and, if the data describes one, a popup with a cash pack and a
 * gems pack, and hands both to a NotEnoughMoneyPopUpManager. Build reads the section and insists
 * on a named message before it creates the manager; BuildNotEnoughPopup then fills the popup's
 * part of it. The popup's buttons work through listeners that hold references to the fader and to
 * each pack's handler, not to the manager.
 */
#include "game/scene/NotEnoughMoneySceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/AlternateButtonHandler.h"

namespace Game {
namespace {

// The not-enough popup: its title, the cash and gems packs each with the
// video button that tops the wallet up, and where the rewards play.
struct NotEnoughPopupData {
    SceneWidget panel;
    SceneWidget title;
    SceneWidget closeButton;
    SceneWidget cashPack;
    SceneWidget gemsPack;
    // Described once but built twice, one button under each pack.
    SceneWidget rvButton;
    SceneWidget center;
    ENGINE_FIELDS(NotEnoughPopupData, panel, title, closeButton, cashPack, gemsPack, rvButton, center)
};

struct NotEnoughMoneyData {
    SceneWidget message;
    // Its height places the mechanic's message.
    SceneWidget centerPoint;
    NotEnoughPopupData popup;
    ENGINE_FIELDS(NotEnoughMoneyData, message, centerPoint, popup)
};

void BuildNotEnoughPopup(Engine::GameObject& hud, const NotEnoughPopupData& data, NotEnoughMoneyPopUpManager& popup) {
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(hud.transform(), data.panel);
    Engine::Transform& panel = fader.transform();
    popup.notEnoughPopupCanvas = fader.canvasGroup;
    popup.notenoughText = SceneWidgets::Label(panel, data.title);
    Engine::RectTransform& center = SceneWidgets::Rect(panel, data.center);
    // The listener outlives this function, so it captures a Ref by value. A press does nothing
    // once that Ref is empty.
    Engine::Ref<CanvasGroupDoFader> faderRef(fader);
    SceneWidgets::Button(panel, data.closeButton).onClick.AddPersistent([faderRef] {
        if (faderRef) faderRef->FadeOutGroup();
    });
    // The first pass makes the cash pack and the second the gems pack. The same flag picks the
    // widget, the manager's field and isGemsOption, which keeps the three in step.
    for (const bool gems : {false, true}) {
        Engine::RectTransform& pack = SceneWidgets::Rect(panel, gems ? data.gemsPack : data.cashPack);
        (gems ? popup.gemsPack : popup.cashPack) = pack.gameObject();
        Engine::Button& video = SceneWidgets::Button(pack.transform(), data.rvButton);
        auto& handler = video.gameObject().AddComponent<AlternateButtonHandler>();
        handler.rvButton = video.gameObject();
        handler.isGemsOption = gems;
        handler.center = center;
        Engine::Ref<AlternateButtonHandler> handlerRef(handler);
        video.onClick.AddPersistent([handlerRef] {
            if (handlerRef) handlerRef->ADClicked();
        });
    }
}

}  // namespace

void NotEnoughMoneySceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    NotEnoughMoneyData data;
    if (!file.ReadSection("notEnoughMoney", data)) return;
    // The message is required: without its name the popup is left out as well, even if it is
    // described.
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
    // The popup is optional; with an empty panel name only the message is built.
    if (!data.popup.panel.name.empty()) BuildNotEnoughPopup(hud, data.popup, popup);
}

}  // namespace Game
