/*
 * Tests how customers are handed places in the kiosk, outside and waiting queues. A small
 * hand-made scene supplies the places, and bare movers are put on them directly, so each test
 * starts from an exact arrangement. The tests then ask one customer for a place, trigger a
 * rearrangement, or let the manager's timer do it, and compare where everyone ended up. A place
 * and its customer refer to each other, and much of the checking is that the two sides still
 * agree.
 */
#include "game/customers/CustomerQueueManager.h"

#include "engine/nav/NavAgent.h"
#include "engine/testing/TestWorld.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/OrderAndPayMachine.h"
#include "game/kitchen/QueueArrowSlot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// Two kiosks of three places, four outside places and ten waiting places;
// the customers are bare movers placed by hand.
struct QueueScene {
    // Place 0 is the front of each kiosk queue and of the outside queue and carries the final flag
    // there, while each waiting place is final. The closing frame lets the components start before
    // a test arranges customers.
    QueueScene() {
        world->Build([&] {
            queues = &world->CreateGameObject("Queues").AddComponent<CustomerQueueManager>();
            for (int k = 0; k < 2; ++k) {
                Engine::GameObject& object = world->CreateGameObject("Kiosk" + std::to_string(k));
                kiosks.push_back(&object.AddComponent<OrderAndPayMachine>());
                for (int i = 0; i < 3; ++i) {
                    QueueArrowSlot& slot = Slot("K" + std::to_string(k) + "_" + std::to_string(i), {10.0f * k, 0, 2.0f + i});
                    slot.orderMachineSlot = true;
                    slot.finalOrderMachineSlot = i == 0;
                    kiosks.back()->queueArrowSlots.emplace_back(slot);
                }
                queues->orderAndPayMachines.emplace_back(*kiosks.back());
            }
            for (int i = 0; i < 4; ++i) {
                QueueArrowSlot& slot = Slot("Out" + std::to_string(i), {5, 0, 10.0f + i});
                slot.finalOutsideSlot = i == 0;
                queues->outsideQueueArrowSlots.emplace_back(slot);
            }
            for (int i = 0; i < 10; ++i) {
                QueueArrowSlot& slot = Slot("Wait" + std::to_string(i), {-5, 0, static_cast<float>(i)});
                slot.finalSeatSlot = true;
                queues->seatQueueArrowSlots.emplace_back(slot);
            }
            queues->ftueVipQueueSlot = Slot("Vip", {-8, 0, 0});
        });
        world->StepFrame();
    }

    QueueArrowSlot& Slot(const std::string& name, Engine::Vector3 at) {
        Engine::GameObject& object = world->CreateGameObject(name);
        object.transform().SetPosition(at);
        return object.AddComponent<QueueArrowSlot>();
    }
    // Positions are not checked: kiosks run from 0 to 1 and their places from 0 to 2.
    QueueArrowSlot& Kiosk(int k, int i) { return *kiosks[static_cast<std::size_t>(k)]->queueArrowSlots[static_cast<std::size_t>(i)]; }
    QueueArrowSlot& Outside(int i) { return *queues->outsideQueueArrowSlots[static_cast<std::size_t>(i)]; }
    QueueArrowSlot& Waiting(int i) { return *queues->seatQueueArrowSlots[static_cast<std::size_t>(i)]; }

    // A customer standing on `slot` (or nowhere).
    CustomerMover& Standing(QueueArrowSlot* slot) {
        // The customer is moved to its place before the agent is added, and a frame runs before
        // the two are linked. Both sides are then set by hand, so no queue rule is involved in the
        // arrangement. That frame also advances the queue manager's own timer. Whoever held the
        // place before is overwritten, so callers pass a free one.
        CustomerMover* mover = nullptr;
        world->Build([&] {
            Engine::GameObject& object = world->CreateGameObject("Customer" + std::to_string(++made));
            if (slot != nullptr) object.transform().SetPosition(slot->transform().position());
            object.AddComponent<Engine::NavAgent>();
            mover = &object.AddComponent<CustomerMover>();
            mover->customerQueueManager = queues;
        });
        world->StepFrame();
        if (slot != nullptr) {
            mover->currentQueuArrowSlot = *slot;
            slot->customerInThisSlot = *mover;
        }
        return *mover;
    }

