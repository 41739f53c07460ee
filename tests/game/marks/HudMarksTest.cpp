/*
 * Builds a small scene of rows with scripted answers and checks which marks
 * ExclamationAndUpgradeMarkManger switches on. A pass asks the active rows whether they can buy,
 * then sets their own marks, the tab marks and the HUD marks. Passes start half a second in, rerun
 * on balance events, and are gated by the tutorial state. The shop icon is separate: it depends on
 * two claim times and a repeating timer, so its fixture also controls the clock.
 */
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/text/DateTimeFormat.h"
#include "game/core/EconomyManager.h"
#include "game/core/IExclamationOrUpgradeMark.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"
#include "game/ftue/FTUEManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// A row that answers what the test tells it.
class ScriptedMarkRow : public Engine::Component, public IExclamationOrUpgradeMark {
public:
    bool answer = false;
    // Counts the questions, so a test can prove that an inactive row was never consulted.
    int asked = 0;
    bool CheckIfNeedToShowMark() override {
        ++asked;
        return answer;
    }
};

// Rows in a tabbed list of two tabs (3 and 2 rows) and an untabbed list of
// 3 rows. Every row has its own mark; a tab's mark sits in all its rows'
// lists; the first row of each list carries the list's HUD button mark first.
class HudMarksTest : public ::testing::Test {
protected:
    // Borrowed pointers: the world owns the objects, so a Row is valid only while its world lives.
    struct Row {
        ScriptedMarkRow* answer = nullptr;
        Engine::GameObject* own = nullptr;
    };

    HudMarksTest() {
        world->Build([&] {
            save = &world->CreateGameObject("Save").AddComponent<SaveDatasManager>(*prefs, AllSaveDatas{});
            wallet = &world->CreateGameObject("Economy").AddComponent<EconomyManager>();
            manager = &world->CreateGameObject("Marks").AddComponent<ExclamationAndUpgradeMarkManger>();
            tabbedHud = &world->CreateGameObject("TabbedHudMark");
            listHud = &world->CreateGameObject("ListHudMark");
            const std::array<std::size_t, 2> tabSizes = {3, 2};
            for (std::size_t t = 0; t < tabSizes.size(); ++t) {
                Engine::GameObject& tab = world->CreateGameObject("Tab" + std::to_string(t));
                tabMarks.push_back(&world->CreateGameObject("TabMark", &tab.transform()));
                auto& container = tab.AddComponent<ExclamationOrUpgradeMarkForTabContainer>();
                for (std::size_t r = 0; r < tabSizes[t]; ++r) {
                    // Every row of a tab gets the same mark object, so the manager must settle one
                    // state for it from several rows.
                    std::vector<Engine::GameObject*> shared{tabMarks.back()};
                    if (t == 0 && r == 0) shared.insert(shared.begin(), tabbedHud);
                    // MakeRow also appends to tabbed, which makes that list flat: indices 0 to 2
                    // are tab 0 and 3 to 4 are tab 1.
                    container.exclamationOrUpgradeMarkHandlers.emplace_back(MakeRow(tabbed, shared));
                }
                manager->productionMarkTabs.emplace_back(container);
            }
            for (std::size_t r = 0; r < 3; ++r) {
                std::vector<Engine::GameObject*> shared;
                if (r == 0) shared.push_back(listHud);
                manager->diningMarks.emplace_back(MakeRow(untabbed, shared));
            }
        });
        // Built hidden, as the scene builds them.
        for (Engine::GameObject* mark : {tabbedHud, listHud, tabMarks[0], tabMarks[1]}) mark->SetActive(false);
        for (auto* rows : {&tabbed, &untabbed})
            for (Row& row : *rows) row.own->SetActive(false);
        // Tutorials count as finished before the first frame, so tests that are not about them see
        // marks without further setup.
        world->prefs().SetInt(FTUEManager::AllFTUEDone, 1);
        world->StepFrame();
    }

