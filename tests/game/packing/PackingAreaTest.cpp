/*
 * Checks what hiring packers and buying a packing area change in a small built corner: who is
 * shown, who is celebrated, where the camera goes, what is paid and saved. AreaCorner wraps a
 * PackingWorld with no packer hired, and the fixtures build it and work on that same world.
 * Starting counts go into corner.state before Build, because the built scene shows them from
 * there; afterwards the live counts are read through corner.save. Time moves only when a test
 * advances the world, so timed effects are checked at chosen moments.
 */
#include "tests/game/packing/PackingWorld.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/camera/CameraMover.h"
#include "game/ftue/FTUEManager.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

// The corner with hire confetti, the unlock confetti and a camera rig; no
// packer hired until a test says so.
struct AreaCorner {
    AreaCorner() {
        PackingAreaDatas& packing = corner.state.packingAreaDatas;
        packing.diningPackingWorkersHiredCount = 0;
        packing.driveThruPackingWorkersHiredCount = 0;
        packing.dronePackingWorkersHiredCount = 0;
    }
    // Works in two passes: the lambda adds pools and camera while corner.Build puts the world
    // together, and the focus points follow because they hang on packers taken from the built
    // corner.
    void Build(int diningTables) {
        corner.Build(diningTables, [&] {
            Engine::GameObject& confetti = corner.world->CreateGameObject("Confetti");
            confetti.AddComponent<Engine::ParticleSystem>();
            confetti.SetActive(false);
            auto& pools = corner.world->CreateGameObject("Pools").AddComponent<ObjectPooling>();
            pools.pools = {{PackingAreaDataManager::HireConfettiPoolTag, &confetti, 4},
                           {PackingAreaDataManager::UnlockConfettiPoolTag, &confetti, 2}};
            Engine::GameObject& camera = corner.world->CreateGameObject("Camera");
            auto& focus = camera.AddComponent<CameraFocusOnPoints>();
            focus.cameraTarget = corner.world->CreateGameObject("CameraTarget").transform();
            focus.virtualCamera = corner.world->CreateGameObject("Rig").AddComponent<Engine::VirtualCamera>();
            cameraTarget = focus.cameraTarget.Get();
        });
        for (int t = 0; t < diningTables; ++t)
            for (int w = 0; w < 3; ++w) {
                PackagingWorker& worker = corner.Dining(w, t);
                Engine::GameObject& point = corner.world->CreateGameObject("Focus", &worker.transform());
                point.transform().SetLocalPosition({0.0f, 5.0f, -5.0f});
                worker.cameraFocusPoint = point.AddComponent<CameraFocusPoint>();
                // Spreads the packers out so that no two share a focus point: table 0 stands at x
                // = 0, 1, 2 and table 1 at x = 10, 11, 12. The focus point is a child and moves
                // along with its packer.
                worker.transform().SetPosition({static_cast<float>(t * 10 + w), 0.0f, 0.0f});
            }
    }
    // Lists the packers table by table, so packer w of table t is entry t * 3 + w. A packer also
    // counts as hidden when a parent of his is.
    std::vector<bool> Shown(int tables) const {
        std::vector<bool> shown;
        for (int t = 0; t < tables; ++t)
            for (int w = 0; w < 3; ++w) shown.push_back(corner.Dining(w, t).gameObject().activeInHierarchy());
        return shown;
    }
    // Confetti played on a packer: the pooled effect is parented to him.
    int Celebrations(const PackagingWorker& worker) const {
        int count = 0;
        // Looks at direct children only and does not ask whether an effect still plays, so a
        // finished one counts while it stays parented.
        for (int i = 0; i < worker.transform().childCount(); ++i)
            if (worker.transform().GetChild(i).gameObject().GetComponent<Engine::ParticleSystem>()) ++count;
        return count;
    }

    PackingWorld corner;
    Engine::Transform* cameraTarget = nullptr;
};

class PackingAreaTest : public ::testing::Test {
protected:
    void Build(int diningTables) { scene.Build(diningTables); }
    AreaCorner scene;
    // Declared after scene because members are initialised in that order and this one refers into
    // it.
    PackingWorld& corner = scene.corner;
};

