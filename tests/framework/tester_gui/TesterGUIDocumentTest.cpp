/*
 * Drives the overlay document through its service and checks what reaches the element tree, the
 * panel settings, the store and the log. Values are usually written to the store first, then the
 * overlay is shown, since showing is what binds stored values to the sliders and foldouts. Later
 * steps move the controls and follow the effect back to the store and the status line. The failure
 * tests break the layout, the root or the binding and check that the game's event system and the
 * developer console return to their earlier state, and that a later show works once the cause is
 * gone.
 */
#include "framework/modules/tester_gui/TesterGUIDocumentHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/docui/Button.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/ScrollView.h"
#include "engine/docui/Slider.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "tests/framework/tester_gui/ProbePanels.h"
#include "tests/framework/tester_gui/TesterGUIFixture.h"

namespace {

using Engine::DocUi::Foldout;
using Engine::DocUi::Length;
using Engine::DocUi::Slider;
using Lumora::TesterGUI::TesterGUIDocumentHandler;

class TesterGUIDocumentTest : public TesterGUITesting::TesterGUIFixture {
protected:
    // Uses EXPECT because a fatal assertion can't be used in a function that returns a value. The
    // -1 then makes the caller's comparison fail too, instead of reading an absent width.
    float WidthPercent(const char* name) {
        const auto& width = Named(name).style.width;
        EXPECT_TRUE(width && width->unit == Engine::DocUi::LengthUnit::Percent) << name;
        return width ? width->value : -1.0f;
    }
    Foldout* Tool(const std::string& title) { return Child<Foldout>(Named("ToolbarPanel"), title); }
    float PanelDpi() { return TesterGUIDocumentHandler::Instance()->document()->panelSettings()->referenceDpi; }
};

TEST_F(TesterGUIDocumentTest, TheBindingFillsHeaderSplitDpiAndToolColumnFromTheStore) {
    // Only the tool column's share is stored; the console gets the rest, so 60 gives 60 and 40
    // percent.
    world.prefs().SetString("TesterGuiPrefs_TESTERGUI_LAYOUT", "60");
    StartPackaged(TesterGUIProbes::RegisterBindingProbes);
    auto service = Service();
    service->Show();
    ASSERT_TRUE(service->IsVisible());
    EXPECT_EQ(TextOf(Named("appHeader")), "[Restaurant  com.restaurant.idle]  1.0.0");
    EXPECT_FLOAT_EQ(WidthPercent("ToolbarPanel"), 60.0f);
    EXPECT_FLOAT_EQ(WidthPercent("OutputPanel"), 40.0f);
    EXPECT_EQ(Named("OutputPanel").Q<Engine::DocUi::ScrollView>(), nullptr) << "the placeholder makes way for the console";
    EXPECT_FLOAT_EQ(PanelDpi(), 160.0f);

    // The tool column: a panel that adds nothing is left out, a throwing one logged and left out.
    const std::vector<std::string> titles = ToolTitles();
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Empty"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Throwing Fill"), titles.end());
    EXPECT_TRUE(log.Contains("[TesterGUI] Exception while getting foldout content for Throwing Fill: fill failed"));
    // The service still lists both probe panels, the empty one and the throwing one. Only the
    // column lacks them, hence two fewer titles than foldouts.
    EXPECT_EQ(titles.size(), service->ToolFoldouts().size() - 2);

    // The split slider stores, applies and tells, the last only while visible.
    auto split = std::static_pointer_cast<Slider>(Named("ConsolePosSlider").SharedSelf());
    split->SetValue(80.0f);
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_TESTERGUI_LAYOUT"), "80");
    EXPECT_FLOAT_EQ(WidthPercent("ToolbarPanel"), 80.0f);
    EXPECT_FLOAT_EQ(WidthPercent("OutputPanel"), 20.0f);
    EXPECT_EQ(StatusText(), "Layout split 80");
    auto status = std::static_pointer_cast<Engine::DocUi::Label>(Named("statusBar").Q<Engine::DocUi::Label>()->SharedSelf());
    auto dpi = std::static_pointer_cast<Slider>(Named("ScreenScaleSlider").SharedSelf());
    dpi->SetValue(200.0f);
    EXPECT_EQ(status->text, "Setting dpi: 200");
    EXPECT_FLOAT_EQ(PanelDpi(), 200.0f);
    service->Hide();
    // The status text still reads as the DPI change left it, which shows that a hidden overlay
    // takes the new split without reporting it.
    split->SetValue(50.0f);
    EXPECT_EQ(status->text, "Setting dpi: 200") << "hidden: no status";

    // The stored DPI applies at the next show at once.
    service->Show();
    EXPECT_FLOAT_EQ(PanelDpi(), 200.0f);
}

