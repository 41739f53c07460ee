/*
 * Feeds command lines to an App::RunnerSession in a test world, compares the exact answers and
 * checks what the commands did to input and documents. Each command gets a session of its own over
 * the fixture's one world, so whatever must last from one command to the next, such as a field's
 * focus or the time scale, cannot live in the session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/RunnerSession.h"
#include "engine/core/Component.h"
#include "engine/docui/Button.h"
#include "engine/docui/TextField.h"
#include "engine/input/Input.h"
#include "tests/engine/docui/DocumentFixture.h"

namespace {

// Records the primary touch's phases, frame by frame.
struct TouchTrace final : Engine::Component {
    std::vector<Engine::TouchPhase> phases;
    std::vector<Engine::Vector2> points;
    // Frames without a touch leave no entry, and both vectors grow together, so one index names
    // the same frame in each.
    void Update() override {
        const auto& input = world().GetSystem<Engine::Input>();
        if (input.TouchCount() == 0) return;
        phases.push_back(input.GetTouch(0).phase);
        points.push_back(input.GetTouch(0).position);
    }
};

class RunnerDocumentsTest : public ::testing::Test, public Engine::DocUiTesting::DocumentFixture {
protected:
    std::string Run(const std::string& line) {
        std::ostringstream out;
        App::RunnerSession session(world, Engine::Testing::TestWorld::FrameSeconds, autoplay, out);
        session.Execute(line);
        return out.str();
    }
    App::AutoPlayer autoplay{false};
};

TEST_F(RunnerDocumentsTest, DragThroughSeveralPointsIsOneTouch) {
    auto& trace = world.CreateGameObject("trace").AddComponent<TouchTrace>();
    EXPECT_EQ(Run("drag 100 1800 980 1800 980 120 1"), "dragged to 980 120\n");
    ASSERT_FALSE(trace.phases.empty());
    // A single Began in the whole trace shows that the finger was not lifted and put down again at
    // the corner.
    EXPECT_EQ(std::count(trace.phases.begin(), trace.phases.end(), Engine::TouchPhase::Began), 1);
    EXPECT_EQ(trace.phases.front(), Engine::TouchPhase::Began);
    EXPECT_EQ(trace.phases.back(), Engine::TouchPhase::Ended);
    auto passes = [&](Engine::Vector2 p) {
        return std::any_of(trace.points.begin(), trace.points.end(),
                           [&](Engine::Vector2 q) { return std::abs(q.x - p.x) < 1 && std::abs(q.y - p.y) < 1; });
    };
    EXPECT_TRUE(passes({980, 1800})) << "through the corner";
    // The limits 200 and 1700 leave out both ends of the segment, 120 and 1800, so a jump straight
    // from the corner to the end would fail.
    EXPECT_TRUE(std::any_of(trace.points.begin(), trace.points.end(),
                            [](Engine::Vector2 q) { return std::abs(q.x - 980) < 1 && q.y > 200 && q.y < 1700; }))
        << "down the second segment";
    // The first segment is 880 long, the second 1680: the time is shared by length.
    const auto corner = std::find_if(trace.points.begin(), trace.points.end(),
                                     [](Engine::Vector2 q) { return std::abs(q.x - 980) < 1 && std::abs(q.y - 1800) < 1; });
    // With one sample per touched frame, the corner's index over the sample count is its share of
    // the drag's time. The expected share is 880 / 2560, about 0.344; equal time per segment would
    // give about 0.5 and fail, as would a corner never found, whose share is 1.
    const auto atCorner = corner - trace.points.begin();
    EXPECT_NEAR(static_cast<double>(atCorner) / static_cast<double>(trace.points.size()), 880.0 / 2560.0, 0.05);
    // With 6 taken as the seconds, five numbers remain and the last point has no Y.
    EXPECT_EQ(Run("drag 1 2 3 4 5 6"), "drag: usage: drag X1 Y1 X2 Y2 [X3 Y3 ...] SECONDS\n");
}

TEST_F(RunnerDocumentsTest, PressTypeBackAndWaitAnswerAsATesterReadsThem) {
    auto& document = Show("Tester GUI", R"({"elements": [
        {"kind": "Button", "name": "Close Button", "text": "Close"},
        {"kind": "TextField", "name": "custom", "text": "Custom:"}]})");
    int clicks = 0;
    document.rootVisualElement()->Q<Engine::DocUi::Button>()->clicked().Add([&] { ++clicks; });
    EXPECT_EQ(Run("press Tester GUI/Close Button"), "pressed Tester GUI/Close Button\n");
    EXPECT_EQ(clicks, 1) << "an id with blanks";

    EXPECT_EQ(Run("type error"), "type: no text field has the focus\n");
    ASSERT_EQ(Run("press Tester GUI/custom"), "pressed Tester GUI/custom\n");
    // Only the first blank after the command word is a separator; the second belongs to the text.
    // The answer spells the control character out, while the field keeps the raw one.
    EXPECT_EQ(Run("type  two  words\x1b"), "typed \" two  words\\x1B\"\n");
    EXPECT_EQ(document.rootVisualElement()->Q<Engine::DocUi::TextField>()->value(), " two  words\x1b");

    EXPECT_EQ(Run("back"), "back\n");
    EXPECT_TRUE(world.GetSystem<Engine::Input>().GetKeyDown(Engine::Key::Escape));

    EXPECT_EQ(Run("wait 2"), "waited 2.00 s\n");
    world.time().SetTimeScale(2.0f);
    // At scale 2, two seconds of waiting pass four of game time, and the answer adds the game time
    // that it left out at scale 1.
    EXPECT_EQ(Run("wait 2"), "waited 2.00 s, game time 4.00 s\n");
    EXPECT_NE(Run("help").find("type TEXT"), std::string::npos);
}

}  // namespace
