/*
 * Turns the customization section into a manager that holds the looks and prices of each area, and
 * a fading HUD panel with a floor page and a wall page of tile buttons. Build checks the counts
 * first, fills the manager, then makes the pages, their tabs, the buy and close buttons and last
 * the button that opens the panel. The page and buy button helpers write what they make straight
 * into the manager's fields. A production machine with its upgrade panel must already be in the
 * world, or the customisation panel is built without its opening button.
 */
#include "game/scene/CustomizationSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsManager.h"
#include "game/core/customization/CustomizationManager.h"
#include "game/core/customization/CustomizationTabSelection.h"
#include "game/core/customization/ExtraContent.h"
#include "game/core/kit/CanvasImagePopperOnClick.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// How one tile looks and what it costs in one area. Another area can give the same tile a
// different texture and price; how it is paid for is kept apart in CustomizeTileData.
struct CustomizeTileLook {
    std::string texture;
    std::string sprite;
    std::int32_t cost = 0;
    ENGINE_FIELDS(CustomizeTileLook, texture, sprite, cost)
};

// The order of floors and walls matters, since the first entry of each is the area's starting
// look.
struct CustomizeAreaData {
    std::string floorMaterial;
    std::string wallMaterial;
    std::string scalableWallMaterial;
    std::vector<CustomizeTileLook> floors;
    std::vector<CustomizeTileLook> walls;
    ENGINE_FIELDS(CustomizeAreaData, floorMaterial, wallMaterial, scalableWallMaterial, floors, walls)
};

// What a tile button needs whatever the area. One list of these makes one page, and an entry's
// place in the list becomes its button's index.
struct CustomizeTileData {
    std::int32_t purchaseType = 0;
    std::string gameEvent;
    ENGINE_FIELDS(CustomizeTileData, purchaseType, gameEvent)
};

// Wraps a single name, so that each picture in the looks block is an object with a sprite field.
// Build takes the name out when it fills the manager.
struct CustomizeSprite {
    std::string sprite;
    ENGINE_FIELDS(CustomizeSprite, sprite)
};

struct CustomizeLooksData {
    CustomizeSprite locked, equipped, unlocked, cashIcon, gemsIcon, videoIcon, cashButton, gemsButton, videoButton,
        disabledButton;
    ENGINE_FIELDS(CustomizeLooksData, locked, equipped, unlocked, cashIcon, gemsIcon, videoIcon, cashButton, gemsButton,
                  videoButton, disabledButton)
};

// Layout and content of the whole panel. Some widgets are templates: page serves both pages, and
// tile with its picture, price, icon and cost serves every tile button, with only the name and,
// for tiles, the position changed per use.
struct CustomizationSceneData {
    std::vector<CustomizeAreaData> areas;
    std::vector<CustomizeTileData> floorTiles;
    std::vector<CustomizeTileData> wallTiles;
    CustomizeLooksData looks;
    SceneWidget panel;
    SceneWidget closeButton;
    SceneWidget floorTab;
    SceneWidget wallTab;
    SceneWidget page;
    SceneWidget tile;
    SceneWidget tilePicture;
    SceneWidget tilePrice;
    SceneWidget tileIcon;
    SceneWidget tileCost;
    std::vector<ScenePoint> tilePositions;
    SceneWidget buyButton;
    SceneWidget buyIcon;
    SceneWidget buyCost;
    SceneWidget customizeTab;
    std::string customizeAreaTitle;
    ENGINE_FIELDS(CustomizationSceneData, areas, floorTiles, wallTiles, looks, panel, closeButton, floorTab, wallTab, page,
                  tile, tilePicture, tilePrice, tileIcon, tileCost, tilePositions, buyButton, buyIcon, buyCost,
                  customizeTab, customizeAreaTitle)
};