    // Every place names a customer that holds it.
    void ExpectPlacesConsistent() {
        // Collects the kiosk, outside and waiting places into one list. Free places are passed
        // over, and the tutorial place is not part of the list.
        std::vector<QueueArrowSlot*> all;
        for (auto* kiosk : kiosks) for (auto& slot : kiosk->queueArrowSlots) all.push_back(slot.Get());
        for (auto& slot : queues->outsideQueueArrowSlots) all.push_back(slot.Get());
        for (auto& slot : queues->seatQueueArrowSlots) all.push_back(slot.Get());
        for (QueueArrowSlot* slot : all) {
            if (CustomerMover* mover = slot->customerInThisSlot.Get()) {
                EXPECT_EQ(mover->currentQueuArrowSlot.Get(), slot) << slot->name() << " names " << mover->name();
            }
        }
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    CustomerQueueManager* queues = nullptr;
    std::vector<OrderAndPayMachine*> kiosks;
    int made = 0;
};

// Deriving from the scene gives each test its own queues. The table test below builds a scene per
// case instead, because a single fixture would carry customers from one case to the next.
class CustomerQueuesTest : public ::testing::Test, public QueueScene {};

TEST(CustomerQueuesTableTest, PlacesOfferedAndTaken) {
    // `arrange` runs first, then the customer is put on `from`, with null meaning a newcomer who
    // stands nowhere yet. The places are functions because the scene they point into is created
    // only inside the loop.
    struct Case {
        const char* what;
        std::function<void(QueueScene&)> arrange;
        std::function<QueueArrowSlot*(QueueScene&)> from;
        std::function<QueueArrowSlot*(QueueScene&)> expected;  // null: stays
    };
    const std::vector<Case> cases = {
        {"kiosk 0 wins a tie at place 0", [](auto&) {}, [](auto& t) { return &t.Outside(0); }, [](auto& t) { return &t.Kiosk(0, 0); }},
        {"kiosk 1 at place 0 beats kiosk 0 at place 2",
         [](auto& t) {
             // With places 0 and 1 taken, kiosk 0 can offer only place 2. The lower place wins
             // over the lower kiosk number, so the customer goes to kiosk 1.
             t.Standing(&t.Kiosk(0, 0));
             t.Standing(&t.Kiosk(0, 1));
         },
         [](auto& t) { return &t.Outside(0); }, [](auto& t) { return &t.Kiosk(1, 0); }},
        {"an inactive kiosk is never offered", [](auto& t) { t.kiosks[0]->gameObject().SetActive(false); },
         [](auto& t) { return &t.Outside(0); }, [](auto& t) { return &t.Kiosk(1, 0); }},
        {"no active kiosk: the front stays",
         [](auto& t) {
             for (auto* kiosk : t.kiosks) kiosk->gameObject().SetActive(false);
         },
         [](auto& t) { return &t.Outside(0); }, [](auto&) { return static_cast<QueueArrowSlot*>(nullptr); }},
        {"an inactive outside place is skipped by a newcomer", [](auto& t) { t.Outside(0).gameObject().SetActive(false); },
         [](auto&) { return static_cast<QueueArrowSlot*>(nullptr); }, [](auto& t) { return &t.Outside(1); }},
        {"a kiosk customer moves up past a taken place", [](auto& t) { t.Standing(&t.Kiosk(0, 1)); },
         [](auto& t) { return &t.Kiosk(0, 2); }, [](auto& t) { return &t.Kiosk(0, 0); }},
        {"an outside customer never moves back",
         [](auto& t) {
             // The kiosks are empty here, yet the customer on place 1 stays. Only the front
             // outside place leads to a kiosk, and the free places 2 and 3 lie behind.
             t.Standing(&t.Outside(0));
         },
         [](auto& t) { return &t.Outside(1); }, [](auto&) { return static_cast<QueueArrowSlot*>(nullptr); }},
        {"an outside customer moves up", [](auto&) {}, [](auto& t) { return &t.Outside(3); }, [](auto& t) { return &t.Outside(0); }},
        {"a full kiosk leaves the kiosk customer in place",
         [](auto& t) {
             // Kiosk 0 is completely free in this case, so staying put also shows that a customer
             // does not change kiosks once in a queue.
             t.Standing(&t.Kiosk(1, 0));
             t.Standing(&t.Kiosk(1, 1));
         },
         [](auto& t) { return &t.Kiosk(1, 2); }, [](auto&) { return static_cast<QueueArrowSlot*>(nullptr); }},
    };
    for (const Case& c : cases) {
        QueueScene fixture;
        c.arrange(fixture);
        QueueArrowSlot* from = c.from(fixture);
        CustomerMover& mover = fixture.Standing(from);
        mover.GetSlotInOrderMachineQueue();
        QueueArrowSlot* expected = c.expected(fixture);
        EXPECT_EQ(mover.currentQueuArrowSlot.Get(), expected != nullptr ? expected : from) << c.what;
        // Skipped when nothing moved or when a newcomer had no old place to give up.
        if (expected != nullptr && from != nullptr) {
            EXPECT_FALSE(from->customerInThisSlot) << c.what << ": old place freed";
        }
        fixture.ExpectPlacesConsistent();
    }
}

TEST_F(CustomerQueuesTest, ARearrangementClosesEveryGapInOnePass) {
    CustomerMover& front = Standing(&Outside(0));
    CustomerMover& second = Standing(&Outside(2));
    CustomerMover& back = Standing(&Kiosk(1, 2));
    // The outside front takes kiosk 0, which frees outside place 0 for the second customer in the
    // same call. That works only if customers are handled from the front backwards. The kiosk
    // customer closes up within its own queue from place 2 to 0.
    queues->RearrangeOrderMachineQueue();
    EXPECT_EQ(back.currentQueuArrowSlot.Get(), &Kiosk(1, 0));
    EXPECT_EQ(front.currentQueuArrowSlot.Get(), &Kiosk(0, 0));
    EXPECT_EQ(second.currentQueuArrowSlot.Get(), &Outside(0));
    ExpectPlacesConsistent();
}

TEST_F(CustomerQueuesTest, TheBeatAllocatesOnlyAfterMoreThanTwoSeconds) {
    CustomerMover& front = Standing(&Outside(0));
    // Placing the customer already ran a frame, so the timer is set back to reach exactly 2 s
    // below.
    queues->currentTime = 0.0f;
    // Steps of 0.5 add up without rounding in a float, so the timer lands on 2.0 itself and really
    // tests the boundary.
    world->Advance(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(queues->currentTime, 2.0f);
    EXPECT_EQ(front.currentQueuArrowSlot.Get(), &Outside(0)) << "exactly 2 s does not allocate";
    // The timer reaches 2.5, which is over the limit. It then restarts from 0, not from the 0.5
    // left over.
    world->Step(0.5f);
    EXPECT_EQ(front.currentQueuArrowSlot.Get(), &Kiosk(0, 0));
    EXPECT_EQ(queues->currentTime, 0.0f) << "the remainder is dropped";
}

TEST_F(CustomerQueuesTest, AFullWaitingAreaHoldsTheOrderedCustomerAtItsKioskUntilAPlaceFrees) {
    std::vector<CustomerMover*> waiting;
    // Taking all ten places leaves the ordered customer nowhere to go. It keeps its kiosk place
    // and is remembered as pending.
    for (int i = 0; i < 10; ++i) waiting.push_back(&Standing(&Waiting(i)));
    CustomerMover& ordered = Standing(&Kiosk(0, 0));
    ordered.GetAndMoveToWaitingQueueSlot();
    EXPECT_EQ(ordered.currentQueuArrowSlot.Get(), &Kiosk(0, 0));
    EXPECT_TRUE(queues->IsPendingWaitingCustomer(ordered));

    // A roaming waiting customer with no free place is not queued twice.
    waiting[3]->GetAndMoveToWaitingQueueSlot();
    EXPECT_FALSE(queues->IsPendingWaitingCustomer(*waiting[3]));

    // The tutorial VIP's place blocks the allocation.
    CustomerMover& vip = Standing(&*queues->ftueVipQueueSlot);
    // Place 5 is free from here on, so the only thing that can still hold the ordered customer
    // back is the occupied VIP place.
    waiting[5]->FreeCurrentSlot();
    // 2.2 s is just over the 2 s between allocations, so at least one has had the chance to run
    // before the check.
    world->Advance(2.2f);
    EXPECT_EQ(ordered.currentQueuArrowSlot.Get(), &Kiosk(0, 0));

    vip.FreeCurrentSlot();
    // With the VIP gone, the next allocation gives out place 5, frees the kiosk place and clears
    // the pending mark together.
    world->Advance(2.2f);
    EXPECT_EQ(ordered.currentQueuArrowSlot.Get(), &Waiting(5));
    EXPECT_FALSE(Kiosk(0, 0).customerInThisSlot);
    EXPECT_FALSE(queues->IsPendingWaitingCustomer(ordered));
    ExpectPlacesConsistent();
}

TEST_F(CustomerQueuesTest, AStaleReferenceNeverFreesAnotherCustomersPlace) {
    CustomerMover& first = Standing(&Waiting(0));
    CustomerMover& second = Standing(nullptr);
    Waiting(0).customerInThisSlot = second;  // the place changed hands
    second.currentQueuArrowSlot = Waiting(0);
    // Both customers name place 0 now, but the place names only the second. Leaving must drop the
    // first one's own reference and touch the place only if it still names the one who leaves.
    first.FreeCurrentSlot();
    EXPECT_EQ(Waiting(0).customerInThisSlot.Get(), &second);
    EXPECT_FALSE(first.currentQueuArrowSlot);
}

TEST_F(CustomerQueuesTest, TheWaitingAreaClosesUpTowardsItsStart) {
    CustomerMover& a = Standing(&Waiting(4));
    CustomerMover& b = Standing(&Waiting(7));
    // The customers move from 4 and 7 to 0 and 1, so they take the first free places and keep
    // their order.
    queues->RearrangeSeatQueue();
    EXPECT_EQ(a.currentQueuArrowSlot.Get(), &Waiting(0));
    EXPECT_EQ(b.currentQueuArrowSlot.Get(), &Waiting(1));
    ExpectPlacesConsistent();
}

TEST(QueueArrowSlotTest, TheReservationRunsDownOnlyWhileActive) {
    Engine::Testing::TestWorld world;
    QueueArrowSlot* slot = nullptr;
    world.Build([&] { slot = &world.CreateGameObject("Slot").AddComponent<QueueArrowSlot>(); });
    world.StepFrame();
    // Chosen so that the second step of 0.04 crosses zero: 0.05, 0.01, -0.03. The third step must
    // change nothing, so an expired reservation can rest slightly below zero and is not exactly 0.
    slot->slotTimeOut = 0.05f;
    world.Step(0.04f);
    EXPECT_NEAR(slot->slotTimeOut, 0.01f, 1e-6f);
    world.Step(0.04f);
    EXPECT_NEAR(slot->slotTimeOut, -0.03f, 1e-6f) << "not clamped";
    world.Step(0.04f);
    EXPECT_NEAR(slot->slotTimeOut, -0.03f, 1e-6f) << "stops at or below zero";

    slot->slotTimeOut = 1.0f;
    // A reservation on a hidden place is paused, not lost; the comparison is exact because no time
    // at all may be taken off.
    slot->gameObject().SetActive(false);
    world.Advance(0.5f);
    EXPECT_EQ(slot->slotTimeOut, 1.0f);
}

}  // namespace
}  // namespace Game
