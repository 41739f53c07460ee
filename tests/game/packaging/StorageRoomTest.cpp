/*
 * Tests the packaging storage in three groups: the stock with its pile and containers, the
 * purchase panel, and the storage inside the full restaurant and kitchen. A packing start empties
 * a worker's container, which takes a piece from the stock and is ready again about 3 s later;
 * deliveries raise the stock, and each change is written to the preferences. Most tests use
 * StorageWorld, storing a record before Launch when they need a particular start. The stock is the
 * true amount, while the pile shows at most 40 pieces of it.
 */
#include "engine/testing/LogCapture.h"
#include "engine/ui/Image.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/kit/UiGlowController.h"
#include "game/ftue/FTUEManager.h"
#include "tests/game/packaging/StorageWorld.h"
#include "tests/support/RestaurantWorld.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

using Testing::StorageWorld;

// Builds the stored record by hand. The same text serves as input and as the expected output
// compared character by character, so the field order and the lack of spaces must match what the
// game writes. The default list means nine full containers.
std::string Record(int stock, const std::string& containers = "1,1,1,1,1,1,1,1,1") {
    return "{\"currentSupplyinMainStack\":" + std::to_string(stock) + ",\"currentSupplyInWorkerStack\":[" + containers +
           "]}";
}

TEST(StorageRoomTest, FirstLaunchStartsFromTwentyAndNineFullContainersWithoutWritingThem) {
    StorageWorld s;
    s.Launch();
    EXPECT_EQ(s.Stock(), 20);
    EXPECT_EQ(s.storage->storageRoomData.currentSupplyInWorkerStack, std::vector<std::int32_t>(9, 1));
    EXPECT_TRUE(s.storage->IsSupplySpawnedInStart);
    EXPECT_TRUE(s.storage->packagingRoom->activeInHierarchy());
    EXPECT_EQ(s.Pile(), 20u);
    EXPECT_EQ(s.storage->countText->text(), "20");
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(s.Container(i).containSupplyList.size(), 1u) << i;
        EXPECT_TRUE(s.CanPack(i)) << i;
    }
    // Even after some time the key is missing: the starting values are not saved until something
    // changes them.
    s.world->Advance(5.0f);
    EXPECT_FALSE(s.prefs().HasKey(StorageRoomManager::StorageDataKey));
}

TEST(StorageRoomTest, APackingUsesThePieceAndTheContainerRefillsFromThePileAfterThreeSeconds) {
    StorageWorld s;
    s.Launch();
    // The piece on the pile's top moves into the container.
    Engine::GameObject* top = s.storage->packagingMaterials.back().Get();
    // The height is noted before the grab, to show that the pointer drops by one piece afterwards.
    const float topHeight = s.storage->topPointer->localPosition().y;

    s.Pack(0);
    // The grab is saved at once, with the stock down by one and container 0 marked empty until its
    // new piece has arrived.
    EXPECT_EQ(s.StoredText(), Record(19, "0,1,1,1,1,1,1,1,1"));
    EXPECT_FALSE(s.CanPack(0));
    EXPECT_EQ(s.Stock(), 19);
    EXPECT_EQ(s.Pile(), 19u);
    EXPECT_EQ(s.storage->countText->text(), "19");
    EXPECT_NEAR(s.storage->topPointer->localPosition().y, topHeight - s.storage->offset, 1e-5f);
    // The piece is already in the container's list while it is still on its way. A filled list
    // therefore doesn't mean the worker can pack; canPackFood tells that.
    ASSERT_EQ(s.Container(0).containSupplyList.size(), 1u);
    EXPECT_EQ(s.Container(0).containSupplyList.front().Get(), top);

    // The next packing may start no sooner than 3.02 s after this one.
    s.world->Advance(3.0f);
    EXPECT_FALSE(s.CanPack(0));
    // This makes 3.05 s since the packing, just past the 3.02 s limit.
    s.world->Advance(0.05f);
    EXPECT_TRUE(s.CanPack(0));
    // The container's 0 turns back to 1 in the record when the refill completes, while the stock
    // stays at 19.
    EXPECT_EQ(s.StoredText(), Record(19));
    EXPECT_EQ(top->transform().parent(), &s.Container(0).transform());
    EXPECT_NEAR(top->transform().localScale().x, WorkerSupplyContainer::PieceScale, 1e-5f);
    // Worker 1 was never held up, because the containers refill independently.
    EXPECT_TRUE(s.CanPack(1));
}

