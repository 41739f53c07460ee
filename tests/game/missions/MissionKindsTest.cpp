/*
 * Runs the mission kinds inside a restaurant scene and follows one mission from being given to
 * being completed. A test writes the saved standing, makes a kind, and lets the chain give it; the
 * kind then either completes at once from that standing or waits in a list held by the manager
 * that owns the upgrade. Pushing that list moves the mission's row towards its target, and
 * completion takes the kind out of the list again. Save values and the kind's selector must be set
 * before Give, since the standing is read there. The managers are reached through Instance(), so
 * each check relies on the world that is alive at that moment.
 */
#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/CustomerDataManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/SeatsManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/runners/ProductionWorkersManager.h"
#include "game/missions/CleanerUpgradeMissions.h"
#include "game/missions/CustomersMissions.h"
#include "game/missions/DiningUpgradeMission.h"
#include "game/missions/DriveThruUpgradeMissions.h"
#include "game/missions/FoodProductionMachineUpgradeMissions.h"
#include "game/missions/HireWorkersMission.h"
#include "game/missions/MechanicMission.h"
#include "game/missions/MissionProgress.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/PackagingWorkerUpgradeMission.h"
#include "game/missions/ProduceFoodMission.h"
#include "game/missions/ProductionWorkerMissions.h"
#include "game/missions/SelfOrderMachineMission.h"
#include "game/missions/UnlockMachinesMission.h"
#include "game/scene/RestaurantScene.h"
#include "tests/game/missions/MissionsRestaurant.h"

#include <gtest/gtest.h>

#include "game/kitchen/repair/MachineRepairManager.h"

#include <functional>
#include <memory>
#include <string>

