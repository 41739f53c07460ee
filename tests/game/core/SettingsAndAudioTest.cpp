/*
 * Starts the restaurant scene with chosen preference values and checks how the sound, music and
 * haptic settings reach the settings panel, the audio sources and the vibration record. Launch
 * comes first in the scene tests, because it creates the world and fetches the audio manager that
 * the other steps use. A stored 0 or a missing value means on, and the other values tried mean
 * off. The rest covers the registry of names and HUD buttons, whose look-ups by index and name
 * need no scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/fx/AudioSource.h"
#include "engine/fx/Haptics.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/IMachineSounds.h"
#include "game/core/SettingUIElementsContainer.h"
#include "game/core/UISFXClipPlayer.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

// The restaurant scene with some settings stored before it starts.
class Settings : public ::testing::Test {
protected:
    // Settings must be stored before the scene loads, as they are applied at start-up. A repeated
    // call replaces the world, so pointers taken from the previous one are stale; audio is fetched
    // again here.
    void Launch(const std::vector<std::pair<std::string, int>>& stored) {
        world = std::make_unique<Engine::Testing::TestWorld>();
        for (const auto& [key, value] : stored) world->prefs().SetInt(key, value);
        TestSupport::MarkOnboardingDone(world->prefs());
        RestaurantScene::Register(*world);
        world->LoadScene(RestaurantScene::BuildIndex);
        world->StepFrame();
        audio = AudioManager::Instance();
        // A failed ASSERT leaves this helper only, and the calling test carries on with a null
        // audio pointer.
        ASSERT_NE(audio, nullptr);
    }
    SettingUIElementsContainer* Row(SettingType type) const {
        for (auto* row : world->FindObjectsOfType<SettingUIElementsContainer>(true))
            if (row->settingType == type) return row;
        return nullptr;
    }
    void OpenPanel() {
        ASSERT_TRUE(Engine::ScreenDump::Press(*world, "HUD/SafeArea/OnScreenButtons/SettingsButton"));
        // Past the slide in.
        world->Advance(0.2f);
    }

    // Declared before the world, so it is already capturing when a scene starts and still there
    // when the world is destroyed.
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world;
    AudioManager* audio = nullptr;
};

TEST_F(Settings, StoredValuesFollowOneRuleForTheRowTheSourceAndTheHapticsAndAToggleWritesZeroOrOne) {
    struct Case {
        std::optional<int> stored;
        bool on;
        int afterToggle;
    };
    // The stored number is inverted: 0 means on. So 0 toggles to 1, 1 to 0, the stray 2 counts as
    // off and becomes 0, and a missing value counts as on and becomes 1.
    const Case cases[] = {{0, true, 1}, {1, false, 0}, {2, false, 0}, {std::nullopt, true, 1}};
    const std::pair<SettingType, const char*> settings[] = {
        {SettingType::sound, "Sound"}, {SettingType::music, "Music"}, {SettingType::haptic, "Haptics"}};
    for (const auto& [type, label] : settings) {
        for (const Case& c : cases) {
            const std::string key = GlobalVariablesContainer::GetPlayerPrefsSettingsKeyword(type);
            SCOPED_TRACE(key + " stored " + (c.stored ? std::to_string(*c.stored) : "nothing"));
            std::vector<std::pair<std::string, int>> stored;
            if (c.stored) stored.push_back({key, *c.stored});
            Launch(stored);
            OpenPanel();
            // The path ends in a slash so that On or Off can be appended when searching the screen
            // text. Pressing the toggle needs the path without it, hence the trimmed copy further
            // down.
            const std::string row = std::string("HUD/SafeArea/Settings/") + label + "/Toggle/";
            const std::string screen = Engine::ScreenDump::Text(*world);
            EXPECT_EQ(screen.find(row + (c.on ? "On" : "Off")) != std::string::npos, true) << screen;
            // The opposite label must be absent, since a row showing both would pass the first
            // check.
            EXPECT_EQ(screen.find(row + (c.on ? "Off" : "On")) != std::string::npos, false) << screen;

            auto& haptics = world->GetSystem<Engine::Haptics>();
            // Drops vibrations recorded while the panel was being opened, so the count below
            // belongs to the one clip played next.
            haptics.ClearRecord();
            audio->PlayUISFXClip(UISFXClips::buttonClick);
            switch (type) {
                case SettingType::sound:
                    EXPECT_EQ(audio->audioSourceSFX->enabled(), c.on);
                    EXPECT_EQ(audio->sfxOn, c.on);
                    EXPECT_EQ(audio->audioSourceSFX->plays().empty(), !c.on);
                    break;
                case SettingType::music: EXPECT_EQ(audio->audioSourceBGMusic->enabled(), c.on); break;
                case SettingType::haptic: EXPECT_EQ(haptics.played().size(), c.on ? 1u : 0u); break;
            }

            ASSERT_TRUE(Engine::ScreenDump::Press(*world, row.substr(0, row.size() - 1)));
            world->StepFrames(2);
            // The default of -1 tells a key that was never written apart from a stored 0.
            EXPECT_EQ(world->prefs().GetInt(key, -1), c.afterToggle);
            const bool nowOn = c.afterToggle == 0;
            EXPECT_NE(Engine::ScreenDump::Text(*world).find(row + (nowOn ? "On" : "Off")), std::string::npos);
            if (type == SettingType::sound) {
                EXPECT_EQ(audio->audioSourceSFX->enabled(), nowOn);
            } else if (type == SettingType::music) {
                EXPECT_EQ(audio->audioSourceBGMusic->enabled(), nowOn);
            }
        }
    }
    // The capture spans all 12 launches, four cases for each of three settings, so an error in any
    // of them fails here.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(Settings, ClosingAllPanelsClicksTheCloseButtonAndHidesThePanels) {
    Launch({});
    OpenPanel();
    // Confirms that the panel is up first; otherwise finding nothing after the close would prove
    // nothing.
    EXPECT_NE(Engine::ScreenDump::Find(*world, "HUD/SafeArea/Settings"), nullptr);
    GlobalVariablesContainer::Instance()->CloseAllPanels();
    world->StepFrame();
    EXPECT_EQ(Engine::ScreenDump::Find(*world, "HUD/SafeArea/Settings"), nullptr);
}

TEST(Registry, LookUpsByIndexAndName) {
    EXPECT_EQ(GlobalVariablesContainer::GetMachineName(0), "Burger");
    EXPECT_EQ(GlobalVariablesContainer::GetMachineName(9), "Milkshake");
    // Valid machine indices run from 0 to 9, and one step past either end gives an empty name
    // instead of an out-of-range read.
    EXPECT_EQ(GlobalVariablesContainer::GetMachineName(10), "");
    EXPECT_EQ(GlobalVariablesContainer::GetMachineName(-1), "");
    EXPECT_EQ(GlobalVariablesContainer::GetPlayerPrefsSettingsKeyword(SettingType::haptic), "haptic");
    // A value outside the enumeration falls back to the sound keyword, so a bad setting type would
    // read and write the sound preference.
    EXPECT_EQ(GlobalVariablesContainer::GetPlayerPrefsSettingsKeyword(static_cast<SettingType>(7)), "sound");
    EXPECT_EQ(GlobalVariablesContainer::HudButtonIndex("Rating"), 12);
    EXPECT_EQ(GlobalVariablesContainer::HudButtonIndex("Parking"), 0);
    // An unknown name gives the same 0 as "Parking", so a caller cannot tell a miss from the first
    // button.
    EXPECT_EQ(GlobalVariablesContainer::HudButtonIndex("Nope"), 0);
}

TEST_F(Settings, HudButtonsAreRevealedByNameAndOnlyShownOnesFollowTheInteractableSwitch) {
    Launch({});
    GlobalVariablesContainer& registry = *GlobalVariablesContainer::Instance();
    // Thirteen buttons make 12 the last valid index, the one that "Rating" resolves to.
    ASSERT_EQ(registry.hudButtons.size(), 13u);
    registry.EnableGivenHUDButton("Unknown");  // reveals button 0
    registry.EnableGivenHUDButton("Rating");
    EXPECT_FLOAT_EQ(registry.hudButtons[0]->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(registry.hudButtons[12]->alpha(), 1.0f);

    // Switching off and on again must leave hidden buttons untouched. Button 5 was not revealed,
    // so it remains non-interactable at zero alpha even after the switch to true.
    registry.EnableOrDisableActiveHUDButtonsInteractable(false);
    EXPECT_FALSE(registry.hudButtons[0]->interactable());
    registry.EnableOrDisableActiveHUDButtonsInteractable(true);
    EXPECT_TRUE(registry.hudButtons[0]->interactable());
    EXPECT_FALSE(registry.hudButtons[5]->interactable());  // hidden stays as it was
    EXPECT_FLOAT_EQ(registry.hudButtons[5]->alpha(), 0.0f);
    world->StepFrame();
    EXPECT_NE(Engine::ScreenDump::Find(*world, "HUD/SafeArea/OnScreenButtons/Rating"), nullptr);
    EXPECT_EQ(Engine::ScreenDump::Find(*world, "HUD/SafeArea/OnScreenButtons/Missions"), nullptr);
}

TEST_F(Settings, SoundOffSilencesMachinesAndDronesAndStillVibratesOnInterfaceClips) {
    // A stored 1 turns sound off. The haptic key is left unset, which means on, so vibration can
    // be checked separately from sound.
    Launch({{"sound", 1}});
    // A hired drone, whose hover sound the fleet switches.
    DroneMover* drone = DroneDeliveryManager::Instance()->SpawnOneDrone(false);
    ASSERT_NE(drone, nullptr);
    world->StepFrame();
    Engine::AudioSource& hover = *drone->droneHoverSound;
    EXPECT_TRUE(hover.mute()) << "the sound setting is off at launch, so a new drone starts silent";
    // The kitchen's registry silences the machines.
    Engine::AudioSource& machineSound =
        *FoodProductionManager::Instance()->Machine(FoodType::Burger)->machineProductionSound;
    // Enabled by hand so that there is something for ToggleSFX to switch off later.
    machineSound.SetEnabled(true);
    auto& haptics = world->GetSystem<Engine::Haptics>();
    haptics.ClearRecord();
    audio->PlayUISFXClip(UISFXClips::cashSound);
    EXPECT_TRUE(audio->audioSourceSFX->plays().empty());
    EXPECT_EQ(haptics.played(), std::vector<Engine::HapticPreset>{Engine::HapticPreset::MediumImpact});
    // The count stays at 1: playing this clip adds no vibration to the one from the cash clip.
    audio->PlayUISFXClip(UISFXClips::upgrade);
    EXPECT_EQ(haptics.played().size(), 1u);

    // ToggleSFX follows the stored value and does not flip the current state. The preference is
    // still 1 here, so the drone stays muted; after 0 is stored, the second call unmutes it.
    audio->ToggleSFX();
    EXPECT_FALSE(machineSound.enabled());
    EXPECT_TRUE(hover.mute());
    world->prefs().SetInt("sound", 0);
    audio->ToggleSFX();
    EXPECT_FALSE(machineSound.enabled());  // machines follow sfxOn when they next play
    EXPECT_FALSE(hover.mute());

    // Clips by index; values outside 1..4 take the first clip.
    audio->PlayUISFXClip(static_cast<UISFXClips>(9));
    EXPECT_EQ(audio->audioSourceSFX->clip(), audio->allUISfxClips[0]);
    auto& player = world->CreateGameObject("ButtonSound").AddComponent<UISFXClipPlayer>();
    // Has to be set before PlaySFXClip, which passes the chosen clip on to the audio manager.
    player.uiSFXClips = UISFXClips::unlock;
    player.PlaySFXClip();
    EXPECT_EQ(audio->audioSourceSFX->clip(), audio->allUISfxClips[3]);
}

TEST_F(Settings, AnAdvertisementSilencesBothSourcesAndRestoreFollowsTheSettings) {
    Launch({{"music", 1}});
    // Both sources are disabled but sfxOn keeps its value, so a forced silence does not count as
    // the player turning sound off.
    audio->ForceStopSound();
    EXPECT_FALSE(audio->audioSourceSFX->enabled());
    EXPECT_TRUE(audio->sfxOn);
    // Restoring goes back to the stored settings, not to everything on: sound has no stored value
    // and returns, while music was stored as 1 and stays off.
    audio->RestoreSound();
    EXPECT_TRUE(audio->audioSourceSFX->enabled());
    EXPECT_FALSE(audio->audioSourceBGMusic->enabled());
}

}  // namespace
}  // namespace Game