// Two tables give six places, filled table by table: with 4 hired, table 0 is full and packer 0 of
// table 1 is shown, which also brings table 1 up. With 3, table 1 stays hidden. Counts outside 0
// to 6 act like the nearest end.
TEST_F(PackingAreaTest, HiredCountsShowTablesAndPackersInOrderClampedToTheirPlaces) {
    struct Case {
        int hired;
        std::vector<bool> shown;
        bool secondTable;
    };
    const Case cases[] = {
        {4, {true, true, true, true, false, false}, true},
        {3, {true, true, true, false, false, false}, false},
        {0, {false, false, false, false, false, false}, false},
        {9, {true, true, true, true, true, true}, true},   // more than the places: all of them
        {-2, {false, false, false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hired << " hired");
        // Each case needs a corner of its own, as the count has to be in place before Build.
        AreaCorner local;
        local.corner.state.packingAreaDatas.diningPackingWorkersHiredCount = c.hired;
        local.Build(2);
        EXPECT_EQ(local.Shown(2), c.shown);
        EXPECT_EQ(local.corner.DiningTable(1).gameObject().activeSelf(), c.secondTable);
        EXPECT_EQ(local.corner.area->CheckAllDiningPackagingWorkerUnlocked(), c.hired >= 6);
    }
}

TEST_F(PackingAreaTest, AHireCelebratesAndFocusesOnTheNewPackerOnly) {
    // Three hired fill table 0, so the next hire must be packer 0 of table 1.
    corner.state.packingAreaDatas.diningPackingWorkersHiredCount = 3;
    Build(2);
    ASSERT_TRUE(corner.area->HirePackingWorker(PackingWorld::Kind::DiningPackingWorker));
    EXPECT_EQ(corner.save->allSaveDatas.packingAreaDatas.diningPackingWorkersHiredCount, 4);
    corner.world->Advance(0.5f);
    PackagingWorker& hired = corner.Dining(0, 1);
    EXPECT_TRUE(hired.gameObject().activeInHierarchy());
    EXPECT_EQ(scene.Celebrations(hired), 1);
    for (int w = 0; w < 3; ++w) EXPECT_EQ(scene.Celebrations(corner.Dining(w, 0)), 0) << "packer " << w << " celebrated again";
    EXPECT_NEAR(Engine::Vector3::Distance(scene.cameraTarget->position(), hired.cameraFocusPoint->transform().position()), 0.0f,
                1e-4f);

    // Applying the same count again celebrates nobody.
    corner.area->EnableUnlockedPackingAreas(true);
    EXPECT_EQ(scene.Celebrations(hired), 1);
}

// Starts one short of the six places: the first hire takes the count from 5 to 6, the second
// returns false and must leave the saved count at 6.
TEST_F(PackingAreaTest, AHireIsRefusedOnceEveryPlaceIsTaken) {
    corner.state.packingAreaDatas.diningPackingWorkersHiredCount = 5;
    Build(2);
    EXPECT_TRUE(corner.area->HirePackingWorker(PackingWorld::Kind::DiningPackingWorker));
    EXPECT_TRUE(corner.area->CheckAllDiningPackagingWorkerUnlocked());
    EXPECT_FALSE(corner.area->HirePackingWorker(PackingWorld::Kind::DiningPackingWorker));
    EXPECT_EQ(corner.save->allSaveDatas.packingAreaDatas.diningPackingWorkersHiredCount, 6);
}

// The counts 1 and 2 are each passed twice, then 3 once. Neither a repeated count nor a later one
// may run a hook again.
TEST_F(PackingAreaTest, TheFirstAndSecondHireTutorialHooksRunOnceEach) {
    Build(1);
    int first = 0, second = 0;
    corner.area->OnFirstPackingWorkerHireFTUE = [&] { ++first; };
    corner.area->OnSecondPackingWorkerHireFTUE = [&] { ++second; };
    for (int count : {1, 1, 2, 2, 3}) corner.area->CheckForDiningPackagingWorkerHireMissions(count);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// Label and bar both follow the time left out of 300 s: 299 s reads 04:59, 150 s reads 02:30 with
// the bar at 150 / 300 = 0.5, and 1 s reads 00:01 with the boost still on.
TEST_F(PackingAreaTest, TheSpeedBoostCountsDownFiveMinutesAndThenBringsTheButtonBack) {
    Build(1);
    PackingAreaDataManager& area = *corner.area;
    Engine::GameObject& button = corner.world->CreateGameObject("RvWorldButton");
    button.SetActive(false);
    Engine::GameObject& timer = corner.world->CreateGameObject("Timer");
    timer.SetActive(false);
    auto& text = corner.world->CreateGameObject("TimerText").AddComponent<Engine::Text>();
    auto& bar = corner.world->CreateGameObject("Bar").AddComponent<Engine::Image>();
    area.RvWorldButton = button;
    area.timerParent = timer;
    area.timerText = text;
    area.progressBar = bar;

    area.ShowRvButton();
    EXPECT_TRUE(button.activeSelf());
    area.ActivateTwoXPackagingWorkerSpeed();
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(area.TwoXSpeedRvActive);
    EXPECT_TRUE(timer.activeSelf());
    EXPECT_EQ(text.text(), "05:00");
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);

    // Frames of 1/8 s add up exactly, so each 1 s step ends on a frame.
    constexpr float Eighth = 0.125f;
    corner.world->Advance(1.0f, Eighth);
    EXPECT_EQ(text.text(), "04:59");
    area.ShowRvButton();
    EXPECT_FALSE(button.activeSelf()) << "no offer while the boost runs";
    corner.world->Advance(149.0f, Eighth);
    EXPECT_EQ(text.text(), "02:30");
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-5f);
    corner.world->Advance(149.0f, Eighth);
    EXPECT_EQ(text.text(), "00:01");
    EXPECT_TRUE(area.TwoXSpeedRvActive);
    // Completes the 300 s: 1 + 149 + 149 + 1. Flag, timer and button must all have changed by now,
    // not a step later.
    corner.world->Advance(1.0f, Eighth);
    EXPECT_EQ(text.text(), "00:00");
    EXPECT_FALSE(area.TwoXSpeedRvActive);
    EXPECT_FALSE(timer.activeSelf());
    EXPECT_TRUE(button.activeSelf());
}