namespace Game::Testing {
namespace {

using MissionList = MissionKind::MissionList;

// Compares addresses, so another mission of the same kind does not count as this one. A null list
// reads as not listed.
bool Listed(const MissionList* list, const IMissions& mission) {
    if (list == nullptr) return false;
    for (const auto& entry : *list)
        if (entry.Get() == &mission) return true;
    return false;
}

// The real restaurant with an empty chain: the test's one mission is the
// only kind, given as the last id (the scene's own kinds of the first ids
// sit in the owners' lists too).
struct KindWorld : MissionsRestaurant {
    // Pointing missionIndex at Id makes the next AddNewMission ask for the test's mission. The old
    // rows are cleared as well, so the row found later can only come from Give.
    KindWorld() : MissionsRestaurant(true) {
        chain->missionDataContainers.clear();
        save->allSaveDatas.missionsProgresses.clear();
        save->allSaveDatas.missionIndex = Id;
    }
    // The id and target are set before a frame runs, so the kind starts with them in place. The
    // caller still has to choose the selector, such as upgradeType, before Give. The world owns
    // the returned kind.
    template <class Kind>
    Kind& Make(float target) {
        Kind& kind = world->CreateGameObject("Test mission").AddComponent<Kind>();
        kind.missionDatas.missionID = Id;
        kind.missionDatas.toValue = target;
        return kind;
    }
    // Registers the kind (its start) and gives its mission.
    void Give() {
        // The frame must come before AddNewMission: the kind registers in its start, and without
        // it the chain would find nothing under this id.
        world->StepFrames(1);
        chain->AddNewMission();
    }
    // Looks the row up afresh on each call. It is null before Give and again after the reward is
    // claimed, so do not keep the pointer across those steps.
    MissionProgress* Row() { return chain->FindRow(Id); }
    static constexpr std::int32_t Id = 199;
};

// One line of the table. The parts that need a scene are functions, because the table is built
// before the world of its case exists.
struct KindCase {
    std::string name;
    float target;
    std::function<MissionKind&(KindWorld&, float)> make;
    std::function<void(AllSaveDatas&)> standing;
    // The standing as the row shows it, which can differ from the saved number: it is held at the
    // target, and some kinds start from zero whatever was saved.
    float read;  // the row's value when given
    bool doneAtStart;
    // Call it only while the case's world is alive, since it asks the managers for their current
    // instance.
    std::function<MissionList*()> list;
};

// Returns a maker that sets one selector field through a pointer to member, so kinds with
// different enums share one table. The captures are copies because the maker outlives this call.
template <class Kind, class Selector>
std::function<MissionKind&(KindWorld&, float)> MakeKind(Selector Kind::*selector, Selector value,
                                                         FoodType food = FoodType::Burger) {
    return [=](KindWorld& w, float target) -> MissionKind& {
        Kind& kind = w.Make<Kind>(target);
        kind.*selector = value;
        // Only kinds with a foodType field compile this assignment; for the others the food
        // argument is ignored.
        if constexpr (requires { kind.foodType; }) kind.foodType = food;
        return kind;
    };
}

// Where read differs from the saved number, the case pins a rule. A cleaner downtime level of 4
// against a target of 2 reads 2, the target. Customers reached adds 20 diners and 2 VIPs to 22.
// VIPs served reads 0 although 9 were served before, so it counts from the moment it is given.
std::vector<KindCase> KindCases() {
    using DU = DiningUpgradeMission::UpgradeType;
    using CU = CleanerUpgradeMissions::UpgradeType;
    using PU = PackagingWorkerUpgradeMission::UpgradeType;
    using RU = ProductionWorkerMissions::UpgradeType;
    using FU = FoodProductionMachineUpgradeMissions::UpgradeType;
    // Asks for the machine at each call, so it finds the one in the current world. The cases copy
    // this lambda, as it is gone once the function returns.
    const auto burger = [] { return FoodProductionManager::Instance()->Machine(FoodType::Burger); };
    // The two unlock cases set no standing: burger reads 1 and is done at once, while fries reads
    // 0 and waits. They depend on the machines a new game has unlocked.
    return {
        {"eating time at 3 of 5", 5, MakeKind(&DiningUpgradeMission::upgradeType, DU::EatingTimeUpgrade),
         [](AllSaveDatas& s) { s.customerEatingSpeedData.eatingSpeedUpgradeDatas.level = 3; }, 3, false,
         [] { return &CustomerDataManager::Instance()->customerEatingTimeUpgradeMissions; }},
        {"eating time at 5 of 5", 5, MakeKind(&DiningUpgradeMission::upgradeType, DU::EatingTimeUpgrade),
         [](AllSaveDatas& s) { s.customerEatingSpeedData.eatingSpeedUpgradeDatas.level = 5; }, 5, true,
         [] { return &CustomerDataManager::Instance()->customerEatingTimeUpgradeMissions; }},
        {"customer earning", 4, MakeKind(&DiningUpgradeMission::upgradeType, DU::EarningUpgrade),
         [](AllSaveDatas& s) { s.customerEarningDatas.earningDatas.level = 2; }, 2, false,
         [] { return &CustomerDataManager::Instance()->customerEarningUpgradeMissions; }},
        {"seat unlock", 1, MakeKind(&DiningUpgradeMission::upgradeType, DU::SeatUnlock), [](AllSaveDatas&) {}, 0, false,
         [] { return &SeatsManager::Instance()->seatUnlockMissions; }},
        {"cleaner speed", 3, MakeKind(&CleanerUpgradeMissions::upgradeType, CU::CleaningSpeed),
         [](AllSaveDatas& s) { s.cleanerWorkerDatas.speedUpgradeDatas.level = 1; }, 1, false,
         [] { return &CleanerWorkersManager::Instance()->cleaningSpeedUpgradeMissions; }},
        {"cleaner downtime done", 2, MakeKind(&CleanerUpgradeMissions::upgradeType, CU::Downtime),
         [](AllSaveDatas& s) { s.cleanerWorkerDatas.downtimeUpgradeDatas.level = 4; }, 2, true,
         [] { return &CleanerWorkersManager::Instance()->downtimeUpgradeMissions; }},
        {"packing speed", 3, MakeKind(&PackagingWorkerUpgradeMission::upgradeType, PU::PackingSpeed),
         [](AllSaveDatas& s) { s.packingAreaDatas.speedUpgradeDatas.level = 1; }, 1, false,
         [] { return &PackingAreaDataManager::Instance()->packingSpeedUpgradeMissions; }},
        {"packing earnings", 2, MakeKind(&PackagingWorkerUpgradeMission::upgradeType, PU::Earnings),
         [](AllSaveDatas& s) { s.packingAreaDatas.earningDatas.level = 1; }, 1, false,
         [] { return &PackingAreaDataManager::Instance()->earningsUpgradeMissions; }},
        {"runner downtime", 2, MakeKind(&ProductionWorkerMissions::upgradeType, RU::Downtime),
         [](AllSaveDatas& s) { s.productionWorkersDatas.downtimeUpgradeDatas.level = 0; }, 0, false,
         [] { return &ProductionWorkersManager::Instance()->downTimeUpgradeMissions; }},
        {"runner capacity at its maximum", 3, MakeKind(&ProductionWorkerMissions::upgradeType, RU::Capacity),
         [](AllSaveDatas& s) { s.productionWorkersDatas.capacityUpgradeDatas.level = s.productionWorkersDatas.capacityUpgradeDatas.maxLevel; },
         3, true, [] { return &ProductionWorkersManager::Instance()->capacityUpgradeMissions; }},
        {"customers reached", 30, MakeKind(&CustomersMissions::missionType, CustomersMissions::MissionType::ReachCustomer),
         [](AllSaveDatas& s) { s.diningcustomersServed = 20; s.vipCustomersServed = 2; }, 22, false,
         [] { return &CustomerDataManager::Instance()->reachCustomersMissions; }},
        {"VIPs served", 2, MakeKind(&CustomersMissions::missionType, CustomersMissions::MissionType::ServeVIPCustomer),
         [](AllSaveDatas& s) { s.vipCustomersServed = 9; }, 0, false,
         [] { return &CustomerDataManager::Instance()->serveVIPCustomersMissions; }},
        {"burger speed", 4, MakeKind(&FoodProductionMachineUpgradeMissions::upgradeType, FU::ProductionSpeed),
         [](AllSaveDatas& s) { s.foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.level = 2; }, 2, false,
         [=] { return &burger()->speedUpgradeMissions; }},
        {"burger reliability", 1, MakeKind(&FoodProductionMachineUpgradeMissions::upgradeType, FU::MachineReliabilty),
         [](AllSaveDatas& s) { s.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.level = 0; }, 0, false,
         [=] { return &burger()->reliabilityUpgradeMissions; }},
        {"burger supplies", 20, MakeKind(&FoodProductionMachineUpgradeMissions::upgradeType, FU::PurchaseSupplies),
         [](AllSaveDatas&) {}, 0, false, [=] { return &burger()->purchaseSuppliesMissions; }},
        {"burgers produced", 3, MakeKind(&ProduceFoodMission::productionType, ProduceFoodMission::ProductionType::SingleMachine),
         [](AllSaveDatas&) {}, 0, false, [=] { return &burger()->produceFoodMissions; }},
        {"fries machine unlocked", 1, MakeKind(&UnlockMachinesMission::upgradeType, UnlockMachinesMission::UpgradeType::Unlock, FoodType::Fries),
         [](AllSaveDatas&) {}, 0, false,
         [] { return &FoodProductionManager::Instance()->Machine(FoodType::Fries)->productionMachinesUnlockMissions; }},
        {"burger machine unlocked", 1, MakeKind(&UnlockMachinesMission::upgradeType, UnlockMachinesMission::UpgradeType::Unlock),
         [](AllSaveDatas&) {}, 1, true, [=] { return &burger()->productionMachinesUnlockMissions; }},
        {"drive-thru arrival", 3, MakeKind(&DriveThruUpgradeMissions::upgradeType, DriveThruUpgradeMissions::UpgradeType::ArrivalRate),
         [](AllSaveDatas& s) { s.driveThruDatas.arrivalRateUpgradeDatas.level = 1; }, 1, false,
         [] { return &DriveThruManager::Instance()->arrivalRateUpgradeMissions; }},
    };
}

// The flow for each case is standing, kind, Give, then the checks on the row and the list. Cases
// that are done at the start stop there, because no list holds them to be pushed.
TEST(MissionKinds, EachReadsItsStandingCompletesAtOnceOrWaitsInItsOwnersListUntilPushedToTheTarget) {
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        KindWorld w;
        // Written before the mission is given, because the standing is read at that point and a
        // later change would go unnoticed until a push.
        c.standing(w.save->allSaveDatas);
        MissionKind& kind = c.make(w, c.target);
        w.Give();
        ASSERT_NE(w.Row(), nullptr);
        EXPECT_TRUE(kind.CheckMissionActive());
        EXPECT_FLOAT_EQ(w.Row()->missionDatas.currentValue, c.read);
        EXPECT_EQ(w.Row()->missionsCompleted, c.doneAtStart);
        // Being listed is the exact opposite of being done: a mission that completes at once must
        // not stay behind in the list and receive pushes.
        EXPECT_EQ(Listed(c.list(), kind), !c.doneAtStart);
        if (c.doneAtStart) continue;
        // The loop ends as soon as the row is completed. The limit of 200 turns a kind that never
        // gets there into a failed check instead of an endless loop; the furthest case has 20 to
        // go.
        for (int push = 0; push < 200 && !w.Row()->missionsCompleted; ++push) PushMissionProgress(*c.list());
        EXPECT_TRUE(w.Row()->missionsCompleted);
        EXPECT_FALSE(Listed(c.list(), kind)) << "a completed mission leaves its list";
        // The list is compared whole, so an id entered twice fails too.
        EXPECT_EQ(w.save->allSaveDatas.completedMissionsIndices, (std::vector<std::int32_t>{KindWorld::Id}));
    }
}

// Both ends are tried from a value of 8 with a target of 10: 8 - 20 gives 0 and not -12, and 8 + 4
// gives 10 and not 12.
TEST(MissionKinds, APushIsClampedToTheTargetAndZeroAndAClaimedRowTakesNoMore) {
    KindWorld w;
    auto& kind = w.Make<CustomersMissions>(10);
    kind.missionType = CustomersMissions::MissionType::ServeCustomer;
    w.Give();
    // Set straight on the row to get a starting point between the limits without going through the
    // push under test.
    w.Row()->missionDatas.currentValue = 8;
    kind.UpdateMissionProgress(-20);
    EXPECT_FLOAT_EQ(w.Row()->missionDatas.currentValue, 0);
    w.Row()->missionDatas.currentValue = 8;
    kind.UpdateMissionProgress(4);
    EXPECT_FLOAT_EQ(w.Row()->missionDatas.currentValue, 10);
    EXPECT_TRUE(w.Row()->missionsCompleted);
    // Claiming removes the row, so the reference passed in is not usable afterwards and Row() is
    // null.
    w.chain->ClaimReward1x(*w.Row());
    EXPECT_EQ(w.Row(), nullptr);
    // A push with no row left must do nothing: it may neither bring the row back nor enter the id
    // as completed a second time.
    kind.UpdateMissionProgress(1);
    EXPECT_EQ(w.Row(), nullptr);
    EXPECT_EQ(w.save->allSaveDatas.completedMissionsIndices.size(), 1u);
}

// A single mission sits in the lists of all the machines at once, and a push through one of them
// counts towards the same row.
TEST(MissionKinds, AllMachinesProduceMissionsCountEveryMachineAndLeaveEveryList) {
    KindWorld w;
    auto& kind = w.Make<ProduceFoodMission>(2);
    kind.productionType = ProduceFoodMission::ProductionType::AllMachines;
    w.Give();
    const auto& machines = FoodProductionManager::Instance()->allMachines;
    // Index 2 is used below. Having at least three machines also means machine 1 gets no push, so
    // its list shows whether the mission leaves lists it was not pushed through.
    ASSERT_GT(machines.size(), 2u);
    for (const auto& machine : machines) EXPECT_TRUE(Listed(&machine->produceFoodMissions, kind));
    // Two different machines push once each, and 1 + 1 reaches the target of 2. A count kept per
    // machine would stop at 1.
    PushMissionProgress(machines[0]->produceFoodMissions);
    PushMissionProgress(machines[2]->produceFoodMissions);
    EXPECT_TRUE(w.Row()->missionsCompleted);
    // Completion came through the last machine pushed, but the mission has to be gone from the
    // other lists too.
    for (const auto& machine : machines) EXPECT_FALSE(Listed(&machine->produceFoodMissions, kind));
}

// The target of 50 plays no part here: the mission is done when the saved number of packers fills
// the tables, because no more can be hired then.
TEST(MissionKinds, DiningPackerHiresCompleteOnceTheTablesAreFullWhateverTheCount) {
    std::int32_t full = 0;
    {
        KindWorld w;
        const auto* packing = PackingAreaDataManager::Instance();
        // Derived from the scene and not written as a number, so the test still holds when tables
        // are added or removed.
        full = static_cast<std::int32_t>(packing->diningPackingTables.size()) * PackingAreaDataManager::WorkersPerTable;
        ASSERT_GT(full, 0);
        auto& kind = w.Make<HireWorkersMission>(50);
        kind.upgradeType = HireWorkersMission::UpgradeType::DiningPackingWorker;
        // One short of full, the last standing at which the mission must stay open.
        w.save->allSaveDatas.packingAreaDatas.diningPackingWorkersHiredCount = full - 1;
        w.Give();
        EXPECT_FALSE(w.Row()->missionsCompleted);
        w.save->allSaveDatas.packingAreaDatas.diningPackingWorkersHiredCount = full;
        // The saved count is raised first, because the push checks it. The row then completes with
        // a value of 1 out of 50.
        PushMissionProgress(PackingAreaDataManager::Instance()->diningPackagingWorkerHireMissions);
        EXPECT_TRUE(w.Row()->missionsCompleted);
        EXPECT_FLOAT_EQ(w.Row()->missionDatas.currentValue, 1) << "the value stays where it is";
    }

    // The first world ends with its block, so Instance() now answers for this one. The full count
    // is carried over from there.
    KindWorld atStart;
    // No upgradeType is set here, so this half rests on the kind's default.
    auto& again = atStart.Make<HireWorkersMission>(50);
    atStart.save->allSaveDatas.packingAreaDatas.diningPackingWorkersHiredCount = full;
    atStart.Give();
    EXPECT_TRUE(atStart.Row()->missionsCompleted);
    EXPECT_FALSE(Listed(&PackingAreaDataManager::Instance()->diningPackagingWorkerHireMissions, again));
}

// Two separate rules: the kiosk mission copies the saved count instead of adding pushes, and a
// mission whose manager is absent is still given but does not advance.
TEST(MissionKinds, TheKioskMissionTakesTheSavedCountAndAKindWithoutItsOwnerStaysOpen) {
    {
        KindWorld w;
        auto& kiosk = w.Make<SelfOrderMachineMission>(3);
        w.save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount = 1;
        w.Give();
        EXPECT_FLOAT_EQ(w.Row()->missionDatas.currentValue, 1);
        w.save->allSaveDatas.orderMachineDatas.orderMachineUnlockCount = 3;
        // A push of 1 on a value of 1 would make 2 and leave the mission open. It completes
        // because the value is taken from the save, which says 3.
        PushMissionProgress(OrderAndPayMachineManager::Instance()->machinesUnlockMissions, 1);
        EXPECT_TRUE(w.Row()->missionsCompleted);
        EXPECT_FALSE(Listed(&OrderAndPayMachineManager::Instance()->machinesUnlockMissions, kiosk));
    }

    KindWorld orphan;
    // The restaurant has a repair manager now: this test's kind goes without it.
    if (MachineRepairManager* owner = MachineRepairManager::Instance()) orphan.world->Destroy(*owner);
    auto& repair = orphan.Make<MechanicMission>(2);
    repair.upgradeType = MechanicMission::UpgradeType::RepairMachine;
    // Starts capturing just before Give, so the count below covers that step and not the building
    // of the scene.
    Engine::Testing::LogCapture logs;
    orphan.Give();
    EXPECT_FALSE(orphan.Row()->missionsCompleted);
    // Exactly one line: the missing owner is reported, but not repeated.
    EXPECT_EQ(logs.CountContaining(Engine::LogType::Log, "nothing in this scene tracks it"), 1);
}

}  // namespace
}  // namespace Game::Testing
