// Shine and glow on button materials.
#include <gtest/gtest.h>

#include <memory>

#include "engine/fx/Material.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/kit/ShineOnButtons.h"
#include "game/core/kit/UiGlowController.h"

namespace Game {
namespace {

// Checks the glow and shine effects through the float values they write to materials. MakeImage
// puts images on one shared material, so comparing pointers tells whether an effect gave its image
// a copy. Effects progress only as a test steps or advances the world, which allows exact checks
// before and after each stretch of time.
class MaterialEffectsTest : public ::testing::Test {
protected:
    Engine::Image& MakeImage(const char* name) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<Engine::RectTransform>();
        auto& image = object.AddComponent<Engine::Image>();
        image.SetMaterial(shared);
        return image;
    }

    Engine::Testing::TestWorld world;
    std::shared_ptr<Engine::Material> shared = std::make_shared<Engine::Material>("ButtonEffects");
};

TEST_F(MaterialEffectsTest, ASecondStartGlowRestartsFromZeroWithoutStacking) {
    Engine::Image& image = MakeImage("SupplyStackIcon");
    auto& glow = image.gameObject().AddComponent<UiGlowController>();
    ASSERT_NE(image.material(), shared);  // its own copy; the shared one stays still
    Engine::Material& own = *image.material();
    auto& tweens = world.GetSystem<Engine::TweenSystem>();

    glow.StartGlow();
    world.Advance(0.5f);
    // The glow must be well above zero here, or the drop to zero after the second start would show
    // nothing.
    EXPECT_GT(own.GetFloat("_Glow"), 30.0f);
    glow.StartGlow();
    EXPECT_EQ(own.GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(image.material().get(), &own);  // no new copy for the new pulse
    // The second start has to replace the running tween. Two tweens left on the same value would
    // raise this count to 2.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    float highest = 0.0f;
    // Sampling after each of the 300 frames catches the peak of the pulse. It must come within one
    // unit of 60 without passing it.
    for (int frame = 0; frame < 300; ++frame) {
        world.StepFrame();
        highest = std::max(highest, own.GetFloat("_Glow"));
    }
    EXPECT_LE(highest, 60.0f);
    EXPECT_GT(highest, 59.0f);
    EXPECT_TRUE(glow.IsGlowing());

    glow.StopGlow();
    EXPECT_EQ(own.GetFloat("_Glow"), 0.0f);
    EXPECT_FALSE(glow.IsGlowing());
    // The value is back at zero as soon as the glow stops, but the tween count is read only after
    // another frame.
    world.StepFrame();
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(shared->GetFloat("_Glow"), 0.0f);
}

TEST_F(MaterialEffectsTest, TheShineSweepsEveryTwoPointOneFiveSecondsWhileEnabled) {
    // Its own image gets a copy; an image set in the scene keeps the shared material.
    Engine::Image& alone = MakeImage("GemsButton");
    alone.gameObject().AddComponent<ShineOnButtons>();
    Engine::Image& together = MakeImage("CashButton");
    Engine::GameObject& holder = world.CreateGameObject("Shine");
    // The other image has its copy without a frame being stepped, so the component sets itself up
    // on being added. Keeping this object inactive until the image is assigned makes sure the
    // set-up finds it.
    holder.SetActive(false);
    holder.AddComponent<ShineOnButtons>().image = &together;
    holder.SetActive(true);
    ASSERT_NE(alone.material(), shared);
    EXPECT_EQ(together.material(), shared);

    Engine::Material& own = *alone.material();
    // The checks fall at 1.75, 2.1, 2.2 and 4.2 s. With rounds of 2.15 s, 2.2 s is just inside the
    // second round's wait, and 4.2 s is 2.05 s into that round, so the sweep is under way again.
    world.Advance(1.75f);
    EXPECT_EQ(own.GetFloat("_ShineLocation"), 0.0f);
    world.Advance(0.35f);  // 2.1 s: nearly across
    EXPECT_GT(own.GetFloat("_ShineLocation"), 0.9f);
    world.Advance(0.1f);  // the next round waits at 0 again
    EXPECT_EQ(own.GetFloat("_ShineLocation"), 0.0f);
    world.Advance(2.0f);
    EXPECT_GT(own.GetFloat("_ShineLocation"), 0.0f);

    alone.gameObject().SetActive(false);
    EXPECT_EQ(own.GetFloat("_ShineLocation"), 0.0f);
    // Three seconds is longer than a whole round, so a sweep that was still running would show up.
    world.Advance(3.0f);
    EXPECT_EQ(own.GetFloat("_ShineLocation"), 0.0f);
}

}  // namespace
}  // namespace Game
