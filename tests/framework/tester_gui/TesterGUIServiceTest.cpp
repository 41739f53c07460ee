/*
 * Starts the packaged framework in a test world and checks when the TesterGUI overlay opens, what
 * it stores and which panels it lists. The fixture supplies the world, its stored preferences, the
 * log and the running service. Tests that need a particular start set preferences, the JSON
 * configuration or probe types first and call StartPackaged afterwards, since the start acts on
 * them. They then read the result from the service, from the stored visibility value and from
 * logged text.
 */
#include "framework/modules/tester_gui/TesterGUIService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/modules/tester_gui/configuration/TesterGUIConfigNode.h"
#include "tests/framework/tester_gui/ProbePanels.h"
#include "tests/framework/tester_gui/TesterGUIFixture.h"

namespace {

using Lumora::TesterGUI::Configuration::TesterGUIConfigNode;

class TesterGUIServiceTest : public TesterGUITesting::TesterGUIFixture {
protected:
    // Keeps the order of ToolFoldouts, so a position in the result is a position in the panel
    // list. The framework must have been started, because the service is dereferenced unchecked.
    std::vector<std::string> PanelNames() {
        std::vector<std::string> names;
        for (const auto& panel : Service()->ToolFoldouts()) names.push_back(panel->Name());
        return names;
    }
};

TEST_F(TesterGUIServiceTest, ShowOnStartFollowsTheSwitchesAndTheStoredState) {
    StartPackaged();
    TesterGUIConfigNode node;
    for (int disabled = 0; disabled < 2; ++disabled)
        for (int onStartup = 0; onStartup < 2; ++onStartup)
            for (int remember = 0; remember < 2; ++remember)
                for (int stored : {-1, 0, 1, 5}) {
                    // The four loops give 2 * 2 * 2 * 4 = 32 combinations, and the trace tells
                    // which one failed.
                    SCOPED_TRACE(testing::Message() << "disabled " << disabled << " showOnStartup " << onStartup
                                                    << " remember " << remember << " stored " << stored);
                    node.generalConfiguration.disableTesterGUI = disabled != 0;
                    node.generalConfiguration.showOnStartup = onStartup != 0;
                    node.generalConfiguration.rememberStateBetweenSessions = remember != 0;
                    // A negative value stands for a key that does not exist. It has to be deleted,
                    // because the round before may have left a 5 there.
                    if (stored < 0) world.prefs().DeleteKey(kVisibilityKey);
                    else world.prefs().SetInt(kVisibilityKey, stored);
                    // The disable switch beats everything else. A stored value counts only when
                    // remembering is on and only if it is exactly 1: with remember alone, 1 opens
                    // the overlay while 5 does not.
                    const bool expected = !disabled && (onStartup || (remember && stored == 1));
                    EXPECT_EQ(node.ShouldShowOnStart(), expected);
                }
}

TEST_F(TesterGUIServiceTest, ARememberedOverlayReopensAndShowAndHideWriteTheStateOnce) {
    // Stored before the start, since the start decides whether to open the overlay.
    world.prefs().SetInt(kVisibilityKey, 1);
    StartPackaged();
    auto service = Service();
    ASSERT_TRUE(service);
    EXPECT_TRUE(service->IsInitialized()) << "its start counts as a success";
    ASSERT_TRUE(service->IsVisible()) << "open when the application last ran";
    EXPECT_NE(Overlay(), nullptr);

    // The callback is set after the overlay has opened, so the list begins with the first Hide.
    std::vector<bool> changes;
    service->SetOnVisibilityChanged([&](bool visible) { changes.push_back(visible); });
    service->Hide();
    EXPECT_FALSE(service->IsVisible());
    EXPECT_EQ(StoredVisibility(), 0);
    EXPECT_EQ(Overlay(), nullptr);

    // Guarded: a second hide writes and raises nothing.
    world.prefs().SetInt(kVisibilityKey, 7);
    // Show stores 1 and Hide stores 0, so a 7 that survives proves that neither wrote.
    service->Hide();
    EXPECT_EQ(StoredVisibility(), 7);

    service->Show();
    EXPECT_EQ(StoredVisibility(), 1);
    world.prefs().SetInt(kVisibilityKey, 7);
    service->Show();
    EXPECT_EQ(StoredVisibility(), 7) << "a second show writes nothing";
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(StatusText(), "TesterGUI started with " + std::to_string(service->ToolFoldouts().size()) + " foldouts.");

    // A shutdown hides without writing, so the next start opens it again.
    world.prefs().SetInt(kVisibilityKey, 1);
    // The callback still fires on the way down, adding a false to the list, while the stored 1
    // stays for the next start.
    Core::Deinitialize();
    world.StepFrame();
    EXPECT_FALSE(Lumora::TesterGUI::TesterGUIDocumentHandler::isVisible());
    EXPECT_EQ(StoredVisibility(), 1);
    EXPECT_EQ(changes.back(), false);
    Core::Initialize();
    TestSupport::SettleFrameworkStart(world);
    ASSERT_TRUE(Service());
    EXPECT_TRUE(Service()->IsVisible());
    EXPECT_TRUE(Lumora::TesterGUI::TesterGUIDocumentHandler::isVisible());
}

TEST_F(TesterGUIServiceTest, SwitchedOffItStaysClosedAtStartButAnExplicitShowOpensIt) {
    // The lambda edits the configuration before the start. With both switches set,
    // disableTesterGUI wins at start, but it does not hold back a direct Show.
    StartPackaged({}, [](nlohmann::json& config) {
        auto& general = config["TesterGUIConfigNode"]["generalConfiguration"];
        general["disableTesterGUI"] = true;
        general["showOnStartup"] = true;
    });
    EXPECT_FALSE(Service()->IsVisible());
    Service()->Show();
    EXPECT_TRUE(Service()->IsVisible());
}

TEST_F(TesterGUIServiceTest, PanelsAreFoundInLinguisticOrderAndFailuresAndHiddenOnesReported) {
    // The probes append to one shared list that outlives a test, so it is emptied before the
    // start.
    TesterGUIProbes::ProbeCalls().clear();
    StartPackaged(TesterGUIProbes::RegisterDiscoveryProbes);
    const std::vector<std::string> names = PanelNames();
    // A missing name yields names.size(). Below, a result less than the size means listed, and one
    // equal to it means absent.
    auto at = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // ApplicationMetadataFoldout, ApplovinMaxFoldout, AppOpenAdsTesterGUI: not the ordinal order.
    EXPECT_LT(at("Application Metadata"), at("Applovin MAX"));
    // By character codes "AppOpen" would come first, as 'O' sorts before 'l'. Here case does not
    // decide, so l comes before o and the order is Appli, Applo, AppO.
    EXPECT_LT(at("Applovin MAX"), at("App Open Ads"));
    EXPECT_LT(at("App Open Ads"), static_cast<long>(names.size()));
    // A panel that throws while being created costs one error and its own place; the others are
    // still listed.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error,
                                  "[TesterGUIService] Error while  creating foldout of type Probe.ThrowingProbePanel: boom."),
              1u);
    EXPECT_EQ(at("Throwing"), static_cast<long>(names.size()));
    EXPECT_TRUE(log.Contains(
        "[TesterGUI] not displaying 2 foldouts (HiddenProbeA,  HiddenProbeB,) as they were disabled in ConfigNode."));
    EXPECT_EQ(at("Hidden A"), static_cast<long>(names.size()));
    EXPECT_EQ(at("Hidden B"), static_cast<long>(names.size())) << "the attribute of its base";

    // Both probes are initialised by the start, and the shutdown ends them in the same order, not
    // in reverse.
    EXPECT_EQ(TesterGUIProbes::ProbeCalls(), (std::vector<std::string>{"init 1", "init 2"}));
    Core::Deinitialize();
    world.StepFrame();
    EXPECT_EQ(TesterGUIProbes::ProbeCalls(), (std::vector<std::string>{"init 1", "init 2", "deinit 1", "deinit 2"}));
}