    // Nothing passes the scripted row to the handler; both simply sit on the same object. The
    // row's own mark goes last in the list, behind the shared ones.
    ExclamationOrUpgradeMarkHandler& MakeRow(std::vector<Row>& rows, const std::vector<Engine::GameObject*>& shared) {
        Engine::GameObject& object = world->CreateGameObject("Row");
        Row row;
        row.answer = &object.AddComponent<ScriptedMarkRow>();
        row.own = &world->CreateGameObject("OwnMark", &object.transform());
        auto& handler = object.AddComponent<ExclamationOrUpgradeMarkHandler>();
        for (Engine::GameObject* mark : shared) handler.marks.emplace_back(*mark);
        handler.marks.emplace_back(*row.own);
        rows.push_back(row);
        return handler;
    }

    static std::vector<bool> Own(const std::vector<Row>& rows) {
        std::vector<bool> shown;
        // Reads the mark's own flag, not its visibility in the hierarchy. The mark is a child of
        // its row, so an inactive row would otherwise hide the state under test.
        for (const Row& row : rows) shown.push_back(row.own->activeSelf());
        return shown;
    }

    bool AnyMarkShown() const {
        for (const auto* rows : {&tabbed, &untabbed})
            for (const Row& row : *rows)
                if (row.own->activeSelf()) return true;
        return tabbedHud->activeSelf() || listHud->activeSelf() || tabMarks[0]->activeSelf() || tabMarks[1]->activeSelf();
    }

    void AnswerAll(bool answer) {
        for (auto* rows : {&tabbed, &untabbed})
            for (Row& row : *rows) row.answer->answer = answer;
    }

    // Declared before the world so that it is destroyed after it; the save manager inside the
    // world is built on these prefs.
    std::unique_ptr<Engine::Prefs> prefs = Engine::Prefs::InMemory();
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    SaveDatasManager* save = nullptr;
    EconomyManager* wallet = nullptr;
    ExclamationAndUpgradeMarkManger* manager = nullptr;
    Engine::GameObject* tabbedHud = nullptr;
    Engine::GameObject* listHud = nullptr;
    std::vector<Engine::GameObject*> tabMarks;
    std::vector<Row> tabbed;  // tab 0's three rows, then tab 1's two
    std::vector<Row> untabbed;
};

// A yes carries on to the later rows of the same tab or list but does not cross tabs. In the first
// case row 1 says yes, so own marks 1 and 2 light while tab 1 stays dark. The HUD mark covers the
// whole list: in the last case it lights for row 4, although only row 0 carries it.
TEST_F(HudMarksTest, EachMarkShowsWhetherItsRowOrAnActiveRowBeforeItCanBuy) {
    struct MarksCase {
        const char* name;
        std::vector<bool> answers;  // the five tabbed rows, then the three untabbed
        std::vector<bool> active;
        std::vector<bool> own;
        bool tab0, tab1, tabbedHud, listHud;
    };
    const bool F = false, T = true;
    const MarksCase cases[] = {
        {"a middle row lights itself and the rows after it",
         {F, T, F, F, F, F, T, F}, {T, T, T, T, T, T, T, T}, {F, T, T, F, F, F, T, T}, T, F, T, T},
        {"nothing to buy", {F, F, F, F, F, F, F, F}, {T, T, T, T, T, T, T, T}, {F, F, F, F, F, F, F, F}, F, F, F, F},
        {"an inactive row is not counted", {F, T, F, F, F, F, T, F}, {T, F, T, T, T, T, F, T},
         {F, F, F, F, F, F, F, F}, F, F, F, F},
        {"an inactive row's marks follow the rows before it", {T, T, F, F, F, T, F, F}, {T, F, T, T, T, T, F, T},
         {T, T, T, F, F, T, T, T}, T, F, T, T},
        {"the second tab alone", {F, F, F, F, T, F, F, F}, {T, T, T, T, T, T, T, T}, {F, F, F, F, T, F, F, F}, F, T,
         T, F},
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < 8; ++i) {
            // The case columns are flat: 0 to 4 are the tabbed rows, 5 to 7 become untabbed 0 to
            // 2.
            Row& row = i < 5 ? tabbed[i] : untabbed[i - 5];
            row.answer->answer = c.answers[i];
            row.answer->gameObject().SetActive(c.active[i]);
        }
        // Called directly, so the result does not depend on the starting delay or on a balance
        // event.
        manager->HandleMarks();
        std::vector<bool> own = Own(tabbed);
        for (bool shown : Own(untabbed)) own.push_back(shown);
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(tabMarks[0]->activeSelf(), c.tab0);
        EXPECT_EQ(tabMarks[1]->activeSelf(), c.tab1);
        EXPECT_EQ(tabbedHud->activeSelf(), c.tabbedHud);
        EXPECT_EQ(listHud->activeSelf(), c.listHud);
        for (std::size_t i = 0; i < 8; ++i) {
            Row& row = i < 5 ? tabbed[i] : untabbed[i - 5];
            if (!c.active[i]) {
                EXPECT_EQ(row.answer->asked, 0) << "inactive row " << i << " was asked";
            }
            // The same rows serve all cases, so the count must start from zero for the next one.
            row.answer->asked = 0;
        }
    }
}