TEST(StorageRoomTest, TheVisiblePileShowsAtMostFortyAndIsToppedUpAfterEachGrab) {
    struct Case {
        int stock;
        // The stock includes the pieces on the pile. From 41 a grab leaves 40, so the pile is
        // topped up to 40 again; from 40 it leaves 39 and nothing is left to add.
        std::size_t before, after;
    } cases[] = {{100, 40u, 40u}, {41, 40u, 40u}, {40, 40u, 39u}, {3, 3u, 2u}};
    for (const Case& c : cases) {
        StorageWorld s;
        s.Store(Record(c.stock));
        s.Launch();
        EXPECT_EQ(s.Pile(), c.before) << c.stock;
        s.Pack(4);
        EXPECT_EQ(s.Pile(), c.after) << c.stock;
        EXPECT_EQ(s.Stock(), c.stock - 1) << c.stock;
        // The pointer stands 0.05 above the base plus one offset per visible piece, so with 39
        // pieces it is at 0.05 + 39 offsets.
        EXPECT_NEAR(s.storage->topPointer->localPosition().y, 0.05f + s.storage->offset * static_cast<float>(c.after),
                    1e-4f)
            << c.stock;
    }
}

TEST(StorageRoomTest, AnEmptyStockStopsThePackerUntilTheNextDrop) {
    StorageWorld s;
    s.Store(Record(0));
    int empties = 0, supplies = 0;
    // Both subscriptions are made before Launch because the empty signal is expected during
    // start-up.
    auto emptySub = StorageRoomManager::OnStackEmpty.Subscribe([&] { ++empties; });
    auto supplySub = StorageRoomManager::OnGetSupply.Subscribe([&] { ++supplies; });
    s.Launch();
    EXPECT_GT(empties, 0);
    EXPECT_TRUE(s.storage->exclamationMark->activeSelf());
    EXPECT_TRUE(s.storage->uiGlowController->IsGlowing());
    EXPECT_FALSE(s.storage->defaultCardboard->activeSelf());

    // The container still held its one piece, so this packing uses it. No refill can follow, and
    // even 10 s later the worker has to wait.
    s.Pack(2);
    s.world->Advance(10.0f);
    EXPECT_FALSE(s.CanPack(2));
    EXPECT_TRUE(s.Container(2).containSupplyList.empty());
    EXPECT_EQ(s.Stock(), 0);

    // The counter is reset so that only the signals caused by the delivery count.
    supplies = 0;
    s.storage->FillSupply(10);
    EXPECT_GT(supplies, 0);
    EXPECT_FALSE(s.storage->exclamationMark->activeSelf());
    EXPECT_FALSE(s.storage->uiGlowController->IsGlowing());
    // Ten pieces arrive and the waiting container takes one immediately, which leaves 9. The
    // worker still has to wait the usual 3 s for it.
    EXPECT_EQ(s.Stock(), 9);
    EXPECT_FALSE(s.CanPack(2));
    s.world->Advance(3.1f);
    EXPECT_TRUE(s.CanPack(2));
    EXPECT_EQ(s.StoredText(), Record(9));
}

