/*
 * Reads the scene's "shop" section and builds a fading panel of free-currency tiles, together with
 * the HUD button that opens it. Build makes the panel first, hands its transform to BuildShopTile
 * once per tile entry, and then ties the close and open buttons to the panel's fader. AddShopTile
 * turns an entry's kind string into a component. The click handlers run long after Build has
 * returned, so they hold Engine::Ref handles and test them before use. The HUD button stays hidden
 * until the onboarding-ended event, or shows at once where there is no FTUEManager.
 */
#include "game/scene/ShopSceneBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ftue/FTUEManager.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/shop/FreeCash.h"
#include "game/upgrades/shop/FreeCashRV.h"
#include "game/upgrades/shop/FreeGems.h"
#include "game/upgrades/shop/FreeGemsRV.h"

namespace Game {
namespace {

struct ShopTileData {
    // The tile's class: "FreeCash", "FreeGems", "FreeCashRV" or "FreeGemsRV".
    std::string kind;
    SceneWidget tile;
    SceneWidget title;
    SceneWidget count;
    SceneWidget claimButton;
    // The tap tiles' claimable mark.
    SceneWidget mark;
    // The video tiles' box of the videos left, and its count.
    SceneWidget videosLeft;
    SceneWidget videosLeftCount;
    float waitTime = 0.0f;
    std::int32_t rewardCount = 0;
    ENGINE_FIELDS(ShopTileData, kind, tile, title, count, claimButton, mark, videosLeft, videosLeftCount, waitTime,
                  rewardCount)
};

struct ShopData {
    SceneWidget hudButton;
    SceneWidget panel;
    SceneWidget title;
    SceneWidget closeButton;
    std::vector<ShopTileData> tiles;
    ENGINE_FIELDS(ShopData, hudButton, panel, title, closeButton, tiles)
};

// Adds the component for the entry's kind along with the widgets peculiar to its family. An
// unknown kind returns null with no component or widget added, and the caller reports it.
FreeCurrencyTile* AddShopTile(Engine::GameObject& object, const ShopTileData& data, Engine::Transform& at) {
    if (data.kind == "FreeCash" || data.kind == "FreeGems") {
        Engine::GameObject& mark = SceneWidgets::Picture(at, data.mark).gameObject();
        mark.SetActive(false);
        if (data.kind == "FreeCash") {
            auto& tile = object.AddComponent<FreeCash>();
            tile.excliamationMark = mark;
            return &tile;
        }
        auto& tile = object.AddComponent<FreeGems>();
        tile.exclaimationMark = mark;
        return &tile;
    }
    // Both video kinds go through the base pointer, so their box and count are wired once below. A
    // kind that matches neither test leaves it null.
    FreeVideoTile* tile = nullptr;
    if (data.kind == "FreeCashRV") tile = &object.AddComponent<FreeCashRV>();
    if (data.kind == "FreeGemsRV") tile = &object.AddComponent<FreeGemsRV>();
    if (tile == nullptr) return nullptr;
    Engine::Image& box = SceneWidgets::Picture(at, data.videosLeft);
    tile->rvWatchedCountText = SceneWidgets::Label(box.transform(), data.videosLeftCount);
    return tile;
}

void BuildShopTile(Engine::Transform& panel, const ShopTileData& data) {
    // The tile is built inactive so its values are set before it wakes.
    Engine::Image& backdrop = SceneWidgets::Picture(panel, data.tile);
    Engine::GameObject& object = backdrop.gameObject();
    object.SetActive(false);
    Engine::Transform& at = object.transform();
    SceneWidgets::Label(at, data.title);
    FreeCurrencyTile* tile = AddShopTile(object, data, at);
    if (tile == nullptr) {
        Engine::Log::Error("Scene data: shop tile \"" + data.kind + "\" is not a tile kind; left out");
        object.SetActive(true);
        return;
    }
    tile->countText = SceneWidgets::Label(at, data.count);
    Engine::Button& claim = SceneWidgets::Button(at, data.claimButton);
    tile->claimButton = claim;
    tile->buttonText = claim.GetComponentInChildren<Engine::Text>(true);
    // A wait time of zero or less, which is also what an entry without one has, keeps the
    // component's own waitTime. The reward has no such test: an entry without a rewardCount sets
    // it to 0.
    if (data.waitTime > 0.0f) tile->waitTime = data.waitTime;
    tile->rewardCount = data.rewardCount;
    Engine::Ref<FreeCurrencyTile> tileRef(tile);
    claim.onClick.AddPersistent([tileRef] {
        if (tileRef) tileRef->ClaimButtonClicked();
    });
    object.SetActive(true);
}

}  // namespace

void ShopSceneBuilder::Build(Engine::Scene& /*scene*/, Engine::GameObject& hud, const SceneDataFile& file) {
    ShopData data;
    if (!file.ReadSection("shop", data)) return;
    // An empty panel name stands for a missing panel. The test comes before anything is created,
    // so the HUD is left as it was.
    if (data.panel.name.empty()) {
        Engine::Log::Error("Scene data has no shop panel; the shop left out");
        return;
    }
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(hud.transform(), data.panel);
    Engine::Transform& panel = fader.transform();
    SceneWidgets::Label(panel, data.title);
    for (const ShopTileData& tile : data.tiles) BuildShopTile(panel, tile);
    Engine::Ref<CanvasGroupDoFader> faderRef(fader);
    Engine::Button& close = SceneWidgets::Button(panel, data.closeButton);
    close.onClick.AddPersistent([faderRef] {
        if (faderRef) faderRef->FadeOutGroup();
    });

    Engine::Button& open = SceneWidgets::Button(hud.transform(), data.hudButton);
    open.onClick.AddPersistent([faderRef] {
        if (!faderRef) return;
        // The object is activated first so that the fade starts on an active panel.
        faderRef->gameObject().SetActive(true);
        faderRef->FadeInGroup();
    });
    Engine::GameObject& button = open.gameObject();
    // Hidden here and shown again by one of the two paths below: at once without an FTUEManager,
    // otherwise from its OnOnboardingEnded event.
    button.SetActive(false);
    FTUEManager* ftue = FTUEManager::Instance();
    if (ftue == nullptr) {
        // Nothing would ever end an onboarding here: the shop is open from the start.
        button.SetActive(true);
        return;
    }
    Engine::Ref<Engine::GameObject> buttonRef(button);
    ftue->OnOnboardingEnded.AddPersistent([buttonRef] {
        if (buttonRef) buttonRef->SetActive(true);
    });
}

}  // namespace Game