// A tap on a table opens its kind's packers panel and punches the table,
// except at the end of a camera drag or while a tutorial step is shown.
TEST_F(PackingAreaTest, ATableTapOpensItsKindsPanelUnlessItEndedADragOrATutorialShows) {
    corner.state.packingAreaDatas.driveThruPackingWorkersHiredCount = 1;
    Build(1);
    auto& camera = corner.world->CreateGameObject("CameraMover").AddComponent<CameraMover>();
    auto& ftue = corner.world->CreateGameObject("FTUE").AddComponent<FTUEManager>();
    ftue.inFTUE = false;
    PackagingWorkerTable& table = *corner.area->driveThruPackingTables.front();
    std::vector<PackagingWorker::WorkerType> opened;
    table.OnOpenPackagingWorkersPanel.AddPersistent([&](PackagingWorker::WorkerType kind) { opened.push_back(kind); });

    // Twice the threshold counts as a drag. The delta is back at 0 before the second tap, so that
    // refusal is due to the tutorial alone.
    camera.moveDelta = camera.moveDeltaTapDetectThreshold * 2.0f;
    table.OnTap();
    camera.moveDelta = 0.0f;
    ftue.ftueIsBeingShown = true;
    table.OnTap();
    EXPECT_TRUE(opened.empty());

    ftue.ftueIsBeingShown = false;
    table.OnTap();
    // Exactly one entry: the two refused taps are dropped, not held back until the tutorial ends.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], PackagingWorker::WorkerType::DriveThruPackingWorker);
    corner.world->Advance(0.1f);
    EXPECT_NE(table.transform().localScale().x, 1.0f) << "the table is punched";
    corner.world->Advance(0.3f);
    EXPECT_FLOAT_EQ(table.transform().localScale().x, 1.0f);
}

