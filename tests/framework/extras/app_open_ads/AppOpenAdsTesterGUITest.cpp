/*
 * Drives the app-open tester panel through its own controls and compares its labels with the
 * service behind it. The panel is found and created by type name, then filled; time is advanced
 * before the labels are read again, because they refresh over time.
 */
#include "framework/extras/app_open_ads/AppOpenAdsTesterGUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Toggle.h"
#include "framework/modules/advertisements_interface/IAppOpenAdsService.h"
#include "tests/support/TesterPanelWorld.h"

namespace {

using Engine::DocUi::Foldout;
using Engine::DocUi::Label;
using Engine::DocUi::Toggle;

// Used both to find the panel in the list and to create it, so it must match the registered type
// name exactly.
constexpr const char* AppOpenPanel = "Lumora.Advertisements.AppOpenAds.AppOpenAdsTesterGUI";

class AppOpenAdsTesterGUITest : public TestSupport::TesterPanelWorld {};

TEST_F(AppOpenAdsTesterGUITest, ControlsDriveTheServiceAndTheLabelsFollowIt) {
    StartPackaged();
    auto service = Core::GetService<Lumora::IAppOpenAdsService>();
    ASSERT_NE(service, nullptr);
    const auto panels = PanelTypes();
    EXPECT_NE(std::find(panels.begin(), panels.end(), AppOpenPanel), panels.end());
    auto filled = Fill(*CreatePanel(AppOpenPanel));
    // The order matters: ElementAt(4) below relies on the ready label being fifth. It reads
    // "false" on filling and "True" or "False" once refreshed.
    EXPECT_EQ(Texts(*filled), (std::vector<std::string>{"Show ad", "Reset conditions", "Disable App Open ads", "Load ad",
                                                         "App Open ad is ready: false", "Conditions"}));
    auto* toggle = Child<Toggle>(*filled, "Disable App Open ads");
    EXPECT_EQ(toggle->value(), service->AdsDisabled());
    // Flipping whatever value is current makes the check independent of the service's starting
    // state.
    toggle->SetValue(!toggle->value());
    EXPECT_EQ(service->AdsDisabled(), toggle->value());

    auto* conditions = Child<Foldout>(*filled, "Conditions");
    ASSERT_EQ(conditions->childCount(), 2u);
    EXPECT_TRUE(TextOf(*conditions->ElementAt(0)).starts_with("Days elapsed since initial launch: "));
    world.Advance(0.05f);
    EXPECT_EQ(TextOf(*filled->ElementAt(4)), std::string("App Open ad is ready: ") + (service->IsAdReady() ? "True" : "False"));
    world.Advance(0.5f);
    // No show date is stored, so the label carries the largest 32-bit signed value.
    EXPECT_EQ(TextOf(*conditions->ElementAt(1)), "Time elapsed since last app open ad in seconds : 2147483647");
}

}  // namespace
