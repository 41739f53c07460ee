/*
 * Feeds hand-written kitchen JSON to the conveyor builder and checks both what gets built and what
 * is logged. The fixture's helper parses the text, registers a scene that runs the builder, loads
 * it and steps one frame. One test has faulty entries that are skipped with warnings, the other a
 * faulty layer that stops the whole build.
 */
#include "engine/core/World.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "game/kitchen/belt/ArrowSlotInConveyorBelt.h"
#include "game/kitchen/belt/ConveyorSlotRegistry.h"
#include "game/kitchen/belt/DiningAreaFoodSlot.h"
#include "game/kitchen/belt/FiveFoodOnConveyourBeltDetector.h"
#include "game/scene/ConveyorSceneBuilder.h"
#include "game/scene/SceneDataFile.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

// Builds only the conveyor from a kitchen section of the test's own.
class ConveyorSceneDataTest : public ::testing::Test {
protected:
    // The argument must be a complete JSON object, since it is pasted in as the value of
    // "kitchen".
    void BuildFrom(const std::string& kitchen) {
        std::optional<SceneDataFile> file = SceneDataFile::FromText("{\"kitchen\": " + kitchen + "}");
        ASSERT_TRUE(file.has_value());
        // The callback holds file by reference, so the scene has to be loaded before this function
        // returns.
        world.RegisterScene(1, "Conveyor", [&](Engine::Scene& scene) { ConveyorSceneBuilder::Build(scene, *file); });
        world.LoadScene(1);
        world.StepFrame();
    }

    Engine::Testing::TestWorld world;
    Engine::Testing::LogCapture log;
};

TEST_F(ConveyorSceneDataTest, BadNamesAreReportedAndLeftOutWhileTheRestBuilds) {
    BuildFrom(R"({
      "conveyor": {"beltLayer": 12,
                   "slots": [{"name": "A", "position": [0, 1, 0]}, {"name": "A", "position": [1, 1, 0]},
                             {"name": "", "position": [2, 1, 0]}, {"name": "B", "position": [3, 1, 0]}],
                   "detector": ["A", "Nowhere", "B"], "droneEndSlot": "B"},
      "carousel": {"points": [[0, 0, 0], [4, 0, 0], [4, 0, 4]], "slotCount": 2, "speed": 1.0, "lastArrowSlot": "Gone"}
    })");
    auto* slots = world.FindObjectOfType<ConveyorSlotRegistry>(true);
    ASSERT_NE(slots, nullptr);
    // Of four entries, the second "A" and the nameless one are dropped, each with a warning, which
    // leaves "A" and "B".
    EXPECT_EQ(slots->slots.size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<ArrowSlotInConveyorBelt>(true).size(), 2u);
    // Three names are listed and "Nowhere" is skipped, leaving two.
    EXPECT_EQ(FiveFoodOnConveyourBeltDetector::Instance()->arrowSlotInConveyorBelts.size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<DiningAreaFoodSlot>(true).size(), 2u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "named twice"), 2u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "\"Nowhere\""), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "\"Gone\""), 1u);
    // The JSON gives a drone end slot but no drive-thru one.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "drive-thru end"), 1u);
}

TEST_F(ConveyorSceneDataTest, ABeltLayerOutsideTheLayersBuildsNoConveyor) {
    // The values just outside either end of 0 to 31.
    for (const char* layer : {"-1", "32"}) {
        // Each value gets its own log and world, so neither messages nor objects carry over from
        // the round before.
        Engine::Testing::LogCapture local;
        Engine::Testing::TestWorld other;
        std::optional<SceneDataFile> file =
            SceneDataFile::FromText(std::string("{\"kitchen\": {\"conveyor\": {\"beltLayer\": ") + layer + "}}}");
        ASSERT_TRUE(file.has_value());
        other.RegisterScene(1, "Conveyor", [&](Engine::Scene& scene) { ConveyorSceneBuilder::Build(scene, *file); });
        other.LoadScene(1);
        other.StepFrame();
        EXPECT_EQ(other.FindObjectOfType<ConveyorSlotRegistry>(true), nullptr) << layer;
        EXPECT_EQ(local.CountContaining(Engine::LogType::Error, "belt layer"), 1u) << layer;
    }
}

}  // namespace
}  // namespace Game