TEST_F(HudMarksTest, StartsHalfASecondInAndFollowsEveryBalanceChangeAtOnce) {
    AnswerAll(true);
    // Still before the half second, although every row already says yes. The next 0.2 s takes the
    // total to 0.6 s.
    world->Advance(0.4f);
    EXPECT_FALSE(AnyMarkShown());
    world->Advance(0.2f);
    EXPECT_TRUE(tabbedHud->activeSelf());

    AnswerAll(false);
    // The events are raised without changing a balance, which tests the subscription to each one
    // on its own.
    const struct {
        const char* balance;
        void (*change)(EconomyManager&);
    } changes[] = {
        {"cash", [](EconomyManager& w) { w.OnCashCountChanged.Invoke(); }},
        {"gems", [](EconomyManager& w) { w.OnGemsChanged.Invoke(); }},
        {"chef's hats", [](EconomyManager& w) { w.OnChefsHatChanged.Invoke(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.balance);
        AnswerAll(true);
        // No frame is stepped between the event and the check, so the marks must be updated inside
        // the call. Both directions are tried, as a listener that only switched marks on would
        // pass half of this.
        c.change(*wallet);
        EXPECT_TRUE(tabbedHud->activeSelf() && listHud->activeSelf());
        AnswerAll(false);
        c.change(*wallet);
        EXPECT_FALSE(AnyMarkShown());
    }

    // Gone with its object: a later balance change reaches nothing.
    world->Destroy(manager->gameObject());
    // Lets the destruction finish, so that the instance is cleared and the listener removed before
    // they are checked.
    world->StepFrame();
    EXPECT_EQ(ExclamationAndUpgradeMarkManger::Instnace(), nullptr);
    EXPECT_EQ(wallet->OnCashCountChanged.Count(), 0u);
    AnswerAll(true);
    wallet->OnCashCountChanged.Invoke();
    EXPECT_FALSE(AnyMarkShown());
}

TEST_F(HudMarksTest, NothingShowsBeforeTheTutorialsEndAndTheSwitchStaysOffUntilATutorialEnds) {
    // Withdraws the flag set by the fixture before the half-second start has come round.
    world->prefs().SetInt(FTUEManager::AllFTUEDone, 0);
    AnswerAll(true);
    world->Advance(0.6f);
    wallet->IncreaseCash(1000);
    EXPECT_FALSE(AnyMarkShown());
    EXPECT_FALSE(manager->canShowMark);

    world->prefs().SetInt(FTUEManager::AllFTUEDone, 1);
    // The stored flag alone does not open the gate: canShowMark stays off, so even a balance
    // change shows nothing.
    wallet->IncreaseCash(1000);
    EXPECT_FALSE(AnyMarkShown());

    manager->EnableOrDisableMarksFTUE(true);  // no frame, no balance change
    EXPECT_TRUE(manager->canShowMark);
    EXPECT_EQ(Own(tabbed), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_TRUE(tabbedHud->activeSelf() && listHud->activeSelf());

    // Switching off also hides marks that are already showing, without waiting for another pass.
    manager->EnableOrDisableMarksFTUE(false);
    EXPECT_FALSE(AnyMarkShown());
    EXPECT_FALSE(manager->canShowMark);
}

TEST_F(HudMarksTest, HandlerWithoutAContractAnswersFalse) {
    Engine::GameObject& bare = world->CreateGameObject("BareRow");
    auto& handler = bare.AddComponent<ExclamationOrUpgradeMarkHandler>();
    world->StepFrame();
    // The object has no component to ask, so the handler must answer no instead of failing.
    EXPECT_FALSE(handler.CheckToShowMark());
}

// The shop's icon: the free tiles' claim times against the clock, checked
// every 1.5 s of game time.
class ShopMarkTest : public HudMarksTest {
protected:
    ShopMarkTest() {
        // The clock stands still while frames advance. Otherwise a claim 1199 s old would pass the
        // 1200 s limit during the wait for a check.
        world->fakeClock().SetFollowsFrames(false);
        icon = &world->CreateGameObject("StoreIcon");
        icon->SetActive(false);
        manager->storeExclamationIcon = *icon;
    }
    // Writes a claim time the given number of seconds in the past, in the text form the save
    // holds.
    std::string Ago(double seconds) const {
        return Engine::TextFormat::FormatRoundTrip(world->fakeClock().Now().AddSeconds(-seconds));
    }
    FreeIAPPacksDatas& Tiles() const { return save->allSaveDatas.freeIAPPacksDatas; }

    Engine::GameObject* icon = nullptr;
};

TEST_F(ShopMarkTest, ShowsWhileEitherFreeTileCanBeClaimed) {
    // The limit is 1200 s inclusive: 1200 is ready and 1199 is not. A time that is empty or cannot
    // be read counts as ready, so a damaged save does not lock a tile.
    const struct {
        const char* name;
        std::string cash, gems;
        bool shown;
    } cases[] = {
        {"gems tile ready", Ago(1199), Ago(1201), true},
        {"cash tile ready", Ago(1200), Ago(10), true},
        {"neither ready", Ago(1199), Ago(1199), false},
        {"an empty claim time", "", Ago(1199), true},
        {"an unreadable claim time", Ago(1199), "yesterday", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the opposite state, so a check that never ran cannot pass.
        icon->SetActive(!c.shown);
        Tiles().freeCashClaimedTime = c.cash;
        Tiles().freeGemsClaimedTime = c.gems;
        // Just over one interval, 1.55 s, which guarantees a check whatever the timer still held
        // from the previous case.
        world->Advance(ExclamationAndUpgradeMarkManger::StoreCheckEvery + 0.05f);
        EXPECT_EQ(icon->activeSelf(), c.shown);
    }
}

TEST_F(ShopMarkTest, ChecksEveryOneAndAHalfSecondsOfScaledTime) {
    Tiles().freeCashClaimedTime = Ago(10);
    Tiles().freeGemsClaimedTime = Ago(5000);
    // The timer counts down, so this rearms a full 1.5 s: nothing at 1.4 s, a check by 1.55 s.
    manager->storeCheckElapsedTime = ExclamationAndUpgradeMarkManger::StoreCheckEvery;
    world->Advance(1.4f);
    EXPECT_FALSE(icon->activeSelf());
    world->Advance(0.15f);
    EXPECT_TRUE(icon->activeSelf());

    // At double speed the next check comes after 0.75 s of play.
    Tiles().freeGemsClaimedTime = Ago(10);
    manager->storeCheckElapsedTime = ExclamationAndUpgradeMarkManger::StoreCheckEvery;
    // The advance is in unscaled seconds: 0.7 s gives 1.4 s of game time, too little, and 0.8 s
    // gives 1.6 s, enough for the check that hides the icon.
    world->time().SetTimeScale(2.0f);
    world->Advance(0.7f);
    EXPECT_TRUE(icon->activeSelf());
    world->Advance(0.1f);
    EXPECT_FALSE(icon->activeSelf());
}

}  // namespace
}  // namespace Game
