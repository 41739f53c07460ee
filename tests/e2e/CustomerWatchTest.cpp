// The runner's watch over the customers of a long run: where each one is,
// who is lost, who stands still, who left.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "app/CustomerWatch.h"
#include "engine/testing/TestWorld.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/ParkingSlot.h"
#include "game/customers/Family.h"
#include "game/customers/Seat.h"
#include "game/kitchen/QueueArrowSlot.h"

namespace {

struct Stray {
    Game::Customer* customer = nullptr;
    Game::CustomerMover* mover = nullptr;
};

// A customer of no restaurant: its parts, none of the managers.
Stray MakeCustomer(Engine::World& world, bool withMover = true) {
    Engine::GameObject& object = world.CreateGameObject("Customer");
    Stray stray;
    stray.customer = &object.AddComponent<Game::Customer>();
    if (withMover) {
        stray.mover = &object.AddComponent<Game::CustomerMover>();
        stray.customer->customerMover = *stray.mover;
    }
    return stray;
}

std::string LongestWalkIn(const std::string& line) {
    std::smatch m;
    return std::regex_search(line, m, std::regex(R"(longest in one place: walk-in (\d+ s( \([a-z ]+\))?))")) ? m[1].str()
                                                                                                               : "";
}

// A queue place with the given role marks.
Game::QueueArrowSlot& MakeSlot(Engine::World& world, const std::function<void(Game::QueueArrowSlot&)>& mark) {
    Game::QueueArrowSlot& made = world.CreateGameObject("Slot").AddComponent<Game::QueueArrowSlot>();
    mark(made);
    return made;
}

Game::Seat& MakeSeat(Engine::World& world) { return world.CreateGameObject("Seat").AddComponent<Game::Seat>(); }

Game::ParkingSlot& MakeParkingSlot(Engine::World& world) {
    return world.CreateGameObject("ParkingSlot").AddComponent<Game::ParkingSlot>();
}

TEST(CustomerWatch, NamesEachPlaceTheGameHoldsACustomerByAndCountsTheRestUnknown) {
    using World = Engine::World;
    struct Case {
        const char* place;
        std::function<void(World&, Stray&)> put;
    } cases[] = {
        {"leaving", [](World&, Stray& s) { s.mover->canCheckIfReachedOut = true; }},
        {"to seat", [](World&, Stray& s) { s.mover->canCheckIfReachedSeat = true; }},
        {"seated", [](World& w, Stray& s) { s.customer->seat = MakeSeat(w); }},
        {"eating", [](World& w, Stray& s) { s.customer->seat = MakeSeat(w); s.customer->eating = true; }},
        // Out of its family's car, not yet sent to the queue.
        {"with its family", [](World& w, Stray& s) { s.customer->myFamily = w.CreateGameObject("Family").AddComponent<Game::Family>(); }},
        // On its way out from a seat: the way out wins.
        {"leaving", [](World& w, Stray& s) { s.customer->seat = MakeSeat(w); s.mover->canCheckIfReachedOut = true; }},
        {"drink machine", [](World& w, Stray& s) { s.mover->currentQueuArrowSlot = MakeSlot(w, [](auto& q) { q.drinkMachineSlot = true; }); }},
        {"kiosk", [](World& w, Stray& s) { s.mover->currentQueuArrowSlot = MakeSlot(w, [](auto& q) { q.finalOrderMachineSlot = true; }); }},
        {"waiting area", [](World& w, Stray& s) { s.mover->currentQueuArrowSlot = MakeSlot(w, [](auto& q) { q.finalSeatSlot = true; }); }},
        {"queue", [](World& w, Stray& s) { s.mover->currentQueuArrowSlot = MakeSlot(w, [](auto&) {}); }},
        // Held by nothing: no place, no seat, not on its way anywhere.
        {"unknown", [](World&, Stray&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Engine::Testing::TestWorld world;
        Stray stray = MakeCustomer(world);
        c.put(world, stray);
        App::CustomerWatch watch;
        watch.Sample(world);
        EXPECT_NE(watch.Line().find(std::string("walk-in 1 (") + c.place + " 1)"), std::string::npos) << watch.Line();
        // A moment in no known place is a customer's first frames; five seconds is lost.
        EXPECT_NE(watch.Line().find("; lost 0;"), std::string::npos) << watch.Line();
        world.Advance(5.0f, 1.0f);
        watch.Sample(world);
        const bool lost = std::string(c.place) == "unknown";
        EXPECT_NE(watch.Line().find(std::string("; lost ") + (lost ? "1" : "0") + ";"), std::string::npos) << watch.Line();
    }
    // A customer without its walking half is lost too.
    Engine::Testing::TestWorld world;
    App::CustomerWatch watch;
    MakeCustomer(world, false);
    watch.Sample(world);
    world.Advance(5.0f, 1.0f);
    watch.Sample(world);
    EXPECT_NE(watch.Line().find("; lost 1;"), std::string::npos) << watch.Line();
}

// A family's car on its way into its slot or out of the car park is in a
// place the game knows, however long the drive.
TEST(CustomerWatch, NamesTheDrivesOfAParkedCar) {
    struct Case {
        const char* place;
        std::function<void(Engine::World&, Game::CustomerCar&)> put;
    } cases[] = {
        {"to its slot", [](Engine::World& w, Game::CustomerCar& car) { car.myParkingSlot = MakeParkingSlot(w); }},
        {"parked", [](Engine::World& w, Game::CustomerCar& car) {
             car.myParkingSlot = MakeParkingSlot(w);
             car.carReachedToParkingSlot = true;
         }},
        {"leaving", [](Engine::World& w, Game::CustomerCar& car) {
             car.myParkingSlot = MakeParkingSlot(w);
             car.carReachedToParkingSlot = true;
             car.GetOutFromParkingSlot();
         }},
        {"unknown", [](Engine::World&, Game::CustomerCar&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Engine::Testing::TestWorld world;
        Game::CustomerCar& car = world.CreateGameObject("Car").AddComponent<Game::CustomerCar>();
        world.StepFrame();
        c.put(world, car);
        App::CustomerWatch watch;
        watch.Sample(world);
        world.Advance(6.0f, 1.0f);
        watch.Sample(world);
        EXPECT_NE(watch.Line().find(std::string("parked car 1 (") + c.place + " 1)"), std::string::npos) << watch.Line();
        const bool lost = std::string(c.place) == "unknown";
        EXPECT_NE(watch.Line().find(std::string("; lost ") + (lost ? "1" : "0") + ";"), std::string::npos) << watch.Line();
    }
}

TEST(CustomerWatch, TimesTheLongestStandInOnePlaceAndCountsThoseWhoLeft) {
    Engine::Testing::TestWorld world;
    App::CustomerWatch watch;
    Stray still = MakeCustomer(world);
    still.customer->seat = MakeSeat(world);
    Stray walker = MakeCustomer(world);
    walker.mover->canCheckIfReachedOut = true;
    // Eleven minutes, looked at once a second: one sits, the other walks a metre a second.
    for (int second = 0; second <= 660; ++second) {
        walker.customer->transform().SetPosition({static_cast<float>(second), 0.0f, 0.0f});
        // Within the same-place distance: a fidget is not a move.
        still.customer->transform().SetPosition({0.0f, 0.0f, second % 2 == 0 ? 0.0f : 0.2f});
        watch.Sample(world);
        world.Advance(1.0f, 1.0f);
    }
    EXPECT_EQ(LongestWalkIn(watch.Line()), "660 s (seated)") << watch.Line();
    EXPECT_NE(watch.Line().find("seen 2, left 0"), std::string::npos) << watch.Line();

    world.Destroy(still.customer->gameObject());
    world.StepFrame();
    watch.Sample(world);
    EXPECT_NE(watch.Line().find("walk-in 1 (leaving 1)"), std::string::npos) << watch.Line();
    EXPECT_NE(watch.Line().find("seen 2, left 1"), std::string::npos) << watch.Line();
    // The longest stand of the run stays told after the customer has gone.
    EXPECT_EQ(LongestWalkIn(watch.Line()), "660 s (seated)");
}

}  // namespace