// The drive-thru area's buy button: too little cash does nothing; the
// purchase opens the area once, hides the sign and saves.
class PackageAreaBuyButtonTest : public PackingAreaTest {
protected:
    // The order counter is static and outlives a test, so it is cleared here and in TearDown;
    // otherwise the label could start from another test's orders.
    void SetUp() override {
        OrderAndPayMachineManager::totalCustomerOrdered = 0;
        Build(1);
        Engine::GameObject& sign = corner.world->CreateGameObject("DriveThruSign");
        // The sign is inactive while its fields are filled in, so it comes up with price, target
        // and label already set. The frame stepped at the end lets it start before a test looks at
        // it.
        sign.SetActive(false);
        button = &sign.AddComponent<PackageAreaBuyButton>();
        button->buyButton = sign.AddComponent<Engine::Button>();
        button->costOfThisPackingArea = 1500;
        button->thisAreaIndex = 0;
        button->totalTargetCustomerForUnlock = 5;
        button->machineUnlockCountText = corner.world->CreateGameObject("Label").AddComponent<Engine::Text>();
        button->characterImg = &corner.world->CreateGameObject("Character");
        sign.SetActive(true);
        corner.world->StepFrame();
    }
    void TearDown() override { OrderAndPayMachineManager::totalCustomerOrdered = 0; }
    PackageAreaBuyButton* button = nullptr;
};

TEST_F(PackageAreaBuyButtonTest, UnlocksTheAreaOnceAndOnlyWithEnoughCash) {
    PackingAreaDatas& packing = corner.save->allSaveDatas.packingAreaDatas;
    corner.wallet->SetCashCount(1499.0);
    button->buyButton->Click();
    EXPECT_EQ(packing.driveThruPackingWorkersHiredCount, 0);
    EXPECT_DOUBLE_EQ(corner.wallet->CashCount(), 1499.0);
    EXPECT_TRUE(button->gameObject().activeSelf());

    int hooks = 0;
    button->AfterBuyingThisAreaFTUE = [&] { ++hooks; };
    // 4000 - 1500 leaves 2500, which would still pay for a second purchase, so the refusals
    // further down cannot come from a lack of cash.
    corner.wallet->SetCashCount(4000.0);
    button->buyButton->Click();
    EXPECT_EQ(packing.driveThruPackingWorkersHiredCount, 1);
    EXPECT_DOUBLE_EQ(corner.wallet->CashCount(), 2500.0);
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(button->gameObject().activeSelf()) << "the sign hides once the area is open";
    EXPECT_TRUE(corner.DriveThruPacker().gameObject().activeInHierarchy());

    // Shown again (say by a tutorial), the sign takes no more cash.
    button->gameObject().SetActive(true);
    button->buyButton->Click();
    // Asks the area directly, without the button: area 0 stays bought once whichever way the
    // request comes in. A second purchase would show as a count of 2, or as 1000 cash left.
    corner.area->PackageAreaBuyButtonClicked(0);
    EXPECT_EQ(packing.driveThruPackingWorkersHiredCount, 1);
    EXPECT_DOUBLE_EQ(corner.wallet->CashCount(), 2500.0);
    EXPECT_FALSE(corner.DriveThruPacker(1).gameObject().activeInHierarchy());
}

// The number is the target less the orders so far: 5 - 0 = 5, then 5 - 2 = 3. At 5 orders the text
// changes and the character picture goes.
TEST_F(PackageAreaBuyButtonTest, TheLabelCountsTheKioskOrdersStillNeeded) {
    const Engine::Text& label = *button->machineUnlockCountText;
    EXPECT_EQ(label.text(), "Unlocks at <color=#73D936>5</color> more");
    for (int order = 1; order <= 2; ++order) {
        // The counter is set before the event is raised, because the label takes its number from
        // the counter when the event arrives.
        OrderAndPayMachineManager::totalCustomerOrdered = order;
        OrderAndPayMachineManager::OnCustomerOrdered.Invoke();
    }
    EXPECT_EQ(label.text(), "Unlocks at <color=#73D936>3</color> more");
    EXPECT_TRUE(button->characterImg->activeSelf());
    OrderAndPayMachineManager::totalCustomerOrdered = 5;
    OrderAndPayMachineManager::OnCustomerOrdered.Invoke();
    EXPECT_EQ(label.text(), "Unlock Now");
    EXPECT_FALSE(button->characterImg->activeSelf());

    // A hidden sign no longer listens.
    button->gameObject().SetActive(false);
    // A sign still listening would now ask for 5 - 1 = 4 more, so the unchanged text shows that it
    // ignored the event.
    OrderAndPayMachineManager::totalCustomerOrdered = 1;
    OrderAndPayMachineManager::OnCustomerOrdered.Invoke();
    EXPECT_EQ(label.text(), "Unlock Now");
}

}  // namespace
}  // namespace Game::Testing
