// The missions' interface in the data file's restaurant: the strip shows the
// first mission done, its claim pays from the panel, and an open mission's
// info button leads to its upgrade row. A played stretch: the plain suite only.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/MissionsAutoplayAction.h"
#include "app/RestaurantAutoplay.h"
#include "app/RunnerSession.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MissionCompletedUIElementsContainer.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionHudUi.h"
#include "game/missions/MissionInfoFocus.h"
#include "game/missions/MissionUncompleteUIElementsContainer.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/MissionsUIManager.h"
#include "game/scene/MissionsSceneData.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "tests/support/RestaurantWorld.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ReturningPlayer.h"

namespace Game {
namespace {

bool PressShown(Engine::Testing::TestWorld& world, const Engine::Button* button) {
    if (button == nullptr) return false;
    const std::string id = Engine::ScreenDump::IdOf(button->gameObject());
    if (!Engine::ScreenDump::Press(world, id)) return false;
    world.StepFrames(2);
    return true;
}

// The info operation the data file binds to a mission.
std::string InfoOperationOf(Engine::World& world, std::int32_t id) {
    MissionsSceneData data;
    const auto file = SceneDataFile::Load(RestaurantScene::SceneFile(world));
    if (!file || !file->ReadSection("missions", data)) return {};
    for (const MissionChainEntry& entry : data.chain)
        if (entry.record.missionID == id) return entry.info.operation;
    return {};
}

TEST(MissionsRestaurant, TheStripShowsTheMissionAfterTheTutorialsDoneItsClaimPaysAndAnOpenMissionLeadsToItsRow) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "a played stretch of the restaurant is for the plain suite";
#endif
    Engine::Testing::TestWorld world;
    world.random().SetSeed(1);
    TestSupport::MarkOnboardingDone(world.prefs());
    RestaurantScene::Register(world);
    world.LoadScene(RestaurantScene::BuildIndex);
    // Held: the supplies and marketing tutorials' screens would close the panels this story opens.
    for (int held : {FTUEManager::Supplies, FTUEManager::Marketing}) TestSupport::HoldTutorial(world, held);
    world.StepFrame();
    App::AutoPlayer autoplay{true};
    // No upgrade levels bought: the chain's machine upgrade mission stays open for the info button.
    App::RestaurantAutoplay::AddActions(autoplay, true, false, false);
    AllSaveDatas& save = SaveDatasManager::Instance()->allSaveDatas;
    // The autoplay follows the missions tutorial, which claims the first
    // mission, and plays until the second is done (a later one may be done
    // before it), then the test takes over.
    const auto firstDone = [] {
        const MissionProgress* first = MissionsManager::Instance()->FindRow(1);
        return first != nullptr && first->missionsCompleted;
    };
    for (int frame = 0; frame < 60 * 60 * 20 && !firstDone(); ++frame) {
        autoplay.BeforeFrame(world);
        world.StepFrame();
    }
    ASSERT_TRUE(firstDone());
    // Played on until the strip is in sight (the "Missions" HUD button shown, no tutorial over it).
    for (int frame = 0; frame < 60 * 600 && (FTUEManager::StepShown() || !App::MissionsAutoplayAction::StripShowsCompleted(world));
         ++frame) {
        autoplay.BeforeFrame(world);
        world.StepFrame();
    }
    world.Advance(0.5f);
    MissionsUIManager* panel = MissionsUIManager::Instance();
    ASSERT_NE(panel, nullptr);
    MissionHudUi* entry = panel->missionHUD->missionHudUis.front().Get();
    // The tutorial's tween brought the card back to its place in the strip, whole on the screen.
    const Engine::EventSystem& events = world.GetSystem<Engine::EventSystem>();
    const std::optional<Engine::Rect> onScreen = events.ScreenBounds(*entry->panel.Get());
    ASSERT_TRUE(onScreen.has_value());
    EXPECT_GE(onScreen->xMin(), 0.0f);
    EXPECT_LE(onScreen->xMax(), events.screenSize().x);
    EXPECT_GE(onScreen->yMin(), 0.0f);
    EXPECT_LE(onScreen->yMax(), events.screenSize().y);
    const std::string screen = Engine::ScreenDump::Text(world);
    EXPECT_NE(screen.find("Mission 2"), std::string::npos) << screen;
    EXPECT_TRUE(entry->ShowsCompleted());
    EXPECT_NE(screen.find(Engine::ScreenDump::IdOf(*entry->missionCompleted.Get())), std::string::npos)
        << "the completed face is on screen";