// Makes new materials on each call, so a texture set for one area does not show up in another. The
// three lists of a surface stay in step: entry 2 of floorTextures, floorTextureSprites and
// floorUnlockCosts all come from floors[2].
CustomizableArea MakeCustomizableArea(const CustomizeAreaData& data) {
    CustomizableArea area;
    area.floorMat = std::make_shared<Engine::Material>(data.floorMaterial);
    area.wallMat = std::make_shared<Engine::Material>(data.wallMaterial);
    area.scalableWall = std::make_shared<Engine::Material>(data.scalableWallMaterial);
    // The scene's own look is the first tile's, until a stored choice replaces it.
    if (!data.floors.empty()) area.floorMat->SetTexture(Engine::Material::kMainTexture, data.floors[0].texture);
    // Both wall materials take the same texture, so plain and scalable walls match from the start.
    if (!data.walls.empty()) {
        area.wallMat->SetTexture(Engine::Material::kMainTexture, data.walls[0].texture);
        area.scalableWall->SetTexture(Engine::Material::kMainTexture, data.walls[0].texture);
    }
    for (const CustomizeTileLook& look : data.floors) {
        area.floorTextures.push_back(look.texture);
        area.floorTextureSprites.push_back(look.sprite);
        area.floorUnlockCosts.push_back(look.cost);
    }
    for (const CustomizeTileLook& look : data.walls) {
        area.wallTextures.push_back(look.texture);
        area.wallTextureSprites.push_back(look.sprite);
        area.wallUnlockCosts.push_back(look.cost);
    }
    return area;
}

// One page of eight tile buttons.
Engine::GameObject& BuildCustomizePage(Engine::Transform& panel, const CustomizationSceneData& data, std::int32_t page,
                                       std::vector<Engine::Ref<WallAndFloorPurchaseUi>>& tiles) {
    // Page 0 is the floor and page 1 the wall. The same number picks the object's name, its tab
    // index and its tile list, and BuildCustomizeTabs adds its tabs in this order too.
    SceneWidget pageWidget = data.page;
    pageWidget.name = page == 0 ? "FloorPage" : "WallPage";
    Engine::RectTransform& pageRect = SceneWidgets::Rect(panel, pageWidget);
    pageRect.gameObject().AddComponent<CustomizationTabSelection>().tabIndex = page;
    const std::vector<CustomizeTileData>& kinds = page == 0 ? data.floorTiles : data.wallTiles;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // A copy of the template, so the name and position set here do not carry over to the next
        // tile. A tile past the end of tilePositions keeps the template's own position.
        SceneWidget tileWidget = data.tile;
        tileWidget.name = "Tile" + std::to_string(i);
        if (i < data.tilePositions.size()) tileWidget.position = data.tilePositions[i];
        Engine::Button& button = SceneWidgets::Button(pageRect.transform(), tileWidget);
        auto& tile = button.gameObject().AddComponent<WallAndFloorPurchaseUi>();
        tile.myButton = button;
        tile.BgImg = button.GetComponent<Engine::Image>();
        tile.mainTextureImg = SceneWidgets::Picture(button.transform(), data.tilePicture);
        // Icon and cost sit under one price object, so that switching costIconAndText off hides
        // both at once.
        Engine::RectTransform& price = SceneWidgets::Rect(button.transform(), data.tilePrice);
        tile.costIconAndText = price.gameObject();
        tile.cashImg = SceneWidgets::Picture(price.transform(), data.tileIcon);
        tile.costText = SceneWidgets::Label(price.transform(), data.tileCost);
        tile.index = static_cast<std::int32_t>(i);
        // Brings the number from the file into the range 0 to 2 before the cast: 5 becomes 2 and
        // -1 becomes 0.
        tile.purchaseType = static_cast<PurchaseType>(std::clamp(kinds[i].purchaseType, 0, 2));
        tile.gameEvent = kinds[i].gameEvent;
        tiles.emplace_back(tile);
    }
    return pageRect.gameObject();
}

