/*
 * Checks that mouse changes injected between frames reach a component's Update in the frame that
 * follows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

// Notes in Update what the primary pointer did this frame.
class PointerWatcher final : public Component {
public:
    // Must be set before the first frame, because Update uses it without a null check.
    std::vector<char>* seen = nullptr;
    void Update() override {
        const Input& input = world().GetSystem<Input>();
        // Down is tested before held, since a pointer that has just gone down also counts as held.
        seen->push_back(input.PointerDown() ? 'd' : (input.PointerUp() ? 'u' : (input.PointerHeld() ? 'h' : '-')));
    }
};

TEST(InputSystemTest, InjectedInputIsCurrentDuringTheNextFrame) {
    Testing::TestWorld world;
    std::vector<char> seen;
    world.CreateGameObject("Watcher").AddComponent<PointerWatcher>().seen = &seen;
    Input& input = world.GetSystem<Input>();
    world.StepFrame();
    input.InjectMouseButton(0, true);
    EXPECT_FALSE(input.PointerHeld());  // not before the frame runs
    world.StepFrames(2);
    input.InjectMouseButton(0, false);
    world.StepFrames(2);
    // One frame before the press, two after it and two after the release.
    EXPECT_EQ(seen, (std::vector<char>{'-', 'd', 'h', 'u', '-'}));
}

}  // namespace
}  // namespace Engine