TEST_F(TesterGUIDocumentTest, ADpiEqualToTheLayoutsLeavesThePanelSettingsAloneAndBadValuesAreClamped) {
    // The slider limits the stored 500 to 80, and the split is taken from the slider, so the
    // console keeps 20 percent. Using the raw number would leave it a negative width.
    world.prefs().SetString("TesterGuiPrefs_TESTERGUI_LAYOUT", "500");
    world.prefs().SetString("TesterGuiPrefs_TESTERGUI_DPI", "160");
    // A layout DPI of 150 differs from the slider's 160, so the test can tell untouched panel
    // settings from ones that were written with the stored value.
    StartPackaged({}, {}, {{"TesterGUI_PanelSettings.json", R"({"referenceDpi": 150})"}});
    Service()->Show();
    EXPECT_FLOAT_EQ(PanelDpi(), 150.0f) << "160 is the slider's own value: no change raised";
    EXPECT_FLOAT_EQ(WidthPercent("ToolbarPanel"), 80.0f) << "the slider's clamped value";
    EXPECT_FLOAT_EQ(WidthPercent("OutputPanel"), 20.0f);
    Service()->Hide();
    // 5 is raised to the lower bound of 90. That differs from the slider's 160, so this time a
    // change is raised and reaches the panel settings.
    world.prefs().SetString("TesterGuiPrefs_TESTERGUI_DPI", "5");
    Service()->Show();
    EXPECT_FLOAT_EQ(PanelDpi(), 90.0f) << "the slider's lower bound";
}

TEST_F(TesterGUIDocumentTest, TheToolPanelOpenedLastOpensAloneAtTheNextShow) {
    StartPackaged();
    auto service = Service();
    service->Show();
    const std::vector<std::string> titles = ToolTitles();
    ASSERT_GE(titles.size(), 2u);
    // The second title, so that a column that simply opened its first panel would not pass.
    const std::string b = titles[1];
    Tool(b)->SetValue(true);
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_FoldoutPref"), b);
    Tool(b)->SetValue(false);
    EXPECT_EQ(world.prefs().GetString("TesterGuiPrefs_FoldoutPref"), b) << "closing keeps it";
    service->Hide();
    service->Show();
    // Checks every foldout, as the remembered one must be open and all others closed.
    for (const std::string& title : ToolTitles()) EXPECT_EQ(Tool(title)->value(), title == b) << title;

    // Escape closes like the close button and stores the closed state.
    world.GetSystem<Engine::Input>().InjectKey(Engine::Key::Escape);
    world.StepFrame();
    EXPECT_FALSE(service->IsVisible());
    // 0 is a stored closed state; with no entry at all the helper would return -1.
    EXPECT_EQ(StoredVisibility(), 0);
    service->Show();
    Child<Engine::DocUi::Button>(*Named("CloseButton").parent(), "X")->Click();
    EXPECT_FALSE(service->IsVisible());
}

TEST_F(TesterGUIDocumentTest, AMissingLayoutFailsOnceLoudlyThenEveryShowSaysItCannot) {
    StartPackaged({}, [](nlohmann::json& config) {
        config["TesterGUIConfigNode"]["displayConfiguration"]["uxmlFileName"] = "Missing_Layout";
    });
    Engine::Log::SetDeveloperConsoleVisible(true);
    // Three shows against one load error and three show errors: the failed load is reported once,
    // but each request still gets its own answer in the log.
    for (int i = 0; i < 3; ++i) Service()->Show();
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "[TesterGUIDocumentHandler:CheckDocument] Failed to load UXML Layout."), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "[TesterGUI] Could not show UI Document."), 3u);
    EXPECT_FALSE(Service()->IsVisible());
    EXPECT_TRUE(Engine::Log::DeveloperConsoleVisible()) << "the console comes back";
    EXPECT_TRUE(world.GetSystem<Engine::EventSystem>().enabled());
    // The console flag is set through static calls and does not belong to the test's world object,
    // so the test puts it back itself.
    Engine::Log::SetDeveloperConsoleVisible(false);
}