TEST(StorageRoomTest, UnlimitedModeReallyAddsFortyAndGrabsThenKeepTheStock) {
    StorageWorld s;
    s.Launch();
    s.storage->ActivateUnlimitedSupply();
    // The 40 pieces are truly added to the first-run 20 and saved, although the label shows the
    // infinite text instead of a number.
    EXPECT_EQ(s.Stock(), 60);
    EXPECT_EQ(s.StoredText(), Record(60));
    EXPECT_EQ(s.storage->countText->text(), StorageRoomManager::InfiniteText);
    EXPECT_FALSE(s.storage->areaInteractableButton->interactable());
    EXPECT_FALSE(s.storage->unlimitedButton->gameObject().activeSelf());
    EXPECT_TRUE(s.storage->timerParent->activeSelf());
    EXPECT_EQ(s.storage->timerText->text(), "05:00");
    EXPECT_EQ(s.Pile(), 40u);

    s.Pack(0);
    // While the mode runs, a grab refills the container without lowering the stock.
    EXPECT_EQ(s.Stock(), 60);
    EXPECT_EQ(s.Pile(), 40u);
    s.world->Advance(1.0f);
    EXPECT_EQ(s.storage->timerText->text(), "04:59");
    // The bar shows the share of time left: after 1 s of the 300 s it is 299/300.
    EXPECT_NEAR(s.storage->progressBar->fillAmount(), 299.0f / 300.0f, 1e-4f);

    // Together with the second above this makes 300.5 s, just past the end of the mode.
    s.world->Advance(299.5f);
    EXPECT_FALSE(s.storage->isUnlimitedSupplyActive);
    EXPECT_TRUE(s.storage->areaInteractableButton->interactable());
    EXPECT_TRUE(s.storage->unlimitedButton->gameObject().activeSelf());
    EXPECT_FALSE(s.storage->timerParent->activeSelf());
    s.Pack(1);
    // The added pieces remain after the mode ends, and grabs count again: 60 - 1 = 59.
    EXPECT_EQ(s.Stock(), 59);
    EXPECT_EQ(s.storage->countText->text(), "59");
}

TEST(StorageRoomTest, ContainersGoOnFromTheirStoredCounts) {
    StorageWorld s;
    s.Store(Record(12, "0,1,1,0,1,1,1,1,1"));
    s.Launch();
    // The two empty containers each took a piece from the pile.
    EXPECT_EQ(s.Stock(), 10);
    EXPECT_FALSE(s.CanPack(0));
    EXPECT_FALSE(s.CanPack(3));
    EXPECT_TRUE(s.CanPack(1));
    s.world->Advance(3.1f);
    EXPECT_TRUE(s.CanPack(0));
    EXPECT_TRUE(s.CanPack(3));
    // Both refills have arrived, so all nine containers are stored as full and the stock stays at
    // 10.
    EXPECT_EQ(s.StoredText(), Record(10));
}

TEST(StorageRoomTest, TheRoomIsBuiltWhenTheFirstPackerComesToWork) {
    StorageWorld s;
    // With no worker active the storage exists but its room stays hidden and no pieces are
    // spawned.
    s.Launch(0);
    EXPECT_FALSE(s.storage->IsSupplySpawnedInStart);
    EXPECT_FALSE(s.storage->packagingRoom->activeSelf());
    EXPECT_EQ(s.Pile(), 0u);

    // Activating a worker's object is enough to trigger the build, whichever worker it is.
    s.workers[3]->gameObject().SetActive(true);
    s.world->StepFrames(2);
    EXPECT_TRUE(s.storage->IsSupplySpawnedInStart);
    EXPECT_TRUE(s.storage->packagingRoom->activeSelf());
    EXPECT_TRUE(s.Drone().gameObject().activeSelf());
    EXPECT_EQ(s.Pile(), 20u);
    EXPECT_TRUE(s.CanPack(3));
    // The tutorials' call afterwards changes nothing.
    s.storage->SpawnSupplyInStart();
    // Building a second time would double the pile to 40.
    EXPECT_EQ(s.Pile(), 20u);
}

TEST(StorageRoomTest, AWorkerShownElsewhereAlsoBuildsTheRoom) {
    StorageWorld s;
    s.Launch(0);
    // Only the event is raised here. Worker 0's own object stays inactive, so the room must react
    // to the event by itself.
    PackagingWorker::OnPackingWorkerActivated.Invoke(*s.workers[0]);
    EXPECT_TRUE(s.storage->IsSupplySpawnedInStart);
    EXPECT_EQ(s.Pile(), 20u);
}

