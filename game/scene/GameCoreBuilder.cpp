/*
 * Turns the scene data into the game's manager objects, the HUD frame and the settings panel, and
 * wires them to each other. Build reads the data, puts the registry and several managers on one
 * core object, then fills the HUD from the frame inwards. Widgets are handed over as they are
 * made: the boost panels, badge and boards to the game manager, the button groups, fader and
 * closing button to the registry. So the managers have to exist before the widgets, and the frame
 * has to be stretched before its height is measured for pinning.
 */
#include "game/scene/GameCoreBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/HapticManager.h"
#include "game/core/SettingUIElementsContainer.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/kit/CanvasImagePopperOnClick.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/MachineButtonHandManager.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/rv/RvManager.h"

namespace Game {
namespace {

// The result of each read is ignored, so a section that can't be read doesn't stop the build. The
// boot member is left at its defaults, as nothing here uses it.
GameCoreSceneData ReadData(const SceneDataFile& file) {
    GameCoreSceneData data;
    file.ReadSection("hud", data.hud);
    file.ReadSection("settings", data.settings);
    file.ReadSection("audio", data.audio);
    file.ReadSection("holdLoop", data.holdLoop);
    file.ReadSection("registry", data.registry);
    return data;
}

// The panel and timer come back through the two reference parameters, which are the game manager's
// own fields. The panel is switched off only after its children are in place, and it stays
// unpinned: the caller does that.
void BuildBoost(Engine::Transform& parent, const BoostPanelData& data, Engine::Ref<Engine::GameObject>& panel,
                Engine::Ref<Engine::Text>& timer) {
    Engine::CanvasGroup& group = SceneWidgets::Panel(parent, data.panel);
    if (!data.panel.text.empty()) {
        // The caption is a copy of the panel's widget, so it has the same size and style. Its
        // position is cleared because it is now relative to the panel; keeping it would shift the
        // caption by the panel's own offset a second time.
        SceneWidget caption = data.panel;
        caption.name = "Caption";
        caption.position = {};
        SceneWidgets::Label(group.transform(), caption);
    }
    timer = SceneWidgets::Label(group.transform(), data.timer);
    group.gameObject().SetActive(false);
    panel = group.gameObject();
}

// Any name other than "music" and "haptic" counts as sound, so a misspelt type in the data gives a
// second sound row and no error.
SettingType SettingTypeOf(const std::string& name) {
    if (name == "music") return SettingType::music;
    if (name == "haptic") return SettingType::haptic;
    return SettingType::sound;
}

// Presses visibly; these buttons cost nothing, so no not-enough popup.
Engine::Button& Pressed(Engine::Button& button) {
    auto& popper = button.gameObject().AddComponent<CanvasImagePopperOnClick>();
    popper.thisButton = button;
    popper.canShowNotEnoughMoney = false;
    return button;
}

// Returns the button that opens the panel.
Engine::Button& BuildSettings(Engine::Transform& hud, Engine::Transform& onScreenButtons, const SettingsData& data,
                              const KitSceneBuilder::Parts& kit, GlobalVariablesContainer& registry) {
    // The opening button goes into the on-screen group, the panel beside that group in the frame.
    // The panel therefore isn't a child of what it fades out when it opens.
    Engine::Button& open = Pressed(SceneWidgets::Button(onScreenButtons, data.openButton));
    Engine::CanvasGroup& panel = SceneWidgets::Panel(hud, data.panel);
    auto& rect = *panel.GetComponent<Engine::RectTransform>();
    // Only the height is replaced; the x from the data stays. The panel waits at the closed
    // height, the same one the close button slides it back to.
    rect.SetAnchoredPosition({rect.anchoredPosition().x, kit.panelClosedHeight});
    auto& slider = panel.gameObject().AddComponent<SlideInAndOutUIPanel>();
    slider.panelToSlide = rect;
    panel.gameObject().SetActive(false);
    panel.SetAlpha(0.0f);
    registry.otherCanvasPanels.push_back(panel);
    // The click handlers run long after this function has returned, so they carry refs and plain
    // heights by value instead of its local references, and test the refs at each click.
    Engine::Ref<Engine::CanvasGroup> panelRef(&panel);
    Engine::Ref<SlideInAndOutUIPanel> sliderRef(&slider);
    Engine::Ref<GlobalVariablesContainer> registryRef(&registry);
    const float openHeight = kit.panelOpenHeight;
    const float closedHeight = kit.panelClosedHeight;
    // The panel was built with alpha 0, so the alpha has to be raised here or it would slide in
    // unseen.
    open.onClick.AddPersistent([panelRef, sliderRef, registryRef, openHeight] {
        if (!panelRef || !sliderRef) return;
        panelRef->SetAlpha(1.0f);
        sliderRef->SlideInPanel(openHeight);
        if (registryRef) registryRef->FadeOutOnScreenButtons();
    });

    for (const SettingsRowData& rowData : data.rows) {
        Engine::RectTransform& row = SceneWidgets::Rect(panel.transform(), rowData.row);
        SceneWidget caption = rowData.row;
        caption.name = "Caption";
        caption.position = {-150.0f, 0.0f};
        SceneWidgets::Label(row.transform(), caption);
        auto& setting = row.gameObject().AddComponent<SettingUIElementsContainer>();
        setting.settingType = SettingTypeOf(rowData.type);
        SceneWidget toggle = data.toggle;
        toggle.size.y = rowData.row.size.y;
        Engine::Button& button = Pressed(SceneWidgets::Button(row.transform(), toggle));
        setting.toggleButton = button;
        // Both state labels are centred on the toggle and share its size, so they lie on top of
        // each other. Neither is hidden here; the container gets both objects and the click goes
        // to its ToggleButtonClicked.
        SceneWidget state = toggle;
        state.position = {};
        state.name = "On";
        state.text = data.onText;
        setting.onButton = SceneWidgets::Label(button.transform(), state).gameObject();
        state.name = "Off";
        state.text = data.offText;
        setting.offButton = SceneWidgets::Label(button.transform(), state).gameObject();
        Engine::Ref<SettingUIElementsContainer> settingRef(&setting);
        button.onClick.AddPersistent([settingRef] {
            if (settingRef) settingRef->ToggleButtonClicked();
        });
    }

    Engine::Button& close = Pressed(SceneWidgets::Button(panel.transform(), data.closeButton));
    // What the close button closes is bound here; CloseAllPanels clicks it.
    close.onClick.AddPersistent([sliderRef, registryRef, closedHeight] {
        if (sliderRef) sliderRef->SlideOutPanel(closedHeight);
        if (registryRef) registryRef->FadeInOnScreenButtons();
    });
    registry.closePanelsButton = close;

    // An empty name in the data means no privacy button is made.
    if (!data.privacyButton.name.empty()) {
        Engine::Button& privacy = Pressed(SceneWidgets::Button(panel.transform(), data.privacyButton));
        privacy.onClick.AddPersistent([] {
            if (GameManager* game = GameManager::Instance()) game->ManageConsents();
        });
    }
    return open;
}

}  // namespace

void GameCoreBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, EconomyManager& wallet,
                            const KitSceneBuilder::Parts& kit, const SceneDataFile& file) {
    Engine::World& world = scene.world();
    const GameCoreSceneData data = ReadData(file);

    Engine::GameObject& core = scene.CreateGameObject("GameCore");
    auto& registry = core.AddComponent<GlobalVariablesContainer>();
    registry.buttonHoldClickDuration = data.hud.buttonHoldClickDuration;
    registry.emojiStates = data.registry.emojiStates;
    auto& haptics = core.AddComponent<HapticManager>();
    haptics._minWaitTime = data.holdLoop.minWaitTime;
    haptics._maxWaitTime = data.holdLoop.maxWaitTime;
    haptics.timeReduceMultiplier = data.holdLoop.timeReduceMultiplier;
    core.AddComponent<RvManager>();
    core.AddComponent<FTUEManager>();
    core.AddComponent<MachineButtonHandManager>();

    auto& audio = core.AddComponent<AudioManager>();
    audio.allUISfxClips = data.audio.uiClips;
    auto& music = world.CreateGameObject("BGMusic", &core.transform()).AddComponent<Engine::AudioSource>(data.audio.music);
    music.SetLoop(true);
    music.SetVolume(data.audio.musicVolume);
    auto& sfx = world.CreateGameObject("SFX", &core.transform()).AddComponent<Engine::AudioSource>();
    sfx.SetPlayOnAwake(false);
    audio.audioSourceBGMusic = music;
    audio.audioSourceSFX = sfx;

    // Its own root object: it is kept across scene loads.
    auto& manager = scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    // The manager is looked up at each call instead of being captured, so the wallet simply gets
    // false while there is no game manager.
    wallet.twoXEarningActive = [] {
        const GameManager* game = GameManager::Instance();
        return game != nullptr && game->twoXEarningActive;
    };

    Engine::RectTransform& safeArea = SceneWidgets::Rect(hud.transform(), data.hud.safeArea);
    // Anchors in opposite corners with a zero size delta give the frame its parent's size,
    // whatever size the data names.
    safeArea.SetAnchorMin({0.0f, 0.0f});
    safeArea.SetAnchorMax({1.0f, 1.0f});
    safeArea.SetSizeDelta({0.0f, 0.0f});
    manager.allSafeAreas.push_back(safeArea);
    Engine::Transform& frame = safeArea.transform();

    // The HUD's places are given on the whole screen; each keeps to its edge
    // of the frame, whose bottom rises over a banner.
    const float frameHeight = safeArea.rect().height;
    // Holds the frame's height as measured once, after the stretching above. It serves direct
    // children of the frame and, since the on-screen group is stretched to the same size, the
    // buttons in that group too.
    const auto pin = [frameHeight](Engine::Component& widget) {
        SceneWidgets::PinToNearerEdge(*widget.GetComponent<Engine::RectTransform>(), frameHeight);
    };

    BuildBoost(frame, data.hud.twoXEarning, manager.twoXEarning, manager.twoXEarningTimerText);
    BuildBoost(frame, data.hud.twoXProduction, manager.twoXProduction, manager.twoXProductionTimerText);
    BuildBoost(frame, data.hud.noMachineBreaking, manager.noMachineBreakingObj, manager.noMachineBreakingTimerText);
    for (const auto& boost : {manager.twoXEarning, manager.twoXProduction, manager.noMachineBreakingObj})
        if (boost) pin(*boost->GetComponent<Engine::RectTransform>());
    Engine::Image& badge = SceneWidgets::Picture(frame, data.hud.twoXEarningBadge);
    pin(badge);
    badge.gameObject().SetActive(false);
    manager.twoXEarningIcon = badge.gameObject();

    Engine::RectTransform& board = SceneWidgets::Rect(frame, data.hud.nameBoard);
    pin(board);
    board.gameObject().SetActive(false);
    manager.nameBoard = board.gameObject();
    // Stops at the shorter of the two lists: with five names in the data and three slots, three
    // labels are made; with two names, the third slot stays unset.
    for (std::size_t i = 0; i < data.hud.nameBoards.size() && i < manager.nameBoards.size(); ++i) {
        Engine::Text& name = SceneWidgets::Label(board.transform(), data.hud.nameBoards[i]);
        name.gameObject().SetActive(false);
        manager.nameBoards[i] = name.gameObject();
    }
    // Only the name of this widget is used. The object is made in the world, outside the HUD
    // frame.
    Engine::GameObject& trash = world.CreateGameObject(data.hud.trash.name.empty() ? "Trash" : data.hud.trash.name);
    trash.SetActive(false);
    manager.trash = trash;

    // Stretched over the frame; the tutorials and open panels fade it.
    Engine::RectTransform& onScreen = SceneWidgets::Rect(frame, data.hud.onScreenButtons);
    onScreen.SetAnchorMin({0.0f, 0.0f});
    onScreen.SetAnchorMax({1.0f, 1.0f});
    onScreen.SetSizeDelta({0.0f, 0.0f});
    onScreen.gameObject().AddComponent<Engine::CanvasGroup>();
    registry.onScreenButtonsFader = onScreen.gameObject().AddComponent<CanvasGroupDoFader>();

    // The buttons enter the registry in data order, so a button's place in the data is its index
    // there, and reordering the data changes what an index refers to. Alpha 0 alone would leave an
    // unseen button that still takes taps, hence the two further switches.
    for (const SceneWidget& buttonData : data.hud.hudButtons) {
        Engine::Button& button = Pressed(SceneWidgets::Button(onScreen.transform(), buttonData));
        pin(button);
        auto& group = button.gameObject().AddComponent<Engine::CanvasGroup>();
        group.SetAlpha(0.0f);
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
        registry.hudButtons.push_back(group);
    }
    if (registry.hudButtons.size() != GlobalVariablesContainer::HudButtonCount)
        Engine::Log::Error("Scene data: the HUD needs " + std::to_string(GlobalVariablesContainer::HudButtonCount) +
                           " buttons, not " + std::to_string(registry.hudButtons.size()));

    // The settings button joins the on-screen group but not the registry's HUD buttons, so it is
    // neither hidden at the start nor part of the count checked above.
    pin(BuildSettings(frame, onScreen.transform(), data.settings, kit, registry));
}

}  // namespace Game
