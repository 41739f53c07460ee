// The screen effects of the real restaurant scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

using Engine::Vector3;

// Each test gets its own launched restaurant, and the manager is looked up in the scene that
// launch built.
class UIParticleEffectsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        effects = UIParticleEffectsManager::Instance();
        ASSERT_NE(effects, nullptr);
    }
    Engine::Text& Label() const { return *effects->rewardCountText; }
    float LabelHeight() const { return effects->rewardCountTextRT->transform().position().y; }
    bool LabelShown() const { return Label().gameObject().activeSelf(); }

    // Launched while the fixture is constructed, before SetUp asks for the instance.
    std::unique_ptr<Engine::Testing::TestWorld> world = TestSupport::LaunchRestaurant();
    UIParticleEffectsManager* effects = nullptr;
};

// RewardText is called without a world. The cash and gems lines carry their own break, the hats
// line has none, and an amount of zero or below adds neither text nor break; the smallest 32-bit
// value is in the table because its negation does not fit the type.
TEST(RewardTextTest, EachLineOnlyForAnAmountAboveZero) {
    struct Case {
        std::int32_t cash, gems, hats;
        const char* text;
    } cases[] = {
        {1250, 0, 3, "<color=#1AE829>+$1.25 k</color><br><color=#FFFFFF>+3 </color>"},
        {1500, 0, 2, "<color=#1AE829>+$1.50 k</color><br><color=#FFFFFF>+2 </color>"},
        {0, 40, 0, "<color=#F144D0>+40 </color><br>"},
        {0, 0, 0, ""},
        {-5, -1, std::numeric_limits<std::int32_t>::min(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UIParticleEffectsManager::RewardText(c.cash, c.gems, c.hats), c.text);
}

// The rise and the fade are over 1.5 s after a call, when the label is hidden. The second call
// comes 1.05 s after the first, so it must cancel what the first still has running.
TEST_F(UIParticleEffectsManagerTest, TheRewardTextRisesFadesAndHidesAndASecondCallStartsOver) {
    EXPECT_FALSE(LabelShown());
    effects->ShowRewardCountText(1250, 0, 3, {300, 500, 0});
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(Label().text(), "<color=#1AE829>+$1.25 k</color><br><color=#FFFFFF>+3 </color>");
    EXPECT_EQ(LabelHeight(), 500.0f);
    world->Advance(0.05f);
    EXPECT_EQ(Label().color().a, 1.0f);
    world->Advance(1.0f);
    // By 1.05 s the label is more than 500 up; the second showing below covers 600 in all, from
    // 200 to 800.
    EXPECT_GT(LabelHeight(), 1000.0f);
    EXPECT_EQ(Label().color().a, 1.0f);  // the fade starts at 1.25 s

    // Again before the first ends: back to the start with the new amounts.
    effects->ShowRewardCountText(0, 25, 0, {100, 200, 0});
    EXPECT_EQ(Label().text(), "<color=#F144D0>+25 </color><br>");
    EXPECT_EQ(LabelHeight(), 200.0f);
    world->Advance(1.4f);
    // Left alive, the first call's fade would have hidden the label about 0.45 s after the second
    // call, well before this check at 1.4 s.
    EXPECT_TRUE(LabelShown());  // the first call's fade was killed with it
    EXPECT_LT(Label().color().a, 1.0f);
    world->Advance(0.1f);
    EXPECT_FLOAT_EQ(LabelHeight(), 800.0f);
    EXPECT_EQ(Label().color().a, 0.0f);
    EXPECT_FALSE(LabelShown());
}

// The wallet amount is a double while RewardText takes 32-bit integers, and converting a double
// out of that range is undefined in C++, so the amount has to be limited first.
TEST_F(UIParticleEffectsManagerTest, AWalletAmountSaturatesIntoTheLabelsRangeAndANegativeOneShowsNoLine) {
    effects->ShowRewardCountText(3.0e12, 0, 0, {0, 0, 0});
    EXPECT_EQ(Label().text(), UIParticleEffectsManager::RewardText(2147483647, 0, 0));
    effects->ShowRewardCountText(-1.0e12, 0, 0, {0, 0, 0});
    EXPECT_EQ(Label().text(), "");
    // NaN compares false with both ends of a range, so a plain clamp could pass it on; it must
    // read as no cash while the gems line still appears.
    effects->ShowRewardCountText(std::nan(""), 5, 0, {0, 0, 0});
    EXPECT_EQ(Label().text(), "<color=#F144D0>+5 </color><br>");
}

TEST_F(UIParticleEffectsManagerTest, BurstsRestartAtTheirPlaceAndConfettiGoesToThePanelsSafeArea) {
    Engine::ParticleSystem& cash = *effects->cashEffect->GetComponent<Engine::ParticleSystem>();
    effects->PlayCashEffect({10, 20, 0});
    EXPECT_TRUE(cash.isPlaying());
    EXPECT_EQ(effects->cashEffect->transform().position(), (Vector3{10, 20, 0}));
    world->Advance(0.3f);
    // Read while the first burst still plays, so exactly one more play proves a restart and not a
    // call ignored as already running.
    const int plays = cash.playCount();
    effects->PlayCashEffect({40, 50, 0});  // still playing: starts over there
    EXPECT_EQ(cash.playCount(), plays + 1);
    EXPECT_EQ(effects->cashEffect->transform().position(), (Vector3{40, 50, 0}));
    effects->PlayGemsEffect({0, 0, 0});
    effects->PlayChefsHatEffect({0, 0, 0});
    EXPECT_TRUE(effects->gemsEffect->GetComponent<Engine::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(effects->chefsHatEffect->GetComponent<Engine::ParticleSystem>()->isPlaying());

    // A panel with its own safe area, and a button deep inside it.
    Engine::GameObject& panel = world->CreateGameObject("MissionPanel");
    panel.AddComponent<Engine::RectTransform>();
    Engine::GameObject& safe = world->CreateGameObject("SafeArea", &panel.transform());
    safe.AddComponent<Engine::RectTransform>();
    safe.AddComponent<Engine::SafeArea>();
    // The extra level makes the search climb past the direct parent to reach the safe area.
    Engine::GameObject& row = world->CreateGameObject("Row", &safe.transform());
    Engine::GameObject& claim = world->CreateGameObject("Claim", &row.transform());
    claim.transform().SetPosition({123, 456, 0});
    effects->PlayConfettiBurstEffect(claim.transform());
    EXPECT_EQ(effects->confettiBurst->transform().parent(), &safe.transform());
    EXPECT_EQ(effects->confettiBurst->transform().position(), (Vector3{123, 456, 0}));
    EXPECT_TRUE(effects->confettiBurst->GetComponent<Engine::ParticleSystem>()->isPlaying());

    effects->PlayFullScreenConfettiEffect();
    EXPECT_TRUE(effects->fullScreenConfetti->isPlaying());
}

// Particles are added while the live count is under the limit, so the last burst can pass it. Cash
// at 8 a play goes 0, 8, 16, 24 and stops at 32 after 4 plays; the sparkle at 10 a play stops at
// 70 after 7.
TEST_F(UIParticleEffectsManagerTest, HoldToBuyEffectsAreCappedByTheirLiveParticles) {
    Engine::ParticleSystem& cash = *effects->cashBurstEffect;
    Engine::ParticleSystem& bar = *effects->upgradeProgressBarEffect;
    // The scene's bursts: 8 cash particles and 10 sparkles a play.
    int cashPlays = 0;
    int barPlays = 0;
    for (int i = 0; i < 12; ++i) {
        effects->PlayProgressBarAndCashEffect();
        cashPlays = cash.playCount();
        barPlays = bar.playCount();
        world->StepFrame();
    }
    EXPECT_LE(cash.particleCount(), 30 + 8);
    EXPECT_LE(bar.particleCount(), 70 + 10);
    EXPECT_LT(cashPlays, 12);  // held back once 30 were alive
    EXPECT_EQ(cashPlays, 4);
    EXPECT_EQ(barPlays, 7);

    // An upgrade row took the sparkle onto its panel; stopping brings it back.
    Engine::GameObject& row = world->CreateGameObject("UpgradeRow");
    bar.transform().SetParent(&row.transform());
    effects->StopProgressBarAndCashEffect();
    EXPECT_EQ(bar.transform().parent(), effects->cashEffect->transform().parent());
    EXPECT_FALSE(cash.isEmitting());
    EXPECT_FALSE(bar.isEmitting());
}

}  // namespace
}  // namespace Game
