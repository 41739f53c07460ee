/*
 * Samples where the customers are and sums it up in one line. BeforeTurn decides when a sample is
 * due; Sample finds the three kinds of customer, names each one's place from the game's own fields
 * and passes it to See, which keeps a record per object. Records that See did not touch in a
 * sample are dropped and counted as left, so seen always equals left plus those still followed.
 * Line only formats what the last sample and the running totals hold.
 */
#include "app/CustomerWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerCar.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/CustomerQueueManager.h"
#include "game/customers/drivethru/CarMover.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/kitchen/QueueArrowSlot.h"

namespace App {
namespace {

constexpr const char* CustomerWatchKindNames[] = {"walk-in", "drive-thru car", "parked car"};

bool CustomerWatchHolds(const std::vector<Engine::Ref<Game::QueueArrowSlot>>& slots, const Game::QueueArrowSlot* slot) {
    return std::any_of(slots.begin(), slots.end(), [slot](const auto& held) { return held.Get() == slot; });
}

// Where the game holds a walk-in customer, from the mover's own marks.
const char* WalkInPlace(const Game::Customer& customer) {
    const Game::CustomerMover* mover = customer.customerMover.Get();
    if (mover == nullptr) return CustomerWatch::Unknown;
    // The first mark that matches wins, so a customer on its way out is "leaving" even while its
    // seat is still set.
    if (mover->canCheckIfReachedOut) return "leaving";
    if (mover->canCheckIfReachedSeat) return "to seat";
    if (customer.seat) return customer.eating ? "eating" : "seated";
    if (customer.myFamily) return "with its family";
    const Game::CustomerQueueManager* queues = Game::CustomerQueueManager::Instance();
    if (const Game::QueueArrowSlot* slot = mover->currentQueuArrowSlot.Get()) {
        if (slot->drinkMachineSlot) return "drink machine";
        if (slot->orderMachineSlot || slot->finalOrderMachineSlot) return "kiosk";
        // A slot counts as the waiting area by its own link or by being in the manager's list;
        // without a manager only the link can tell.
        if (slot->finalSeatSlot || (queues != nullptr && CustomerWatchHolds(queues->seatQueueArrowSlots, slot)))
            return "waiting area";
        if (queues != nullptr && CustomerWatchHolds(queues->outsideQueueArrowSlots, slot)) return "outside queue";
        return "queue";
    }
    if (queues != nullptr && queues->IsPendingWaitingCustomer(*mover)) return "waiting for a place";
    return CustomerWatch::Unknown;
}

// Tests run from the most to the least specific: a served car is "served" even while it is still
// the window's current car, and "driving" is left for a car with neither window nor lane slot.
const char* DriveThruPlace(const Game::CarMover& car) {
    if (car.customerFullyServed) return "served";
    if (const Game::DriveThruManager* window = Game::DriveThruManager::Instance();
        window != nullptr && window->currentCarInDriveThru.Get() == &car) {
        if (window->currentWaitingOrderCopy) return "at the window, order not yet accepted";
        if (window->acceptedOrder) return "at the window, order being made";
        return "at the window";
    }
    if (car.carQueueSlot) return "in lane";
    if (car.canMove) return "driving";
    return CustomerWatch::Unknown;
}

// Leaving is asked first because a car may still hold its parking slot then; the slot in turn
// outranks the waiting queue.
const char* ParkedCarPlace(const Game::CustomerCar& car) {
    if (car.Leaving()) return "leaving";
    if (car.myParkingSlot) return car.carReachedToParkingSlot ? "parked" : "to its slot";
    if (car.carWaitingQueueSlot) return "waiting for a slot";
    if (car.isCarMoving) return "driving";
    return CustomerWatch::Unknown;
}

}  // namespace

void CustomerWatch::Begin(Engine::World& world, AutoPlayer& autoplay) {
    // Due at once, so the first turn after this takes a sample.
    next_ = world.time().unscaledTime();
    autoplay.AddWatcher(*this);
}

void CustomerWatch::BeforeTurn(Engine::World& world) {
    // The tolerance covers rounding in summed frame times: ten frames of 0.1 add up to just under
    // 1.0 and would otherwise miss the sample by a frame.
    if (world.time().unscaledTime() + 1e-9 < next_) return;
    // Stepping from the due time, not from now, keeps the samples from drifting. After a jump of
    // several seconds each turn takes one sample until next_ has caught up.
    next_ += SampleSeconds;
    Sample(world);
}

void CustomerWatch::See(Engine::Object& object, Kind kind, Engine::Vector3 position, const char* place, double now) {
    auto [it, added] = followed_.try_emplace(&object);
    Followed& followed = it->second;
    if (added || followed.object.Get() != &object) {
        if (!added) ++left_;  // the one followed here is gone and a new one took its memory
        followed = {Engine::Ref<Engine::Object>(object), kind, position, now, -1, true};
        ++seen_;
    }
    followed.here = true;
    // The anchor stays while the customer moves within the distance, so slow steps add up: at 0.2
    // a sample in one direction, the third is 0.6 away and restarts the clock.
    if (Engine::Vector3::Distance(position, followed.anchor) > SamePlaceDistance) {
        followed.anchor = position;
        followed.anchorTime = now;
    }
    ++present_[kind];
    ++places_[kind][place];
    // This compares pointers, not text, so the place functions must return Unknown itself and not
    // a literal of their own.
    if (place != Unknown) followed.unknownSince = -1;
    else if (followed.unknownSince < 0) followed.unknownSince = now;
    // Unknown since second 10 counts as lost from the sample at 15. The count starts over with
    // each sample, so a customer that is placed again is no longer lost.
    if (followed.unknownSince >= 0 && now - followed.unknownSince >= LostSeconds) ++lost_;
    const double still = now - followed.anchorTime;
    if (still > longest_[kind].seconds) longest_[kind] = {still, place};
}

void CustomerWatch::Sample(Engine::World& world) {
    const double now = world.time().unscaledTime();
    // Places, presence and lost describe this sample alone; seen, left and longest run on over the
    // whole run.
    for (auto& places : places_) places.clear();
    std::fill(std::begin(present_), std::end(present_), 0);
    lost_ = 0;
    for (auto& [object, followed] : followed_) followed.here = false;
    for (Game::Customer* customer : world.FindObjectsOfType<Game::Customer>())
        See(*customer, WalkIn, customer->transform().position(), WalkInPlace(*customer), now);
    for (Game::CarMover* car : world.FindObjectsOfType<Game::CarMover>())
        See(*car, DriveThruCar, car->transform().position(), DriveThruPlace(*car), now);
    for (Game::CustomerCar* car : world.FindObjectsOfType<Game::CustomerCar>())
        See(*car, ParkedCar, car->transform().position(), ParkedCarPlace(*car), now);
    // Gone from play (destroyed, or put away): it left.
    std::erase_if(followed_, [this](const auto& entry) {
        if (entry.second.here) return false;
        ++left_;
        return true;
    });
}

std::string CustomerWatch::Line() const {
    std::string line = "customer places:";
    for (int kind = 0; kind < KindCount; ++kind) {
        line += std::string(kind == 0 ? " " : ", ") + CustomerWatchKindNames[kind] + " " + std::to_string(present_[kind]);
        std::string inner;
        for (const auto& [place, count] : places_[kind]) {
            inner += (inner.empty() ? "" : ", ") + place + " " + std::to_string(count);
        }
        if (!inner.empty()) line += " (" + inner + ")";
    }
    line += "; lost " + std::to_string(lost_) + "; seen " + std::to_string(seen_) + ", left " +
            std::to_string(left_) + "; longest in one place:";
    for (int kind = 0; kind < KindCount; ++kind) {
        char seconds[32];
        // Rounded down first, since the format alone would show 212.7 as 213.
        std::snprintf(seconds, sizeof seconds, "%.0f", std::floor(longest_[kind].seconds));
        line += std::string(kind == 0 ? " " : ", ") + CustomerWatchKindNames[kind] + " " + seconds + " s";
        if (!longest_[kind].place.empty()) line += " (" + longest_[kind].place + ")";
    }
    return line;
}

}  // namespace App
