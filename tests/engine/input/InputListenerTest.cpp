// What a listener hears of a world's input: each input once, as itself, never
// the injections it is made of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputListener.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"

namespace Engine {
namespace {

class HeardInputs final : public InputListener {
public:
    void Heard(const InputEvent& input) override {
        std::string line = std::to_string(static_cast<int>(input.kind)) + " " + std::to_string(input.number) + " " +
                           (input.down ? "down " : "") + std::to_string(input.position.x) + "," +
                           std::to_string(input.position.y) + " " + std::string(input.text);
        heard.push_back(line);
        kinds.push_back(input.kind);
    }
    std::vector<std::string> heard;
    std::vector<InputEvent::Kind> kinds;
};

TEST(InputListenerTest, HearsEachInputOnceAsItselfAndNothingWithoutAListener) {
    Testing::TestWorld world;
    auto& input = world.GetSystem<Input>();
    input.InjectTap({1, 2});  // nobody listens yet
    HeardInputs listener;
    input.SetListener(&listener);

    input.InjectTap({10, 20});                      // a touch down and up inside
    input.InjectTap({5, 6}, false);                 // the mouse's position and button inside
    input.InjectTouchDown(2, {3, 4});
    input.InjectScroll(-120.0f);
    input.InjectKey(Key::Escape);
    input.InjectText("abc");
    EXPECT_FALSE(ScreenDump::Press(world, "Nothing/Here"));  // heard though it reaches nothing
    world.GetSystem<WorldTapDetector>().Tap({7, 8});
    input.InjectMouseButton(1, true);  // heard again once the composite inputs are over

    using K = InputEvent::Kind;
    EXPECT_EQ(listener.kinds, (std::vector<K>{K::Tap, K::Tap, K::TouchDown, K::Scroll, K::Key, K::Text, K::Press,
                                              K::WorldTap, K::MouseButton}));
    ASSERT_EQ(listener.heard.size(), 9u);
    EXPECT_NE(listener.heard[0].find("down 10.000000,20.000000"), std::string::npos) << listener.heard[0];
    EXPECT_EQ(listener.heard[1].find("down"), std::string::npos) << "a mouse tap: " << listener.heard[1];
    EXPECT_NE(listener.heard[5].find("abc"), std::string::npos);
    EXPECT_NE(listener.heard[6].find("Nothing/Here"), std::string::npos);
    EXPECT_NE(listener.heard[7].find("7.000000,8.000000"), std::string::npos);
    EXPECT_NE(listener.heard[8].find(" 1 down"), std::string::npos) << listener.heard[8];

    input.SetListener(nullptr);
    input.InjectTap({1, 1});
    EXPECT_EQ(listener.heard.size(), 9u);
}

}  // namespace
}  // namespace Engine
