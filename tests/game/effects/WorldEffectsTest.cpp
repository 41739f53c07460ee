// Floating world labels from the real scene's pools and self-destroying effects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "game/core/effects/ParticleDestroyWithDelay.h"
#include "game/core/effects/RewardCountTextEffect.h"
#include "game/core/pools/ObjectPooling.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

TEST(RewardCountTextEffectTest, ASpawnedLabelRisesFadesAndHidesButARespawnWhileShowingDoesNotRestartIt) {
    auto world = TestSupport::LaunchRestaurant();
    ObjectPooling* pools = ObjectPooling::Instance;
    ASSERT_NE(pools, nullptr);
    // A ring of one would hand the same label back at once; the scene's is larger.
    Engine::GameObject* label = pools->SpawnFromPool("RewardCountText", {2, 1, 3}, Engine::Quaternion::identity());
    ASSERT_NE(label, nullptr);
    auto* effect = label->GetComponent<RewardCountTextEffect>();
    ASSERT_NE(effect, nullptr);
    Engine::Text& text = *effect->rewardText;
    text.SetText("+$12 ");  // the spawner writes it during the first 0.15 s
    world->Advance(0.1f);
    EXPECT_EQ(label->transform().position().y, 1.0f);
    world->Advance(1.5f);  // 1.6 s: fading out
    EXPECT_TRUE(label->activeSelf());
    EXPECT_LT(text.color().a, 1.0f);
    world->Advance(0.1f);  // rise and fade end 1.65 s after the spawn
    EXPECT_NEAR(label->transform().position().y, 5.0f, 1e-4f);
    EXPECT_FALSE(label->activeSelf());

    // Shown again, then taken over in place halfway through.
    const int ring = static_cast<int>(pools->poolDictionary.at("RewardCountText").objects.size());
    for (int i = 1; i < ring; ++i) pools->SpawnFromPool("RewardCountText", {0, 0, 0}, Engine::Quaternion::identity());
    Engine::GameObject* again = pools->SpawnFromPool("RewardCountText", {0, 0, 0}, Engine::Quaternion::identity());
    ASSERT_EQ(again, label);
    for (int i = 1; i < ring; ++i) pools->SpawnFromPool("RewardCountText", {0, 0, 0}, Engine::Quaternion::identity());
    world->Advance(1.0f);
    Engine::GameObject* takenOver = pools->SpawnFromPool("RewardCountText", {0, 10, 0}, Engine::Quaternion::identity());
    ASSERT_EQ(takenOver, label);
    EXPECT_EQ(label->transform().position().y, 10.0f);
    // Not enabled again: the first showing's fade still ends it at its old time.
    world->Advance(0.7f);
    EXPECT_FALSE(label->activeSelf());
}

TEST(ParticleDestroyWithDelayTest, StopDestroysLaterUnlessPlayingStartsAgain) {
    Engine::Testing::TestWorld world;
    struct Case {
        bool active;
        bool restart;
        float checkAt;
        bool gone;
    } cases[] = {
        {false, false, 0.0f, true},   // inactive: at once
        {true, false, 9.9f, false},   // active: delayTime seconds later
        {true, false, 10.05f, true},
        {true, true, 12.0f, false},   // played again before then
    };
    for (const auto& c : cases) {
        Engine::GameObject& object = world.CreateGameObject("Fireworks");
        Engine::Ref<Engine::GameObject> ref(object);
        auto& timer = object.AddComponent<ParticleDestroyWithDelay>();
        EXPECT_EQ(timer.delayTime, 10.0f);
        object.SetActive(c.active);
        timer.StopParticle();
        if (c.restart) {
            world.Advance(5.0f);
            timer.StartPlaying();
        }
        world.Advance(c.checkAt - (c.restart ? 5.0f : 0.0f));
        world.StepFrame();
        EXPECT_EQ(!ref, c.gone) << c.active << c.restart << c.checkAt;
        if (ref) world.Destroy(*ref);
        world.StepFrame();
    }
}

}  // namespace
}  // namespace Game