// Makes one tab button per page. The widget and page arrays run in step, so tab 0 shows the floors
// and tab 1 the walls.
void BuildCustomizeTabs(Engine::GameObject& panelObject, const CustomizationSceneData& data, Engine::GameObject& floors,
                        Engine::GameObject& walls) {
    auto& tabs = panelObject.AddComponent<UITabSwitcher>();
    Engine::Ref<UITabSwitcher> tabsRef(tabs);
    const SceneWidget* widgets[] = {&data.floorTab, &data.wallTab};
    Engine::GameObject* pages[] = {&floors, &walls};
    for (std::int32_t i = 0; i < 2; ++i) {
        Engine::Button& button = SceneWidgets::Button(panelObject.transform(), *widgets[i]);
        Tabs entry;
        // One bare widget is reused for the tab's three children: only its name changes, and its
        // size is that of the tab button.
        SceneWidget mark;
        mark.name = "Selected";
        mark.size = widgets[i]->size;
        entry.selectedBG = SceneWidgets::Rect(button.transform(), mark).gameObject();
        mark.name = "NotSelected";
        entry.notselectedBG = SceneWidgets::Rect(button.transform(), mark).gameObject();
        mark.name = "Name";
        entry.tabName = SceneWidgets::Rect(button.transform(), mark).gameObject();
        entry.tabContents = *pages[i];
        tabs.tabs.push_back(std::move(entry));
        // The number given to SwitchTab is the entry's place in tabs.tabs, so entries must be
        // pushed in the order of i. The reference is tested at the tap, which does nothing if the
        // switcher is gone.
        button.onClick.AddPersistent([tabsRef, i] {
            if (UITabSwitcher* switcher = tabsRef.Get()) switcher->SwitchTab(i);
        });
    }
}

// One buy button serves both pages, and the manager keeps the button, its icon and its cost label.
// It is switched off once wired, so it stays hidden until other code turns it on.
void BuildCustomizeBuyButton(Engine::Transform& panel, const CustomizationSceneData& data, CustomizationManager& manager) {
    Engine::Button& buy = SceneWidgets::Button(panel, data.buyButton);
    auto& popper = buy.gameObject().AddComponent<CanvasImagePopperOnClick>();
    popper.thisButton = buy;
    popper.thisRT = buy.GetComponent<Engine::RectTransform>();
    popper.canShowNotEnoughMoney = true;
    manager.button = buy;
    manager.buttonCashImage = SceneWidgets::Picture(buy.transform(), data.buyIcon);
    manager.buttonCost = SceneWidgets::Label(buy.transform(), data.buyCost);
    buy.gameObject().SetActive(false);
}

// The tab button on the production upgrade panel, its layout per machine tab
// and what it opens.
void BuildCustomizeTab(Engine::World& world, const CustomizationSceneData& data, CanvasGroupDoFader& fader) {
    // The machine is only the way in: it holds the references to both the upgrade panel and the
    // tabs on it.
    const auto* machine = world.FindObjectOfType<FoodProductionMachine>(true);
    UITabSwitcher* machineTabs = machine ? machine->uiTabSwitcher.Get() : nullptr;
    SlideInAndOutUIPanel* upgradePanel = machine ? machine->slideInAndOutUIPanel.Get() : nullptr;
    // panelToSlide is part of the test because its height is read further down, to close the
    // upgrade panel again.
    if (machineTabs == nullptr || upgradePanel == nullptr || !upgradePanel->panelToSlide) {
        Engine::Log::Warning("Customisation: no production upgrade panel; the panel has no tab button");
        return;
    }
    Engine::Button& tab = SceneWidgets::Button(upgradePanel->transform(), data.customizeTab);
    // The upgrade panel stays open under the HUD's panels: they take the taps.
    auto& layer = tab.gameObject().AddComponent<Engine::Canvas>();
    layer.SetOverrideSorting(true);
    layer.SetSortingOrder(-1);
    auto& extra = upgradePanel->gameObject().AddComponent<ExtraContent>();
    extra.customizationUiTab = tab.GetComponent<Engine::RectTransform>();
    extra.customizationText = tab.GetComponentInChildren<Engine::Text>(true);
    extra.customizeAreaTitle = data.customizeAreaTitle;
    extra.autoProductionUIPanel = world.FindObjectOfType<AutoProductionUIPanel>(true);
    Engine::Ref<ExtraContent> extraRef(extra);
    // Each handler captures its own index by value, so a switch to machine tab 1 calls
    // ModifyPanelForUiTab(1).
    for (std::size_t i = 0; i < machineTabs->tabs.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        machineTabs->tabs[i].onSwitchEvent.AddPersistent([extraRef, index] {
            if (ExtraContent* layout = extraRef.Get()) layout->ModifyPanelForUiTab(index);
        });
    }
    Engine::Ref<SlideInAndOutUIPanel> upgradeRef(*upgradePanel);
    Engine::Ref<CanvasGroupDoFader> faderRef(fader);
    // Read now and kept by value, which relies on the panel standing closed at build time. Read at
    // the tap, the height would be that of the open panel.
    const float closedHeight = upgradePanel->panelToSlide->anchoredPosition().y;
    tab.onClick.AddPersistent([upgradeRef, faderRef, closedHeight] {
        if (upgradeRef) upgradeRef->SlideOutPanel(closedHeight);
        if (!faderRef) return;
        // The object is switched on first, so that the fade runs on an active panel.
        faderRef->gameObject().SetActive(true);
        faderRef->FadeInGroup();
    });
}

}  // namespace