TEST_F(TesterGUIServiceTest, TheFirstEntryOfTheExactSimpleNameDecidesAPanelsVisibility) {
    StartPackaged(TesterGUIProbes::RegisterDiscoveryProbes, [](nlohmann::json& config) {
        // The assignment replaces the whole list. HiddenProbeA is shown because its first entry
        // says true and the later false is ignored. HiddenProbeB stays hidden, as neither the
        // qualified name nor the lower-case one matches it.
        config["TesterGUIConfigNode"]["enabledStatusConfiguration"]["foldoutStatus"] = nlohmann::json::array({
            {{"foldoutName", "HiddenProbeA"}, {"enabled", true}},
            {{"foldoutName", "HiddenProbeA"}, {"enabled", false}},
            {{"foldoutName", "Probe.HiddenProbeB"}, {"enabled", true}},
            {{"foldoutName", "hiddenprobeb"}, {"enabled", true}},
            {{"foldoutName", "ApplovinMaxFoldout"}, {"enabled", false}},
        });
    });
    const std::vector<std::string> names = PanelNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Hidden A"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Hidden B"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Applovin MAX"), names.end());
    // ConsoleLogReplayFoldout has no entry in the replaced list and is now reported as hidden too,
    // which makes three.
    EXPECT_TRUE(log.Contains(
        "[TesterGUI] not displaying 3 foldouts (ApplovinMaxFoldout,  ConsoleLogReplayFoldout,  HiddenProbeB,) as they "
                   "were disabled in ConfigNode."));
}

}  // namespace
