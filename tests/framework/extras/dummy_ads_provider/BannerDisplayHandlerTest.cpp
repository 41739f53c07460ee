/*
 * Checks what the simulated banners draw through Gui, and how hides and presses come back as
 * states, events and log lines. A test starts the framework, shows a banner, lets simulated time
 * pass and then reads the recorded draw calls. Clicks go the other way: a press is injected by
 * button text, and frames have to run before its effects are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/imgui/Gui.h"
#include "tests/framework/extras/dummy_ads_provider/DummyAdsTestSupport.h"

namespace DummyAdsTests {
namespace {

class BannerDisplayHandlerTest : public DummyAdsFramework {
protected:
    // Returns the first call of that kind in draw order, or null if there is none. The pointer
    // refers into Gui's own list, so fetch it after the frames have run and read it before more
    // do.
    const Engine::GuiDrawCall* Drawn(Engine::GuiControl control) const {
        for (const auto& call : world->GetSystem<Engine::Gui>().DrawCalls())
            if (call.control == control) return &call;
        return nullptr;
    }
};

TEST_F(BannerDisplayHandlerTest, TheBoxButtonAndLabelSitAtTheBottomOfTheScreen) {
    world->device().SetScreenSize(1080, 1920);
    StartDummy();
    auto banner = Controller<Ads::IBannerAdResult>();
    int clicked = 0;
    subscriptions.push_back(banner->Clicked().Subscribe([&] { ++clicked; }));
    banner->Show();
    while (Drawn(Engine::GuiControl::Box) == nullptr && world->time().time() < 5.0) world->Advance(0.1f, 0.1f);
    // The wait above stops at the first box seen, so one further second gives the label its 1.00s.
    world->Advance(1.0f, 0.1f);

    const auto* box = Drawn(Engine::GuiControl::Box);
    const auto* button = Drawn(Engine::GuiControl::Button);
    const auto* label = Drawn(Engine::GuiControl::Label);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(label, nullptr);
    // The box is centred, (1080 - 842.4) / 2 = 118.8, and its lower edge at 1728 + 172.8 = 1900.8
    // stays 19.2 above the screen's end.
    EXPECT_FLOAT_EQ(box->rect.x, 118.8f);
    EXPECT_FLOAT_EQ(box->rect.y, 1728.0f);
    EXPECT_FLOAT_EQ(box->rect.width, 842.4f);
    EXPECT_FLOAT_EQ(box->rect.height, 172.8f);
    ASSERT_TRUE(box->style.background.has_value());
    EXPECT_EQ(*box->style.background, Engine::Color(0.0f, 0.3f, 0.5f, 1.0f));
    EXPECT_EQ(button->text, "click");
    // The button ends 20 short of the box's right edge, 118.8 + 842.4 - 20 - 100 = 841.2, and is
    // centred in its height, 1728 + 86.4 - 25 = 1789.4.
    EXPECT_FLOAT_EQ(button->rect.x, 841.2f);
    EXPECT_FLOAT_EQ(button->rect.y, 1789.4f);
    EXPECT_FLOAT_EQ(button->rect.width, 100.0f);
    EXPECT_FLOAT_EQ(button->rect.height, 50.0f);
    EXPECT_EQ(label->text, "Mediation Banner\nImpression 1\nVisible For 1.00s");
    EXPECT_EQ(label->style.fontSize, 20);
    EXPECT_FLOAT_EQ(label->rect.x, 123.8f);

    world->GetSystem<Engine::Gui>().InjectPress(std::string("click"));
    world->StepFrames(2);
    EXPECT_TRUE(log.Contains("Banner clicked: Mediation"));
    EXPECT_EQ(clicked, 1);
}

TEST_F(BannerDisplayHandlerTest, TheCrossPromotionBannerTellsItsOwnClicksAndCountsImpressions) {
    StartDummy();
    auto provider = Provider<Dummy::DummyCrossPromoBannerProvider, Ads::IBannerAdResult>();
    ASSERT_NE(provider, nullptr);
    int finished = 0;
    subscriptions.push_back(provider->StateChanged().Subscribe([&](AdState state) { finished += state == AdState::Finished; }));
    provider->Show("placement");
    world->Advance(0.5f, 0.1f);
    provider->Hide();
    world->StepFrames(1);
    EXPECT_EQ(Drawn(Engine::GuiControl::Box), nullptr);
    EXPECT_EQ(provider->State(), AdState::Finished);
    // A banner that is not up has no show to end.
    provider->Hide();
    EXPECT_EQ(finished, 1);
    provider->Show("placement");
    world->Advance(0.5f, 0.1f);
    const auto* label = Drawn(Engine::GuiControl::Label);
    ASSERT_NE(label, nullptr);
    // The count reaches 2 because the same provider shows again. The text is cut before the
    // visible time, which this test does not check.
    EXPECT_EQ(label->text.substr(0, label->text.find("\nVisible")), "CrossPromotion Banner\nImpression 2");
    world->GetSystem<Engine::Gui>().InjectPress(std::string("click"));
    world->StepFrames(2);
    EXPECT_TRUE(log.Contains("Banner clicked: Cross-Promotion"));
    EXPECT_EQ(provider->State(), AdState::Clicked);
    ASSERT_NE(provider->CurrentResult(), nullptr);
    EXPECT_TRUE(provider->CurrentResult()->WasClicked());
    EXPECT_TRUE(provider->CurrentResult()->WasSuccess());
}

}  // namespace
}  // namespace DummyAdsTests