// Returns before it creates any object when the section can't be read or its counts are wrong, so
// such a section leaves the scene as it was.
void CustomizationSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    CustomizationSceneData data;
    if (!file.ReadSection("customization", data)) return;
    if (data.areas.size() != CustomizationData::AreaCount || data.floorTiles.size() != CustomizationData::TileCount ||
        data.wallTiles.size() != CustomizationData::TileCount) {
        Engine::Log::Error("Scene section customization needs 3 areas and 8 floor and 8 wall tiles; left out");
        return;
    }
    Engine::World& world = scene.world();
    Engine::GameObject& root = scene.CreateGameObject("Customization");
    auto& manager = root.AddComponent<CustomizationManager>();
    for (const CustomizeAreaData& area : data.areas) {
        // A wrong number of looks in one area only warns. The area is still added, so the areas
        // after it keep their index.
        if (area.floors.size() != CustomizationData::TileCount || area.walls.size() != CustomizationData::TileCount)
            Engine::Log::Warning("Customisation: an area has not 8 floor and 8 wall tiles");
        manager.customizableAreas.push_back(MakeCustomizableArea(area));
    }
    const CustomizeLooksData& looks = data.looks;
    manager.defaultSprite = looks.locked.sprite;
    manager.equippedSprite = looks.equipped.sprite;
    manager.unlockedSprite = looks.unlocked.sprite;
    manager.cashSprtie = looks.cashIcon.sprite;
    manager.diamondSprite = looks.gemsIcon.sprite;
    manager.RvSprite = looks.videoIcon.sprite;
    manager.cashButtonBG = looks.cashButton.sprite;
    manager.diamondButtonBG = looks.gemsButton.sprite;
    manager.rvButtonBG = looks.videoButton.sprite;
    manager.disabledBg = looks.disabledButton.sprite;
    // Hands over the function itself for the manager to call later; no ad is requested here.
    manager.showRewardAd = &AdsManager::RequestRewardAd;

    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(hud.transform(), data.panel);
    Engine::Transform& panel = fader.transform();
    // The pages come before the tabs because each tab entry points at its page object. Each call
    // also fills the manager's tile list for that page, in tile order.
    Engine::GameObject& floors = BuildCustomizePage(panel, data, 0, manager.floorPurchaseUi);
    Engine::GameObject& walls = BuildCustomizePage(panel, data, 1, manager.wallPurchaseUi);
    BuildCustomizeTabs(fader.gameObject(), data, floors, walls);
    BuildCustomizeBuyButton(panel, data, manager);
    Engine::Button& close = SceneWidgets::Button(panel, data.closeButton);
    Engine::Ref<CanvasGroupDoFader> faderRef(fader);
    // Closing only starts the fade-out; the upgrade panel, which slid away when this one opened,
    // is not brought back here.
    close.onClick.AddPersistent([faderRef] {
        if (faderRef) faderRef->FadeOutGroup();
    });
    BuildCustomizeTab(world, data, fader);
}

}  // namespace Game