TEST(StorageRoomTest, ADamagedRecordIsKeptAsideOrMended) {
    struct Case {
        const char* name;
        std::string stored;
        std::int32_t stock;
        std::vector<std::int32_t> containers;
        // keptAside tells whether the text could not be read at all. Such a record is replaced by
        // the defaults, and its text is copied to a separate key. A readable record is mended in
        // place instead: missing containers count as full, extra ones are dropped and negative
        // numbers become 0.
        bool keptAside;
    } cases[] = {
        {"not json", "{\"currentSupplyinMainStack\":", 20, std::vector<std::int32_t>(9, 1), true},
        {"wrong type", "{\"currentSupplyinMainStack\":\"many\"}", 20, std::vector<std::int32_t>(9, 1), true},
        {"short list", Record(7, "0,1,0"), 7, {0, 1, 0, 1, 1, 1, 1, 1, 1}, false},
        {"long list", Record(7, "1,1,1,1,1,1,1,1,1,0,0"), 7, std::vector<std::int32_t>(9, 1), false},
        {"negatives", Record(-4, "1,-2,1,1,1,1,1,1,1"), 0, {1, 0, 1, 1, 1, 1, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        Engine::Testing::LogCapture log;
        StorageWorld s;
        s.Store(c.stored);
        // No packer at work, so nothing changes the record.
        s.Launch(0);
        EXPECT_EQ(s.Stock(), c.stock) << c.name;
        EXPECT_EQ(s.storage->storageRoomData.currentSupplyInWorkerStack, c.containers) << c.name;
        // Each repair must leave a trace in the log, either as an error or as a warning.
        EXPECT_GE(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Warning), 1u) << c.name;
        // For a mended record the expected text is empty, meaning that nothing was set aside.
        EXPECT_EQ(s.prefs().GetString(StorageRoomManager::CorruptStorageDataKey), c.keptAside ? c.stored : "")
            << c.name;
        // Nothing is written until a change.
        s.world->Advance(1.0f);
        EXPECT_EQ(s.StoredText(), c.stored) << c.name;
        // This first real change overwrites the damaged text with the repaired state from memory.
        s.storage->FillSupply(1);
        EXPECT_EQ(s.StoredText(), Engine::Json::ToJson(s.storage->storageRoomData)) << c.name;
    }
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

using Testing::StorageWorld;

// The whole-number price comes from cost and load: 100 for 30 pieces is 3.33 and is shown as $3.
TEST(StorageRoomPanelTest, OfferRowsShowTheirLoadPriceAndWholePricePerPiece) {
    StorageWorld s;
    s.Launch();
    auto rows = s.Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The load is set to zero before the panel opens, since opening fills in the texts. The row
    // must then show $0 rather than the result of a division by zero.
    rows[2]->supply = 0;
    s.OpenPanel();
    EXPECT_EQ(rows[0]->supplyCountText->text(), "30 Materials");
    EXPECT_EQ(rows[0]->costText->text(), "100");
    EXPECT_EQ(rows[0]->perPiecePrizeText->text(), "Price per piece: $3");
    EXPECT_EQ(rows[1]->perPiecePrizeText->text(), "Price per piece: $3");
    EXPECT_EQ(rows[2]->perPiecePrizeText->text(), "Price per piece: $0");
}

TEST(StorageRoomPanelTest, TheGemAndVideoButtonsTakeTurnsEachTimeThePanelOpens) {
    StorageWorld s;
    s.Launch();
    StorageRoomUiElementsContainer& row = *s.Rows().front();
    bool gems[3];
    // The panel is opened three times. Exactly one of the two buttons may be visible each time,
    // and the third opening must match the first. Which one comes first is left open.
    for (bool& shown : gems) {
        s.OpenPanel();
        shown = row.acceptWithDiamondButton->gameObject().activeSelf();
        EXPECT_NE(shown, row.acceptWithADButton->gameObject().activeSelf());
        s.ClosePanel();
        EXPECT_FALSE(StorageRoomUiManager::Instance->canvasGroupDoFader->gameObject().activeSelf());
    }
    EXPECT_NE(gems[0], gems[1]);
    EXPECT_EQ(gems[0], gems[2]);
}

TEST(StorageRoomPanelTest, CashAndGemsBuyOnlyWhatTheyCoverAndFollowTheWallet) {
    StorageWorld s;
    s.Launch();
    // The first row costs 100, so this is one short.
    s.wallet->SetCashCount(99.0);
    s.OpenPanel();
    StorageRoomUiElementsContainer& row = *s.Rows().front();
    EXPECT_FALSE(row.buyButton->interactable());
    // The handler is called directly, past the disabled button, so it has to check the wallet
    // itself.
    row.AcceptButtonClicked();
    EXPECT_EQ(s.wallet->CashCount(), 99.0);
    EXPECT_FALSE(s.Drone().InFlight());

    // 99 + 51 = 150 covers the first row but not the second. The panel stays open, so the buttons
    // must follow the wallet without being reopened.
    s.wallet->IncreaseCash(51.0);
    EXPECT_TRUE(row.buyButton->interactable());
    EXPECT_FALSE(s.Rows()[1]->buyButton->interactable());
    row.AcceptButtonClicked();
    // 150 - 100 = 50 remains, and the 30 pieces are on the drone.
    EXPECT_EQ(s.wallet->CashCount(), 50.0);
    EXPECT_EQ(s.Drone().supplies, 30);

    // The gem price is 5, so 4 gems must buy nothing even when the handler is called directly.
    s.wallet->SetGemsCount(4);
    EXPECT_FALSE(row.acceptWithDiamondButton->interactable());
    row.AcceptWirhDiamondButtonClicked();
    EXPECT_EQ(s.Drone().supplies, 30);
    s.wallet->SetGemsCount(5);
    EXPECT_TRUE(row.acceptWithDiamondButton->interactable());
    row.AcceptWirhDiamondButtonClicked();
    EXPECT_EQ(s.wallet->GemsCount(), 0);
    // The gem purchase joins the flight already under way: 30 + 30 = 60.
    EXPECT_EQ(s.Drone().supplies, 60);
    // Seven seconds are enough for the whole trip, after which the stock is 20 + 60 = 80.
    s.world->Advance(7.0f);
    EXPECT_EQ(s.Stock(), 80);
}

TEST(StorageRoomPanelTest, TheAreaButtonOpensThePanelOnlyOnARealTapWithNoTutorialStepShown) {
    StorageWorld s;
    s.Launch();
    FTUEManager& ftue = s.world->CreateGameObject("Tutorials").AddComponent<FTUEManager>();
    ASSERT_NE(CameraMover::Instance(), nullptr);
    Engine::GameObject& panel = StorageRoomUiManager::Instance->canvasGroupDoFader->gameObject();

    ftue.ftueIsBeingShown = true;
    // The click itself is accepted because the button is interactable. It is the click's handling
    // that keeps the panel shut during a tutorial step.
    EXPECT_TRUE(s.storage->areaInteractableButton->Click());
    EXPECT_FALSE(panel.activeSelf());
    ftue.ftueIsBeingShown = false;
    // Twice the tap threshold counts as dragging the camera, so releasing over the button must not
    // open the panel.
    CameraMover::Instance()->moveDelta = CameraMover::Instance()->moveDeltaTapDetectThreshold * 2.0f;
    s.storage->areaInteractableButton->Click();
    EXPECT_FALSE(panel.activeSelf());
    CameraMover::Instance()->moveDelta = 0.0f;
    s.storage->areaInteractableButton->Click();
    EXPECT_TRUE(panel.activeSelf());
}

TEST(StorageRoomPanelTest, AVideoBuysOnlyWhenItWasWatchedThrough) {
    StorageWorld s;
    s.Launch();
    StorageRoomUiElementsContainer& row = *s.Rows().front();
    // No advertisement services behind the facade: no video, nothing bought.
    row.AcceptWithADButtonClicked();
    EXPECT_FALSE(s.Drone().InFlight());

    std::function<void(bool)> pending;
    // The replacement keeps the callback instead of answering, which lets the test look at the
    // state while the video is still running.
    row.showRewardAd = [&](std::function<void(bool)> answer) { pending = std::move(answer); };
    row.AcceptWithADButtonClicked();
    EXPECT_FALSE(s.Drone().InFlight());
    ASSERT_TRUE(pending);
    // Answering true stands for a completed video and triggers the purchase. The cash stays at 0,
    // so nothing is charged for it.
    pending(true);
    EXPECT_EQ(s.Drone().supplies, 30);
    EXPECT_EQ(s.wallet->CashCount(), 0.0);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST(StorageRoomSceneTest, TheRestaurantBuildsTheStorageAndANewGameOpensTheRoomOnce) {
    Engine::Testing::LogCapture log;
    // This launch uses the whole restaurant scene instead of StorageWorld, so it also shows that
    // the storage fits in without errors or warnings in the log.
    auto world = TestSupport::LaunchRestaurant();
    world->StepFrames(2);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
    StorageRoomManager* storage = StorageRoomManager::Instance;
    ASSERT_NE(storage, nullptr);
    ASSERT_NE(StorageRoomUiManager::Instance, nullptr);
    EXPECT_EQ(world->FindObjectsOfType<StorageRoomUiElementsContainer>(true).size(), 3u);
    // The onboarding leaves the room built with the first-run stock.
    EXPECT_TRUE(storage->packagingRoom->activeInHierarchy());
    EXPECT_TRUE(storage->drone->gameObject().activeInHierarchy());
    // The pile holds the 20 first-run pieces once, even though the room may be asked to open from
    // more than one place.
    EXPECT_EQ(storage->packagingMaterials.size(), 20u);
    EXPECT_EQ(storage->countText->text(), "20");

    // A second call builds nothing more.
    storage->SpawnSupplyInStart();
    world->StepFrame();
    EXPECT_EQ(storage->packagingMaterials.size(), 20u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST(StorageRoomSceneTest, AReturningPlayersHiredPackerBuildsTheRoomAndEachPackerHasHisContainer) {
    Testing::KitchenWorld kitchen;
    // One hired dining packer in the save means that worker 0 is at work when the kitchen
    // launches.
    kitchen.state.packingAreaDatas.diningPackingWorkersHiredCount = 1;
    kitchen.Launch();
    StorageRoomManager* storage = StorageRoomManager::Instance;
    ASSERT_NE(storage, nullptr);
    EXPECT_TRUE(storage->IsSupplySpawnedInStart);
    EXPECT_TRUE(storage->packagingRoom->activeInHierarchy());
    EXPECT_EQ(storage->packagingMaterials.size(), 20u);

    // The workers are sorted into slots by their own index, so the order of the search doesn't
    // matter. An index nobody has stays null and is caught in the loop below.
    std::vector<PackagingWorker*> workers(9, nullptr);
    for (PackagingWorker* worker : kitchen.world->FindObjectsOfType<PackagingWorker>(true))
        workers[static_cast<std::size_t>(worker->packingWorkerIndex)] = worker;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // The container must exist before it is dereferenced on the next line.
        ASSERT_TRUE(storage->workerSupplyContainers[static_cast<std::size_t>(i)]);
        WorkerSupplyContainer& container = *storage->workerSupplyContainers[static_cast<std::size_t>(i)];
        ASSERT_NE(workers[static_cast<std::size_t>(i)], nullptr);
        EXPECT_EQ(container.packagingWorker.Get(), workers[static_cast<std::size_t>(i)]);
        EXPECT_EQ(container.transform().parent(), &workers[static_cast<std::size_t>(i)]->transform());
        // Only the packer at work has a piece in his container. The others stay empty until their
        // worker is hired.
        EXPECT_EQ(container.containSupplyList.size(), i == 0 ? 1u : 0u);
    }
    EXPECT_TRUE(workers[0]->canPackFood);

    // A drive-thru packer hired later starts his container from the record.
    ASSERT_NE(PackingAreaDataManager::Instance(), nullptr);
    ASSERT_TRUE(PackingAreaDataManager::Instance()->HirePackingWorker(PackagingWorker::WorkerType::DriveThruPackingWorker));
    kitchen.world->StepFrames(2);
    // The first drive-thru packer has index 3, which is why slot 3 is checked.
    EXPECT_EQ(storage->workerSupplyContainers[3]->containSupplyList.size(), 1u);
    EXPECT_TRUE(workers[3]->canPackFood);
    // The stock is still 20 after two workers have started: their first pieces are not taken from
    // it.
    EXPECT_EQ(storage->storageRoomData.currentSupplyinMainStack, 20);
}

}  // namespace
}  // namespace Game