// A binding that throws at its first show only.
struct ThrowingNameProbe : TesterGUIProbes::LabelProbe {
    // Static because the test registers only the type and has no instance in hand. At 0 the panel
    // behaves normally, so it gets through startup and throws only once a case arms it.
    static inline int throwsLeft = 0;
    std::string Name() const override {
        if (throwsLeft > 0) {
            // Counted down before the throw, so that one armed failure spoils one call and the
            // next show finds a working name.
            --throwsLeft;
            throw std::runtime_error("no name");
        }
        return "Named late";
    }
};

TEST_F(TesterGUIDocumentTest, AFailedShowGivesBackTheGamesInputAndTheConsoleAndALaterShowWorks) {
    StartPackaged([](Lumora::Utility::ReflectionUtility& types) {
        TesterGUIProbes::RegisterProbe<ThrowingNameProbe>(types, "ThrowingNameProbe");
    });
    auto& events = world.GetSystem<Engine::EventSystem>();
    struct FailureCase {
        const char* what;
        std::function<void(TesterGUIDocumentTest&)> breakIt;
        std::function<void(TesterGUIDocumentTest&)> mendIt;
        const char* logged;
    };
    // The first case stays broken until its object is active again, so it needs mending. The
    // second uses up its single throw during the failed show and has nothing to mend.
    const FailureCase cases[] = {
        {"a document without a root",
         [](TesterGUIDocumentTest&) { TesterGUIDocumentHandler::Instance()->gameObject().SetActive(false); },
         [](TesterGUIDocumentTest&) { TesterGUIDocumentHandler::Instance()->gameObject().SetActive(true); },
         "[TesterGUI] Could not find root visual element, loading document failed?"},
        {"a binding that throws", [](TesterGUIDocumentTest&) { ThrowingNameProbe::throwsLeft = 1; },
         [](TesterGUIDocumentTest&) {}, "[TesterGUI] Exception while binding the document: no name"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // Turned on before each failing show, so that the check afterwards proves the console was
        // given back and not merely never shown.
        Engine::Log::SetDeveloperConsoleVisible(true);
        c.breakIt(*this);
        Service()->Show();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(Service()->IsVisible());
        EXPECT_FALSE(TesterGUIDocumentHandler::isVisible());
        EXPECT_TRUE(events.enabled()) << "the game's canvas input works again";
        EXPECT_TRUE(Engine::Log::DeveloperConsoleVisible());
        c.mendIt(*this);
        Service()->Show();
        EXPECT_TRUE(Service()->IsVisible());
        EXPECT_FALSE(events.enabled()) << "shown: the canvas input waits";
        EXPECT_FALSE(Engine::Log::DeveloperConsoleVisible());
        // Leaves the overlay closed, so the next case again begins with a hidden overlay and the
        // canvas input enabled.
        Service()->Hide();
        EXPECT_TRUE(events.enabled());
    }
    Engine::Log::SetDeveloperConsoleVisible(false);
}

TEST_F(TesterGUIDocumentTest, TheStatusFadesFromGreenToDimWhiteOnScaledTime) {
    StartPackaged();
    Service()->Show();
    auto* status = Named("statusBar").Q<Engine::DocUi::Label>();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->ClassListContains("warning"));
    // At scale 0 the advance adds no scaled time. A fade on unscaled time would have reached 0.4
    // here, since 0.6 is enough for it below.
    world.time().SetTimeScale(0.0f);
    world.Advance(1.0f);
    EXPECT_NE(status->style.opacity, 0.4f) << "a paused game holds the fade";
    world.time().SetTimeScale(1.0f);
    world.Advance(0.6f);
    EXPECT_FLOAT_EQ(status->style.opacity, 0.4f);
    ASSERT_TRUE(status->style.color);
    EXPECT_FLOAT_EQ(status->style.color->g, 1.0f);
    // Green alone can have a full g, so it is r at 1 that shows the colour has moved on towards
    // white.
    EXPECT_FLOAT_EQ(status->style.color->r, 1.0f);
}

}  // namespace
