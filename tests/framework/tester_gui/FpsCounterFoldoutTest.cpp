/*
 * Checks the tester GUI's FPS counter panel against the running service. Clicks and slider moves
 * go in through the panel, and the results are read back from the graph's displayer, the stored
 * preferences and the engine's time settings. SetUp starts the framework, shows the overlay and
 * finds the panel and its nested Positioning foldout before a test body runs. Edges and
 * StoredEdges list the four sides in the same order, so the applied and the stored position can be
 * compared side by side. Sliders and graph may hold different values for a while, and several
 * expectations depend on that.
 */
#include "framework/modules/tester_gui/fps_counter/FpsCounterFoldout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Slider.h"
#include "engine/time/Time.h"
#include "framework/modules/tester_gui/fps_counter/FpsCounterService.h"
#include "tests/framework/tester_gui/TesterGUIFixture.h"

namespace {

using Engine::DocUi::Button;
using Engine::DocUi::Foldout;
using Engine::DocUi::Slider;
using Lumora::TesterGUI::FpsCounter::FpsCounterService;

// The panel as the overlay shows it.
class FpsCounterFoldoutTest : public TesterGUITesting::TesterGUIFixture {
protected:
    // positioning is searched inside panel, so panel has to be checked first. A failed ASSERT in
    // SetUp makes GoogleTest skip the test body, which can therefore use both pointers without a
    // check.
    void SetUp() override {
        StartPackaged();
        Service()->Show();
        panel = Child<Foldout>(Named("ToolbarPanel"), "FPS Counter");
        ASSERT_NE(panel, nullptr);
        positioning = Child<Foldout>(*panel, "Positioning");
        ASSERT_NE(positioning, nullptr);
        fps = Core::GetService<FpsCounterService>();
    }
    // Throws instead of asserting, because the ASSERT macros only work in functions that return
    // void. The exception fails the running test.
    Button& ButtonIn(const Engine::DocUi::VisualElement& parent, const std::string& text) {
        auto* button = Child<Button>(parent, text);
        if (button == nullptr) throw std::runtime_error("no button " + text);
        return *button;
    }
    // Looks at direct children only: the edge sliders have to be asked for through positioning,
    // Opacity and Target Frame Rate through panel. The label must match exactly.
    Slider& SliderIn(const Engine::DocUi::VisualElement& parent, const std::string& label) {
        for (const auto& child : parent.Children())
            if (auto* slider = dynamic_cast<Slider*>(child.get()); slider != nullptr && slider->labelElement().text == label)
                return *slider;
        throw std::runtime_error("no slider " + label);
    }
    std::array<float, 4> Edges() const {
        auto* d = fps->displayer();
        return {d->XStart(), d->XEnd(), d->YStart(), d->YEnd()};
    }
    // A key that was never written reads as an empty string, which is how a test sees that an edge
    // was not stored.
    std::vector<std::string> StoredEdges() const {
        std::vector<std::string> stored;
        for (const char* key : {"fpsXStart", "fpsXEnd", "fpsYStart", "fpsYEnd"})
            stored.push_back(world.prefs().GetString(std::string("TesterGuiPrefs_") + key));
        return stored;
    }

    Foldout* panel = nullptr;
    Foldout* positioning = nullptr;
    std::shared_ptr<FpsCounterService> fps;
};

TEST_F(FpsCounterFoldoutTest, ControlsComeInOrderAndTheShowButtonsAlternate) {
    EXPECT_EQ(Texts(*panel), (std::vector<std::string>{"Show Fps Counter", "Hide Fps Counter", "Slider", "Positioning",
                                                       "Slider", "Place marker"}));
    EXPECT_FALSE(positioning->value()) << "closed";
    Button& show = ButtonIn(*panel, "Show Fps Counter");
    Button& hide = ButtonIn(*panel, "Hide Fps Counter");
    EXPECT_TRUE(show.enabledSelf());
    EXPECT_FALSE(hide.enabledSelf());
    show.Click();
    EXPECT_TRUE(fps->IsVisible());
    // Nothing stored: the graph goes to the bottom while the sliders still show the top preset.
    EXPECT_EQ(Edges(), (std::array<float, 4>{0.02f, 0.98f, 0.86f, 0.95f}));
    EXPECT_FLOAT_EQ(SliderIn(*positioning, "Y Start").value(), 0.01f);
    EXPECT_FALSE(show.enabledSelf());
    EXPECT_TRUE(hide.enabledSelf());
    hide.Click();
    EXPECT_FALSE(fps->IsVisible());
    EXPECT_TRUE(show.enabledSelf());
    EXPECT_FALSE(hide.enabledSelf());

    ButtonIn(*panel, "Place marker").Click();
    EXPECT_EQ(fps->samples()->GetLastValue(), -1.0f);
}

TEST_F(FpsCounterFoldoutTest, OpacityAndPositionAreStoredAndApplied) {
    Slider& opacity = SliderIn(*panel, "Opacity");
    EXPECT_FLOAT_EQ(opacity.value(), 0.8f) << "the panel's default, not the settings' 0.6";
    EXPECT_FLOAT_EQ(fps->displayer()->Opacity(), 0.6f) << "kept until the slider moves";
    // The slider raises 0.1 to 0.2, and the raised value is what reaches both the preferences and
    // the displayer.
    opacity.SetValue(0.1f);
    EXPECT_FLOAT_EQ(opacity.value(), 0.2f) << "the slider's lower bound";
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_fpsOpacity"), "0.2");
    EXPECT_FLOAT_EQ(fps->displayer()->Opacity(), 0.2f);

    EXPECT_EQ(Edges(), (std::array<float, 4>{0.025f, 0.98f, 0.01f, 0.12f})) << "set from the sliders when filled";
    // X End is 0.98 in both presets: its slider never changes, so nothing is written for it.
    ButtonIn(*positioning, "Position on Bottom").Click();
    EXPECT_EQ(StoredEdges(), (std::vector<std::string>{"0.02", "", "0.86", "0.95"}));
    EXPECT_EQ(Edges(), (std::array<float, 4>{0.02f, 0.98f, 0.86f, 0.95f}));
    ButtonIn(*positioning, "Position on top").Click();
    EXPECT_EQ(StoredEdges(), (std::vector<std::string>{"0.025", "", "0.01", "0.12"}));
    SliderIn(*positioning, "Y End").SetValue(0.5f);
    EXPECT_FLOAT_EQ(fps->displayer()->YEnd(), 0.5f);

    // Showing reads the stored edges again.
    fps->Show();
    // Y End comes back as the 0.5 that its slider stored, while X End has no stored text and still
    // gets 0.98. The comparison is exact, so the edges must survive the trip through text
    // unchanged.
    EXPECT_EQ(Edges(), (std::array<float, 4>{0.025f, 0.98f, 0.01f, 0.5f}));
}

TEST_F(FpsCounterFoldoutTest, TheFrameRateSliderSetsWholeRates) {
    Slider& rate = SliderIn(*panel, "Target Frame Rate");
    EXPECT_FLOAT_EQ(rate.value(), 60.0f);
    // The fraction is cut off, not rounded: 37.8 gives 37, and the slider is set back to 37 so
    // that it shows the rate in use.
    rate.SetValue(37.8f);
    EXPECT_EQ(world.time().targetFrameRate(), 37);
    EXPECT_FLOAT_EQ(rate.value(), 37.0f);
    EXPECT_EQ(StatusText(), "Set target frame rate = 37 ");
    rate.SetValue(1.0f);
    EXPECT_EQ(world.time().targetFrameRate(), 5) << "the slider's lower bound";
}

}  // namespace
