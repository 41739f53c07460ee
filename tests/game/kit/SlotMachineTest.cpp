// The reel display: the rows' pictures and the first row's scrolling.
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/kit/SlotMachineManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// Checks which pictures the reel's rows show and how the first row scrolls. Build makes a fresh
// world with the given shift, speed and step count, and nothing scrolls until a test steps a
// frame. Heights and Pictures then read a row in slot order, so expected values can be written as
// plain lists. The end of a scroll is recognised by the "End" message in the log.
class SlotMachineTest : public ::testing::Test {
protected:
    // Three rows of three slots at heights 200, 0 and -200.
    void Build(float shift, float speed, int iterations) {
        // Each call replaces the world and points reel at the new one, so a test can build several
        // set-ups in turn. Pointers into the previous world are no longer valid afterwards.
        world = std::make_unique<Engine::Testing::TestWorld>();
        world->Build([&] {
            Engine::GameObject& root = world->CreateGameObject("Reel");
            reel = &root.AddComponent<SlotMachineManager>();
            // Four pictures for three slots, so a row that starts at index 2 or 3 has to wrap
            // around.
            reel->foodSprites = {"Burger", "Fries", "Soda", "Donut"};
            reel->shift = shift;
            reel->speedOfShift = speed;
            reel->iterations = iterations;
            for (auto* row : {&reel->firstRowSlots, &reel->secondRowSlots, &reel->thirdRowSlots}) {
                for (int i = 0; i < 3; ++i) {
                    Engine::GameObject& object = world->CreateGameObject("Slot", &root.transform());
                    auto& slot = object.AddComponent<Slot>();
                    slot.rectTransform = object.AddComponent<Engine::RectTransform>();
                    slot.rectTransform->SetAnchoredPosition({0.0f, 200.0f - 200.0f * static_cast<float>(i)});
                    slot.foodImage = object.AddComponent<Engine::Image>();
                    row->emplace_back(slot);
                }
            }
        });
    }
    // The order is that of the slots in the row, not from top to bottom, so a slot that wraps to
    // the top keeps its place in the list.
    static std::vector<float> Heights(const std::vector<Engine::Ref<Slot>>& row) {
        std::vector<float> heights;
        for (const auto& slot : row) heights.push_back(slot->rectTransform->anchoredPosition().y);
        return heights;
    }
    static std::vector<std::string> Pictures(const std::vector<Engine::Ref<Slot>>& row) {
        std::vector<std::string> pictures;
        for (const auto& slot : row) pictures.push_back(slot->foodImage->sprite());
        return pictures;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    SlotMachineManager* reel = nullptr;
};

TEST_F(SlotMachineTest, ARowShowsThePicturesFromItsStartIndexWrappingAround) {
    Build(60.0f, 2.0f, 0);
    // Index 3 is "Donut", and the next two slots take 4 % 4 = 0 and 5 % 4 = 1, "Burger" and
    // "Fries". With no steps to run, the row is only filled.
    reel->FillRow(reel->firstRowSlots, 3);
    EXPECT_EQ(Pictures(reel->firstRowSlots), (std::vector<std::string>{"Donut", "Burger", "Fries"}));
    // Started, every row holds consecutive pictures from one start.
    world->StepFrame();
    for (const auto* row : {&reel->firstRowSlots, &reel->secondRowSlots, &reel->thirdRowSlots}) {
        const std::vector<std::string> shown = Pictures(*row);
        // The start index is worked out from the first slot's picture, which is possible because
        // the pictures are all different. A picture outside the list would give 4, which wraps to
        // "Burger" and fails the comparison for slot 0.
        const auto start = std::find(reel->foodSprites.begin(), reel->foodSprites.end(), shown[0]) - reel->foodSprites.begin();
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], reel->foodSprites[(static_cast<std::size_t>(start) + i) % reel->foodSprites.size()]);
    }
}

TEST_F(SlotMachineTest, OnlyTheFirstRowScrollsItsStepsWrappingAtMinus300) {
    Engine::Testing::LogCapture log;
    Build(60.0f, 2.0f, 5);
    world->StepFrame();  // the first step runs at the start
    // One step takes 60 off each height: 200, 0 and -200 become 140, -60 and -260.
    EXPECT_EQ(Heights(reel->firstRowSlots), (std::vector<float>{140.0f, -60.0f, -260.0f}));
    world->Advance(0.6f);
    // -260 - 60 = -320 is at or below -300: put at 300.
    EXPECT_EQ(Heights(reel->firstRowSlots), (std::vector<float>{80.0f, -120.0f, 300.0f}));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "End"), 0u);
    world->Advance(2.0f);
    // After five steps the first slot is at 200 - 300 = -100. The second reaches exactly -300 on
    // the last step and is put at 300. The third wrapped on the second step and then moved down
    // three times, 300 - 180 = 120.
    EXPECT_EQ(Heights(reel->firstRowSlots), (std::vector<float>{-100.0f, 300.0f, 120.0f}));
    EXPECT_EQ(Heights(reel->secondRowSlots), (std::vector<float>{200.0f, 0.0f, -200.0f}));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "End"), 1u);
}

TEST_F(SlotMachineTest, NoStepsOrNoSpeedEndAtOnceWithNothingMoved) {
    struct Case {
        int iterations;
        float speed;
        std::size_t warnings;
    };
    // Zero steps is a normal case and stays silent, while zero speed with four steps to run gives
    // one warning. Both must still log "End".
    for (const Case c : {Case{0, 2.0f, 0}, Case{4, 0.0f, 1}}) {
        SCOPED_TRACE(c.iterations);
        // A new capture for each case, made before Build, keeps the messages of one case out of
        // the counts of the next.
        Engine::Testing::LogCapture log;
        Build(60.0f, c.speed, c.iterations);
        world->StepFrame();
        EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "End"), 1u);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.warnings);
        // The wait shows that no step comes late after the end has been logged.
        world->Advance(3.0f);
        EXPECT_EQ(Heights(reel->firstRowSlots), (std::vector<float>{200.0f, 0.0f, -200.0f}));
    }
}

}  // namespace
}  // namespace Game
