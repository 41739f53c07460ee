#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Game {

// The sections of data/scenes/restaurant.json that the boot scene and the
// game core's part of the restaurant are built from.

struct ScenePoint {
    float x = 0.0f;
    float y = 0.0f;
    ENGINE_FIELDS(ScenePoint, x, y)
};

// An interface element: where it sits and what it shows. Colours are RGB or
// RGBA in 0..1; empty leaves the engine's white. A font size of 0 keeps the
// engine's.
struct SceneWidget {
    std::string name;
    std::string text;
    std::string sprite;
    ScenePoint position;
    ScenePoint size;
    std::vector<float> color;
    std::vector<float> textColor;
    float fontSize = 0.0f;
    ENGINE_FIELDS(SceneWidget, name, text, sprite, position, size, color, textColor, fontSize)
};

struct BootSceneData {
    SceneWidget title;
    SceneWidget loadingBar;
    float fillBeforeLoad = 0.0f;
    float fillPerSecondBeforeLoad = 0.0f;
    ENGINE_FIELDS(BootSceneData, title, loadingBar, fillBeforeLoad, fillPerSecondBeforeLoad)
};

struct BoostPanelData {
    SceneWidget panel;
    SceneWidget timer;
    ENGINE_FIELDS(BoostPanelData, panel, timer)
};

struct HudData {
    // The frame that moves up for a banner or the narrator.
    SceneWidget safeArea;
    // The group of on-screen buttons that fades out while a panel is open,
    // stretched over the frame.
    SceneWidget onScreenButtons;
    BoostPanelData twoXEarning;
    BoostPanelData twoXProduction;
    BoostPanelData noMachineBreaking;
    SceneWidget twoXEarningBadge;
    SceneWidget nameBoard;
    std::vector<SceneWidget> nameBoards;
    SceneWidget trash;
    // The thirteen HUD buttons in index order; hidden until a tutorial shows them.
    std::vector<SceneWidget> hudButtons;
    float buttonHoldClickDuration = 0.0f;
    ENGINE_FIELDS(HudData, safeArea, onScreenButtons, twoXEarning, twoXProduction, noMachineBreaking,
                  twoXEarningBadge, nameBoard, nameBoards, trash, hudButtons, buttonHoldClickDuration)
};

struct SettingsRowData {
    std::string type;  // "sound", "music" or "haptic"
    SceneWidget row;
    ENGINE_FIELDS(SettingsRowData, type, row)
};

struct SettingsData {
    SceneWidget openButton;
    SceneWidget panel;
    SceneWidget closeButton;
    // Opens the consent platform's management screen.
    SceneWidget privacyButton;
    // Each row's on/off switch, at the row's height.
    SceneWidget toggle;
    std::vector<SettingsRowData> rows;
    std::string onText;
    std::string offText;
    ENGINE_FIELDS(SettingsData, openButton, panel, closeButton, privacyButton, toggle, rows, onText, offText)
};

struct AudioData {
    std::string music;
    float musicVolume = 1.0f;
    // Interface clips by UISFXClips.
    std::vector<std::string> uiClips;
    ENGINE_FIELDS(AudioData, music, musicVolume, uiClips)
};

struct HoldLoopData {
    float minWaitTime = 0.0f;
    float maxWaitTime = 0.0f;
    float timeReduceMultiplier = 0.0f;
    ENGINE_FIELDS(HoldLoopData, minWaitTime, maxWaitTime, timeReduceMultiplier)
};

// Pictures the scene registry hands out.
struct RegistryData {
    // Customer moods, calm (0) to angry (3).
    std::vector<std::string> emojiStates;
    ENGINE_FIELDS(RegistryData, emojiStates)
};

struct GameCoreSceneData {
    BootSceneData boot;
    HudData hud;
    SettingsData settings;
    AudioData audio;
    HoldLoopData holdLoop;
    RegistryData registry;
};

}  // namespace Game
