/*
 * Describes the "missions" section of a scene data file as plain structs with defaults and no
 * behaviour of their own. MissionsSceneData is the root: its chain lists the missions, its value
 * groups and machine lists refer to them by mission id, and its panel, strip and focus parts
 * describe the UI. MissionsSceneBuilder reads the root, makes the mission objects and passes the
 * whole struct on to the panel's builder. Each struct repeats its members in ENGINE_FIELDS.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/MissionDatas.h"
#include "game/scene/GameCoreSceneData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// What a mission's info button opens: an operation of the panel's
// navigation and its argument.
struct MissionInfoBinding {
    std::string operation;
    std::int32_t argument = 0;

    ENGINE_FIELDS(MissionInfoBinding, operation, argument)
};

// One mission of the chain. Only the type selector of its kind is read;
// the others stay -1.
struct MissionChainEntry {
    // Must equal a class name in MissionsSceneBuilder's kind table, such as "HireWorkersMission".
    // With another name the mission is logged and gets no component.
    std::string kind;
    // -1 fails the range check in AddKind, so an entry that lacks the selector of its kind is
    // refused instead of passing as type 0.
    std::int32_t upgradeType = -1;
    std::int32_t missionType = -1;
    std::int32_t productionType = -1;
    std::int32_t customizeType = -1;
    // Read for FoodProductionMachineUpgradeMissions, ProduceFoodMission and UnlockMachinesMission.
    // It is cast straight to FoodType and, unlike the selectors, has no value that means unset.
    std::int32_t foodType = 0;
    // Read only for HireManagerAndUpgradeMissions, and cast straight to ManagerTypes.
    std::int32_t managerTypes = 0;
    // Read only for CustomizeAreaMission, beside its customizeType selector.
    std::int32_t customizeArea = 0;
    std::string icon;
    MissionInfoBinding info;
    // Its missionID is the key that groups and machine lists use, so it has to be unique in the
    // chain; its missionName names the mission's object.
    MissionDatas record;

    ENGINE_FIELDS(MissionChainEntry, kind, upgradeType, missionType, productionType, customizeType, foodType,
                  managerTypes, customizeArea, icon, info, record)
};

// A group of missions whose cash multiplier falls with their chain position.
struct MissionValueGroup {
    // Goes to the group's SettingValueInMissions and into its object's name: 11 gives "Missions
    // from 11".
    std::int32_t startId = 0;
    bool canUpdate = false;
    // Ids from the chain, placed in this order. An id belongs in one group, because a second
    // listing finds it already taken and is logged and skipped.
    std::vector<std::int32_t> missions;

    ENGINE_FIELDS(MissionValueGroup, startId, canUpdate, missions)
};

// Mission ids by food and mission class, resolved to the placed missions. An id whose mission is
// not of the class its list needs is logged and left out.
struct MachineMissionsModifierData {
    std::vector<std::int32_t> burgerProduceFoodMissions;
    std::vector<std::int32_t> friesProduceFoodMission;
    std::vector<std::int32_t> drinkProduceFoodMissions;
    std::vector<std::int32_t> burgerProductionMachineUpgradeMissions;
    std::vector<std::int32_t> friesProductionMachineUpgradeMissions;
    std::vector<std::int32_t> drinkProductionMachineUpgradeMissions;

    ENGINE_FIELDS(MachineMissionsModifierData, burgerProduceFoodMissions, friesProduceFoodMission,
                  drinkProduceFoodMissions, burgerProductionMachineUpgradeMissions,
                  friesProductionMachineUpgradeMissions, drinkProductionMachineUpgradeMissions)
};

// The reward texts every card shows, each inside its group (the group hides).
struct MissionCardRewardsData {
    SceneWidget cashGroup;
    SceneWidget cash;
    SceneWidget gemsGroup;
    SceneWidget gems;
    SceneWidget hatsGroup;
    SceneWidget hats;

    ENGINE_FIELDS(MissionCardRewardsData, cashGroup, cash, gemsGroup, gems, hatsGroup, hats)
};

// Embeds the shared rewards block. The 1x, 3x and 5x claims each pair a claim widget with a value
// widget, and only 5x has a cost widget too.
struct MissionCompletedCardData {
    SceneWidget card;
    SceneWidget name;
    SceneWidget number;
    MissionCardRewardsData rewards;
    SceneWidget claim1x;
    SceneWidget value1x;
    SceneWidget claim3x;
    SceneWidget value3x;
    SceneWidget claim5x;
    SceneWidget value5x;
    SceneWidget claim5xCost;
    SceneWidget emptyHolder1;
    SceneWidget emptyHolder2;

    ENGINE_FIELDS(MissionCompletedCardData, card, name, number, rewards, claim1x, value1x, claim3x, value3x, claim5x,
                  value5x, claim5xCost, emptyHolder1, emptyHolder2)
};

struct MissionOpenCardData {
    SceneWidget card;
    SceneWidget name;
    SceneWidget number;
    MissionCardRewardsData rewards;
    SceneWidget icon;
    SceneWidget progress;
    SceneWidget progressBar;
    SceneWidget completeNow;
    SceneWidget completeNowCost;
    SceneWidget info;
    SceneWidget fullPanelInfo;

    ENGINE_FIELDS(MissionOpenCardData, card, name, number, rewards, icon, progress, progressBar, completeNow,
                  completeNowCost, info, fullPanelInfo)
};

// The only one of the three cards without a rewards block, a name or a number.
struct MissionCountdownCardData {
    SceneWidget card;
    SceneWidget caption;
    SceneWidget timer;
    SceneWidget skip;
    SceneWidget skipCost;
    std::int32_t gemsCost = 3;

    ENGINE_FIELDS(MissionCountdownCardData, card, caption, timer, skip, skipCost, gemsCost)
};

// Used twice in MissionPanelData, for prestigeTwo and prestigeThree, so both screens are described
// by the same three widgets.
struct MissionChapterScreenData {
    SceneWidget screen;
    SceneWidget title;
    SceneWidget button;

    ENGINE_FIELDS(MissionChapterScreenData, screen, title, button)
};

// Each card type is described once here, however long the chain is.
struct MissionPanelData {
    SceneWidget panel;
    SceneWidget closeButton;
    SceneWidget completeMissionText;
    SceneWidget missionCountText;
    SceneWidget trophyIcon;
    SceneWidget fillBarInTrophy;
    SceneWidget fillBarInProgressBar;
    // One trophy picture per chapter (only the sprite is read).
    std::vector<SceneWidget> trophies;
    SceneWidget viewport;
    float cardSpacing = 0.0f;
    MissionCompletedCardData completedCard;
    MissionOpenCardData openCard;
    MissionCountdownCardData countdownCard;
    MissionChapterScreenData prestigeTwo;
    MissionChapterScreenData prestigeThree;
    SceneWidget rewardEffectPos;
    SceneWidget exclamationMark;

    ENGINE_FIELDS(MissionPanelData, panel, closeButton, completeMissionText, missionCountText, trophyIcon,
                  fillBarInTrophy, fillBarInProgressBar, trophies, viewport, cardSpacing, completedCard,
                  openCard, countdownCard, prestigeTwo, prestigeThree, rewardEffectPos, exclamationMark)
};

struct MissionStripEntryData {
    std::int32_t index = 0;
    SceneWidget panel;
    SceneWidget completed;
    SceneWidget datas;
    SceneWidget description;
    SceneWidget progress;
    SceneWidget number;
    SceneWidget progressBar;

    ENGINE_FIELDS(MissionStripEntryData, index, panel, completed, datas, description, progress, number, progressBar)
};

struct MissionStripData {
    SceneWidget panel;
    MissionStripEntryData entry;
    // The entry's pictures when completed and when open (only the sprites are read).
    SceneWidget greenHud;
    SceneWidget normalHud;
    ScenePoint startPoint;
    SceneWidget centerPoint;
    SceneWidget handAnimTarget;
    SceneWidget handForClaimButton;
    float delayForShowingHand = 15.0f;

    ENGINE_FIELDS(MissionStripData, panel, entry, greenHud, normalHud, startPoint, centerPoint, handAnimTarget,
                  handForClaimButton, delayForShowingHand)
};

struct MissionFocusData {
    std::vector<float> highlightColor;

    ENGINE_FIELDS(MissionFocusData, highlightColor)
};

struct MissionsSceneData {
    // Handed unchanged to the manager before any mission is placed.
    std::int32_t missionReavelTime = 300;
    std::vector<MissionChainEntry> chain;
    // Missions that no group lists are still placed, directly under the root object, and a warning
    // gives their number.
    std::vector<MissionValueGroup> valueGroups;
    MachineMissionsModifierData machineMissionsModifier;
    MissionPanelData panel;
    MissionStripData strip;
    MissionFocusData focus;

    ENGINE_FIELDS(MissionsSceneData, missionReavelTime, chain, valueGroups, machineMissionsModifier, panel, strip, focus)
};

}  // namespace Game