    ASSERT_TRUE(PressShown(world, entry->GetComponent<Engine::Button>()));
    world.Advance(0.3f);
    ASSERT_TRUE(panel->IsOpen());
    ASSERT_NE(MissionsManager::Instance()->FindRow(1), nullptr);
    const MissionProgress row = *MissionsManager::Instance()->FindRow(1);
    MissionCompletedUIElementsContainer* card = nullptr;
    for (const auto& object : panel->instantiatedUIs)
        if (auto* completed = object ? object->GetComponent<MissionCompletedUIElementsContainer>() : nullptr;
            completed != nullptr && completed->missionID == 1)
            card = completed;
    ASSERT_NE(card, nullptr);
    // The customers pay meanwhile: the claim is the wallet increase of its own.
    EconomyManager* wallet = EconomyManager::Instance();
    std::vector<double> increases;
    double last = wallet->CashCount();
    Engine::Subscription paid = wallet->OnCashCountChanged.Subscribe([&] {
        increases.push_back(wallet->CashCount() - last);
        last = wallet->CashCount();
    });
    ASSERT_TRUE(PressShown(world, card->claim1xButton.Get()));
    world.Advance(0.2f);
    paid.Reset();
    const double shown = static_cast<double>(row.customerCountWhenMissionCompleted) * row.missionDatas.cashMultiplier;
    EXPECT_EQ(std::count(increases.begin(), increases.end(), shown), 1) << "paid " << shown << " once";
    EXPECT_GT(row.customerCountWhenMissionCompleted, 0);
    EXPECT_EQ(entry->missionNumberText->text(), "Mission 3");
    EXPECT_EQ(App::RunnerSession::MissionsLine(),
              "missions: given 5, completed " + std::to_string(save.completedMissionsIndices.size()) + ", claimed 2");

    // An open upgrade mission's info button: its panel and tab, its row blinking until the panel closes.
    MissionUncompleteUIElementsContainer* open = nullptr;
    for (const auto& object : panel->instantiatedUIs) {
        auto* candidate = object ? object->GetComponent<MissionUncompleteUIElementsContainer>() : nullptr;
        if (candidate != nullptr && InfoOperationOf(world, candidate->missionID).rfind("Production", 0) == 0) open = candidate;
    }
    ASSERT_NE(open, nullptr) << "an open machine upgrade mission among the rows";
    ASSERT_TRUE(PressShown(world, open->infoButton.Get()));
    world.Advance(0.5f);
    MissionInfoFocus* focus = MissionInfoFocus::Instance();
    EXPECT_FALSE(panel->IsOpen());
    ASSERT_TRUE(focus->productionUpgradesPanel && focus->productionUpgradesPanel->gameObject().activeSelf());
    EXPECT_EQ(focus->productionUpgradeTabSwitcher->currentTabIndex, 0);
    ASSERT_TRUE(focus->currentTweeningImage);
    EXPECT_TRUE(focus->currentTweeningImage->gameObject().activeInHierarchy());
    world.Advance(10.0f);
    EXPECT_TRUE(focus->highlighting) << "a mission's blink lasts until its panel closes";
    Engine::Button* close = nullptr;
    for (Engine::Button* button : focus->productionUpgradesPanel->gameObject().GetComponentsInChildren<Engine::Button>())
        if (button->gameObject().name() == "Close") close = button;
    ASSERT_TRUE(PressShown(world, close));
    world.Advance(0.5f);
    EXPECT_FALSE(focus->highlighting);
}

// The info buttons of the seat, slot, kiosk and hire missions lead to their
// counted rows: each opens its panel and tab and blinks that row.
TEST(MissionsRestaurant, TheCountedRowsMissionsBlinkTheirRowsInTheirOpenPanels) {
    Engine::Testing::TestWorld world;
    // Past the missions tutorial, whose end brings out the panels.
    world.prefs().SetInt(FTUEManager::MissionFTUEDone, 1);
    TestSupport::MarkOnboardingDone(world.prefs());
    RestaurantScene::Register(world);
    world.LoadScene(RestaurantScene::BuildIndex);
    world.StepFrames(2);
    MissionInfoFocus* focus = MissionInfoFocus::Instance();
    ASSERT_NE(focus, nullptr);
    const struct {
        const char* operation;
        const char* row;
    } cases[] = {
        {"AddSeat", "SeatUnlock"},
        {"UnlockParkingSpot", "SlotUnlock"},
        {"UnlockOrderMachine", "MachineUnlock"},
        {"HireCleanerWorkers", "HireCleaners"},
        {"HireDiningWorkers", "HireDiningWorkers"},
        {"HireDroneWorkers", "HireDroneWorkers"},
        {"HireDriveThruWorkers", "HireDriveThruWorkers"},
        {"HireDrone", "HireDrones"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        ASSERT_TRUE(focus->Run(c.operation, 0));
        world.Advance(0.5f);
        Engine::Image* row = focus->currentTweeningImage.Get();
        ASSERT_NE(row, nullptr) << "no row blinks";
        EXPECT_EQ(row->gameObject().name(), c.row);
        EXPECT_TRUE(row->gameObject().activeInHierarchy()) << "its panel and tab are open";
        EXPECT_TRUE(focus->highlighting);
        EXPECT_NE(row->color(), Engine::Color::white()) << "it blinks";
    }
}

}  // namespace
}  // namespace Game
