/*
 * Tests the effect components: what they share, what they copy, when they start and stop, and what
 * they record. Time moves by Advance, so lengths and rates are checked without waiting. Looping
 * music and particles follow their component or object, starting when it is added or switched on
 * and stopping when it is switched off; the timeline and sound effects are started by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/fx/AudioSource.h"
#include "engine/fx/Haptics.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "engine/fx/TimelinePlayer.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

TEST(EffectsTest, RendererMaterialCopiesLeaveTheSharedMaterialAlone) {
    Testing::TestWorld world;
    auto shared = std::make_shared<Material>("Glow");
    shared->SetFloat("_Glow", 0.0f);
    auto& a = world.CreateGameObject("a").AddComponent<Renderer>(std::vector{shared});
    auto& b = world.CreateGameObject("b").AddComponent<Renderer>(std::vector{shared});

    // The first call gives this renderer a private copy of the material, and later calls return
    // that same copy. Writing through GetMaterial is what keeps b and the shared material at 0.
    Material& own = a.GetMaterial();
    own.SetFloat("_Glow", 60.0f);
    own.SetMainTextureOffset({0, 0.6f});
    EXPECT_EQ(&a.GetMaterial(), &own);  // copied once
    EXPECT_EQ(own.name(), "Glow (Instance)");
    EXPECT_EQ(shared->GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(b.sharedMaterial()->GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(b.sharedMaterial()->mainTextureOffset(), Vector2{});
    EXPECT_EQ(own.GetColor("_Color"), Color::white());  // unset properties read as shader defaults
    // The renderer has one material, so index 0 is the sole valid one.
    EXPECT_THROW(a.GetMaterial(3), std::invalid_argument);
}

TEST(EffectsTest, MeshTravelsWithItsObjectAndChangesOnlyOnTheCopyTold) {
    Testing::TestWorld world;
    GameObject& dish = world.CreateGameObject("dish");
    dish.AddComponent<MeshFilter>("BurgerMeshL0");
    dish.AddComponent<Renderer>(std::vector{std::make_shared<Material>("BurgerL0")});

    // Instantiate copies the components with their current values; from then on the two objects
    // change apart.
    GameObject& copy = world.Instantiate(dish);
    EXPECT_EQ(copy.GetComponent<MeshFilter>()->mesh(), "BurgerMeshL0");
    copy.GetComponent<MeshFilter>()->SetMesh("BurgerMeshL1");
    copy.GetComponent<Renderer>()->SetSharedMaterials({std::make_shared<Material>("BurgerL1")});
    EXPECT_EQ(copy.GetComponent<Renderer>()->sharedMaterial()->name(), "BurgerL1");
    EXPECT_EQ(dish.GetComponent<MeshFilter>()->mesh(), "BurgerMeshL0");
    EXPECT_EQ(dish.GetComponent<Renderer>()->sharedMaterial()->name(), "BurgerL0");
}

TEST(EffectsTest, ReusedParticleEffectRestartsWhenItsObjectIsActivatedAgain) {
    Testing::TestWorld world;
    GameObject& o = world.CreateGameObject("smoke");
    auto& smoke = o.AddComponent<ParticleSystem>(
        ParticleSettings{.duration = 1.0f, .looping = true, .startLifetime = 0.5f, .rateOverTime = 10.0f,
                         .burstCount = 5});
    EXPECT_TRUE(smoke.isPlaying());  // plays on enable
    world.Advance(1.0f);
    EXPECT_GT(smoke.particleCount(), 0);
    o.SetActive(false);
    EXPECT_EQ(smoke.particleCount(), 0);
    EXPECT_FALSE(smoke.isPlaying());
    o.SetActive(true);
    EXPECT_TRUE(smoke.isPlaying());
    // No time has passed since the object came back, so the count is the burst of 5 alone. The old
    // particles went when it was switched off.
    EXPECT_EQ(smoke.particleCount(), 5);
    EXPECT_EQ(smoke.playCount(), 2);
    // The effect loops, so it would still be playing after another second; the stop is what ends
    // it.
    smoke.Stop();
    world.Advance(1.0f);
    EXPECT_FALSE(smoke.isPlaying());
}

TEST(EffectsTest, AudioSourcesRecordWhatTheyPlayAndMusicPlaysWhileEnabled) {
    Testing::TestWorld world;
    GameObject& o = world.CreateGameObject("audio");
    auto& music = o.AddComponent<AudioSource>("bgm");
    music.SetLoop(true);
    EXPECT_TRUE(music.isPlaying());
    music.SetEnabled(false);
    EXPECT_FALSE(music.isPlaying());
    music.SetEnabled(true);
    EXPECT_TRUE(music.isPlaying());

    auto& sfx = o.AddComponent<AudioSource>();
    sfx.SetPlayOnAwake(false);
    sfx.SetVolume(0.5f);
    // The clip is given a length of 0.25, so advancing by 0.3 takes it past its end.
    sfx.SetClip("cash", 0.25f);
    sfx.Play();
    sfx.PlayOneShot("upgrade", 2.0f);
    world.Advance(0.3f);
    EXPECT_FALSE(sfx.isPlaying());  // a clip of known length ends by itself
    ASSERT_EQ(sfx.plays().size(), 2u);
    EXPECT_EQ(sfx.plays()[0].clip, "cash");
    EXPECT_EQ(sfx.plays()[1].clip, "upgrade");
    EXPECT_EQ(sfx.plays()[1].volume, 1.0f);
    EXPECT_TRUE(sfx.plays()[1].oneShot);
    // One play from being added and one from being enabled again.
    EXPECT_EQ(music.plays().size(), 2u);

    // A long session keeps the latest plays only, oldest first.
    sfx.ClearRecord();
    // Six more than are kept, so numbers 0 to 5 fall out and 6 becomes the front.
    const std::size_t total = AudioSource::MaxKeptPlays + 6;
    for (std::size_t i = 0; i < total; ++i) sfx.PlayOneShot("sound-with-a-long-clip-name-" + std::to_string(i));
    ASSERT_EQ(sfx.plays().size(), AudioSource::MaxKeptPlays);
    EXPECT_EQ(sfx.plays().front().clip, "sound-with-a-long-clip-name-6");
    EXPECT_EQ(sfx.plays().back().clip, "sound-with-a-long-clip-name-" + std::to_string(total - 1));

    auto& haptics = world.GetSystem<Haptics>();
    haptics.Play(HapticPreset::LightImpact);
    haptics.Play(HapticPreset::HeavyImpact);
    EXPECT_EQ(haptics.played(), (std::vector{HapticPreset::LightImpact, HapticPreset::HeavyImpact}));
}

TEST(EffectsTest, BlendShapesAndTimeline) {
    Testing::TestWorld world;
    auto& tanker = world.CreateGameObject("tanker").AddComponent<SkinnedMeshRenderer>(3);
    // Three shapes take indexes 0 to 2; 3 and -1 are refused with an exception rather than
    // ignored.
    tanker.SetBlendShapeWeight(2, 100.0f);
    EXPECT_EQ(tanker.GetBlendShapeWeight(2), 100.0f);
    EXPECT_EQ(tanker.GetBlendShapeWeight(0), 0.0f);
    EXPECT_THROW(tanker.SetBlendShapeWeight(3, 1.0f), std::invalid_argument);
    EXPECT_THROW(tanker.GetBlendShapeWeight(-1), std::invalid_argument);

    auto& intro = world.CreateGameObject("intro").AddComponent<TimelinePlayer>(2.0f);
    int stops = 0;
    intro.stopped.AddPersistent([&] { ++stops; });
    intro.Play();
    world.Advance(1.0f);
    EXPECT_EQ(intro.state(), TimelinePlayer::State::Playing);
    EXPECT_EQ(stops, 0);
    // 1.0 + 1.1 passes the length of 2.0 with room to spare, so the end does not hang on rounding.
    world.Advance(1.1f);
    EXPECT_EQ(intro.state(), TimelinePlayer::State::Stopped);
    EXPECT_EQ(stops, 1);
    intro.Stop();  // already stopped: no second event
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace Engine
