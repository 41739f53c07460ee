// The tool panels that ship with the tester GUI and the framework, each
// filled as the overlay fills it, on the packaged framework in a test world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentCatalog.h"
#include "engine/docui/Slider.h"
#include "engine/storage/Prefs.h"
#include "framework/modules/application_metadata/ApplicationMetadataFoldout.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/tester_gui/foldouts/BasicAppInfoFoldout.h"
#include "framework/modules/tester_gui/foldouts/ObjectBrowserFoldout.h"
#include "framework/modules/tester_gui/foldouts/CleanupFoldout.h"
#include "framework/modules/tester_gui/foldouts/CustomParameters.h"
#include "framework/modules/tester_gui/foldouts/ModuleInfoFoldout.h"
#include "framework/modules/tester_gui/foldouts/TimeFoldout.h"
#include "framework/modules/tester_gui_interface/ICustomParameter.h"
#include "platform/device/ApplicationInfo.h"
#include "platform/device/Clipboard.h"
#include "tests/framework/tester_gui/TesterGUIFixture.h"

namespace BuiltInPanelProbes {

// An inspected component: a ranged float, a bool, an other field and methods of every signature.
class Gauge : public Engine::Component {
public:
    float pressure() const { return pressure_; }
    void SetPressure(float v) { pressure_ = v; }
    bool open() const { return open_; }
    void SetOpen(bool v) { open_ = v; }
    // Takes nothing and returns nothing, the one signature below that gets a button; the counter
    // proves that a click reached the object.
    void Vent() { ++vented; }
    float Read() const { return pressure_; }
    void Tune(float v) { pressure_ = v; }
    int vented = 0;

private:
    float pressure_ = 40.0f;
    bool open_ = false;
};

// A parameter whose starting value, 15, lies outside its own range of 0 to 10, so a test can tell
// the clamped slider from the untouched value.
class Receiver : public Engine::Component, public Lumora::TesterGUI::ICustomParameter {
public:
    std::string ParameterName() const override { return "speedup"; }
    float Value() const override { return value; }
    void SetValue(float v) override { value = v; }
    Engine::Vector2 Range() const override { return {0.0f, 10.0f}; }
    Engine::GameObject* Holder() const override { return &gameObject(); }
    std::string ComponentName() const override { return "Receiver"; }
    float value = 15.0f;
};

}  // namespace BuiltInPanelProbes

namespace {

using Engine::DocUi::Button;
using Engine::DocUi::Foldout;
using Engine::DocUi::Slider;
using Engine::DocUi::Toggle;
using Engine::DocUi::VisualElement;

// Adds to the shared fixture a way to flatten a filled panel into strings, so a whole panel can be
// compared with one expected list, order included. FillNew creates and fills a panel, Rows
// describes its direct children, and Sub and Confirm reach into nested foldouts.
class BuiltInPanelsTest : public TesterGUITesting::TesterGUIFixture {
protected:
    // One line per content child: labels and buttons by text, value boxes as
    // "name = value", sliders and toggles with their state.
    static std::vector<std::string> Rows(const VisualElement& element) {
        std::vector<std::string> rows;
        for (const auto& child : element.Children()) rows.push_back(RowOf(*child));
        return rows;
    }
    static std::string RowOf(const VisualElement& element) {
        // A value box keeps its name one level down, as the first child of its first child, and
        // its value in the second child. at() throws if that layout changes, instead of reading
        // past the end.
        if (element.ClassListContains("valueBox")) {
            const auto& parts = element.Children();
            return TextOf(*parts.at(0)->Children().at(0)) + " = " + TextOf(*parts.at(1));
        }
        // The specific controls are tested before the plain text fallback, which would lose their
        // state. An empty label leaves two spaces, as in "slider  10 [0, 10]".
        if (auto* slider = dynamic_cast<const Slider*>(&element))
            return "slider " + slider->labelElement().text + " " + Engine::TextFormat::RoundTrip(slider->value()) + " [" +
                   Engine::TextFormat::RoundTrip(slider->lowValue()) + ", " +
                   Engine::TextFormat::RoundTrip(slider->highValue()) + "]";
        if (auto* toggle = dynamic_cast<const Toggle*>(&element))
            return "toggle " + toggle->label + (toggle->value() ? " on" : " off");
        if (dynamic_cast<const Button*>(&element) != nullptr) return "button " + TextOf(element);
        return TextOf(element);
    }
    // Hands the panel object back through the argument, for tests that go on to use its own
    // accessors, such as the sliders of the time panel.
    template <class Panel>
    std::shared_ptr<Foldout> FillNew(std::shared_ptr<Panel>& panel) {
        panel = std::make_shared<Panel>();
        return Fill(*panel);
    }
    template <class Panel>
    std::shared_ptr<Foldout> FillNew() {
        // This reference to the panel ends on return; a test that needs the panel object itself
        // should use the overload above.
        std::shared_ptr<Panel> panel;
        return FillNew(panel);
    }
    // Throws with the title when the foldout is missing, so the failure names what was sought
    // instead of dereferencing null.
    static Foldout& Sub(const VisualElement& element, const std::string& title) {
        auto* foldout = Child<Foldout>(element, title);
        if (foldout == nullptr) throw std::runtime_error("no foldout " + title);
        return *foldout;
    }
    // Looks for Confirm inside the titled foldout, because several actions of the cleanup panel
    // have a button with that same text.
    static void Confirm(const VisualElement& panel, const std::string& title) {
        Child<Button>(Sub(panel, title), "Confirm")->Click();
    }
};

TEST_F(BuiltInPanelsTest, TheBuiltInPanelsAreFoundWithTheirNamesAndDefaultVisibility) {
    StartPackaged();
    struct PanelCase {
        const char* type;
        const char* name;
        bool listed;  // in the overlay by default
    };
    const PanelCase cases[] = {
        {"Lumora.TesterGUI.BasicAppInfoFoldout", "Basic App Info", true},
        {"Lumora.TesterGUI.BasicInspectorFoldout", "Basic Inspector", false},
        {"Lumora.TesterGUI.CleanupFoldout", "Cleanup", true},
        {"Lumora.TesterGUI.CustomParameters", "Custom Params", false},
        {"Lumora.TesterGUI.TimeFoldout", "Time", true},
        {"Lumora.ModuleInfo.TesterGUI.ModuleInfoFoldout", "Core Module Versions", true},
        {"Lumora.TesterGUI.ApplicationMetadataFoldout", "Application Metadata", true},
    };
    // Names of the panels the overlay lists by itself. Panels marked false in the table are absent
    // here and yet can be created by type name.
    std::vector<std::string> shown;
    for (const auto& panel : Service()->ToolFoldouts()) shown.push_back(panel->Name());
    for (const auto& c : cases) {
        auto panel = CreatePanel(c.type);
        ASSERT_TRUE(panel) << c.type;
        EXPECT_EQ(panel->Name(), c.name);
        // Counting instead of searching also catches a panel that is listed twice.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), c.name), c.listed ? 1 : 0) << c.name;
    }
}

TEST_F(BuiltInPanelsTest, BasicAppInfoShowsTheApplicationFactsInOrderAndTheInstallerOnlyWhenKnown) {
    // The locale supplies two expected rows: en-GB gives the region GB and the language English.
    world.device().SetLocale("en-GB");
    world.device().SetOperatingSystem("Linux 6.1 test");
    StartPackaged();
    // Both passes share one framework start, so the installer is read when the panel is filled.
    // The empty name must leave out the whole row, not show an empty one.
    for (const std::string installer : {"", "com.android.vending"}) {
        world.device().SetInstallerName(installer);
        // Drops what the previous pass left under the root before a new panel is filled.
        root->Clear();
        std::vector<std::string> expected{"SystemLocaleProvider.RegionInfo :GB", "Device.Language :English",
                                          "Platform: Linux"};
        if (!installer.empty()) expected.push_back("Installer: " + installer);
        for (const std::string row :
             {"Company name: Restaurant Games", "Product Name = Restaurant", "Engine Version = 1.0.0",
              "Device.OperatingSystem  = Linux 6.1 test", "Version: = 1.0.0"})
            expected.push_back(row);
        expected.push_back("Persistent Data Path = " + Lumora::Host::Application::PersistentDataPath());
        expected.push_back("Console log path = ");  // no log file in this process
        EXPECT_EQ(Rows(*FillNew<Lumora::TesterGUI::BasicAppInfoFoldout>()), expected) << installer;
    }
}

TEST_F(BuiltInPanelsTest, TheInspectorFillsEachObjectOnceAndWritesOnlyWhatIsMoved) {
    using BuiltInPanelProbes::Gauge;
    StartPackaged();
    // Registration decides what the inspector can show and in which order: the ranged value
    // becomes a slider, the bool a toggle, and the Other entry read-only text made by its lambda.
    world.GetSystem<Engine::ComponentCatalog>()
        .Register<Gauge>()
        .Value("pressure", &Gauge::pressure, &Gauge::SetPressure, Engine::ComponentCatalog::Range{0.0f, 100.0f})
        .Value("open", &Gauge::open, &Gauge::SetOpen)
        .Other("unit", [](const Gauge&) { return std::string("bar"); })
        .Method("Vent", &Gauge::Vent)
        .Method("Read", &Gauge::Read)
        .Method("Tune", &Gauge::Tune);
    // Boiler has two direct children, Pipe and Tank, and Valve belongs to Pipe. The counts in the
    // titles cover direct children only, hence Boiler (2), Pipe (1) and Tank (0).
    Engine::GameObject& boiler = world.CreateGameObject("Boiler");
    Gauge& gauge = boiler.AddComponent<Gauge>();
    Engine::GameObject& pipe = world.CreateGameObject("Pipe", &boiler.transform());
    world.CreateGameObject("Valve", &pipe.transform());
    world.CreateGameObject("Tank", &boiler.transform());

    auto panel = FillNew<Lumora::TesterGUI::ObjectBrowserFoldout>();
    EXPECT_EQ(Texts(*panel), (std::vector<std::string>{world.activeScene().name(), "DontDestroyOnLoad"}));
    Foldout& object = Sub(Sub(*panel, world.activeScene().name()), "Boiler (2)");
    EXPECT_EQ(object.childCount(), 0u) << "filled at its first opening";
    const std::vector<std::string> filled{"toggle Active: on", "[Components on Boiler (2)]", "Children:", "- Pipe (1)",
                                          "- Tank (0)"};
    // Filling again at a later opening would repeat the rows, so three rounds of opening and
    // closing must give the same list.
    for (int opening = 0; opening < 3; ++opening) {
        object.SetValue(true);
        EXPECT_EQ(Rows(object), filled) << "opening " << opening;
        object.SetValue(false);
    }
    // A child object is a foldout of the same kind, filled at its own first opening, which lets
    // the tree be walked level by level.
    Foldout& child = Sub(object, "- Pipe (1)");
    child.SetValue(true);
    EXPECT_EQ(Rows(child), (std::vector<std::string>{"toggle Active: on", "[Components on Pipe (1)]", "Children:",
                                                     "- Valve (0)"}));

    // Neither of these two foldouts is opened here; their rows came with the filling of the object
    // that holds them.
    Foldout& component = Sub(Sub(object, "[Components on Boiler (2)]"), "[Gauge] (Component)");
    // No button for a method with a result or parameters, nor for the base's two.
    EXPECT_EQ(Rows(component), (std::vector<std::string>{"slider pressure 40 [0, 100]", "toggle open off", "unit: bar",
                                                         "button Vent"}));
    EXPECT_EQ(gauge.pressure(), 40.0f) << "opening writes nothing";
    // The text showing the current value belongs to the slider's inner hierarchy, not to its
    // content children, so it is reached through HierarchyChildren.
    EXPECT_EQ(TextOf(*Child<Slider>(component, "Slider")->HierarchyChildren().back()), "40") << "the shown value";
    // From here on the controls write through the registered setters: the slider calls
    // SetPressure, the toggle SetOpen, and the button Vent.
    Child<Slider>(component, "Slider")->SetValue(70.0f);
    EXPECT_EQ(gauge.pressure(), 70.0f);
    Child<Toggle>(component, "open")->SetValue(true);
    EXPECT_TRUE(gauge.open());
    Child<Button>(component, "Vent")->Click();
    EXPECT_EQ(gauge.vented, 1);
    // This toggle belongs to the object, not the component, and switches the whole game object
    // off.
    Child<Toggle>(object, "Active:")->SetValue(false);
    EXPECT_FALSE(boiler.activeSelf());
}

TEST_F(BuiltInPanelsTest, CleanupActsOnlyOnConfirmAndKeepsTheOpenStore) {
    const std::filesystem::path data = world.paths().PersistentDataPath();
    // Puts the preferences file inside the folder that is about to be cleared, so the cleanup
    // meets a store that is open and in use. This comes before the start, so the framework runs on
    // this store from the beginning.
    world.SetPrefs(Engine::Prefs::OpenFile(data / "prefs.db"));
    StartPackaged();
    std::filesystem::create_directories(data / "cache");
    std::ofstream(data / "cache" / "a.bin") << "x";
    std::ofstream(data / "notes.txt") << "x";
    world.prefs().SetInt("kept", 1);
    // Flushing puts the stored key on disk, so prefs.db holds real content when the folder is
    // cleared.
    ASSERT_TRUE(world.prefs().Flush());

    auto panel = FillNew<Lumora::TesterGUI::CleanupFoldout>();
    // The four risky actions appear as foldout titles, each hiding its Confirm button, while Core
    // Reinit is a plain button that acts at once.
    EXPECT_EQ(Rows(*panel), (std::vector<std::string>{data.string(), "Clear Persistent Data Path", "Clear Prefs",
                                                      "CrashTest", "Quit", "button Core Reinit"}));
    Foldout& clear = Sub(*panel, "Clear Persistent Data Path");
    clear.SetValue(true);
    Child<Button>(clear, "Cancel")->Click();
    EXPECT_TRUE(std::filesystem::exists(data / "notes.txt")) << "nothing before Confirm";

    // A recording of the console writes into the folder: it stops first.
    const auto& console = Service()->Console();
    // A running recording is what the deletion has to deal with, so the assertion after it makes
    // sure that one really started.
    console->StartRecordingLog(false);
    ASSERT_TRUE(console->IsRecording());
    Confirm(*panel, "Clear Persistent Data Path");
    EXPECT_FALSE(console->IsRecording());
    EXPECT_FALSE(std::filesystem::exists(data / "notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(data / "cache"));
    // The contents go but the folder itself stays, along with prefs.db.
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
    // The outcome is appended to the panel as its last child, naming both what was deleted and
    // what was kept.
    const std::string result = TextOf(*panel->Children().back());
    EXPECT_NE(result.find("notes.txt"), std::string::npos) << result;
    EXPECT_NE(result.find("kept prefs.db"), std::string::npos) << result;
    EXPECT_TRUE(log.Contains("[Cleanup] Deleting the contents of " + data.string() + " recursively"));
    // The store still works, and the game's next save still lands.
    EXPECT_EQ(world.prefs().GetInt("kept"), 1);
    world.prefs().SetInt("after", 2);
    EXPECT_TRUE(world.prefs().Flush());

    // Clears the keys through the store: both the one saved before the folder was cleared and the
    // one saved after it must be gone.
    Confirm(*panel, "Clear Prefs");
    EXPECT_FALSE(world.prefs().HasKey("kept"));
    EXPECT_FALSE(world.prefs().HasKey("after"));
    EXPECT_NE(TextOf(*panel->Children().back()).find("next save"), std::string::npos);

    // On this platform the action gets no further than its log line, so the framework must still
    // be running afterwards.
    Confirm(*panel, "CrashTest");
    EXPECT_TRUE(log.Contains("[Cleanup] Starting crash test (Android only)"));
    EXPECT_TRUE(Core::IsInitialized());

    // Checked before the click to show that none of the earlier actions had asked to quit. Quit
    // comes last because the world counts as quitting from then on.
    EXPECT_FALSE(world.isQuitting());
    Confirm(*panel, "Quit");
    EXPECT_TRUE(world.isQuitting());
}

TEST_F(BuiltInPanelsTest, CoreReinitRestartsTheFrameworkAndTheOverlayReopens) {
    // The restart does not wait for remote configuration, whose answer comes from a worker at its own pace.
    StartPackaged({}, [](nlohmann::json& config) { config["servicesFacade"]["waitForRemoteConfig"] = false; });
    // Showing the overlay stores visibility 1. The restart hides it on the way down, so seeing it
    // again afterwards depends on that stored value having survived.
    Service()->Show();
    ASSERT_EQ(StoredVisibility(), 1);
    auto panel = FillNew<Lumora::TesterGUI::CleanupFoldout>();
    Child<Button>(*panel, "Core Reinit")->Click();
    EXPECT_TRUE(log.Contains("Re-initializing Core"));
    // The click only begins the restart; the framework has to settle before its state can be
    // checked.
    TestSupport::SettleFrameworkStart(world);
    ASSERT_TRUE(Core::IsInitialized());
    // The service is asked for again instead of being kept across the restart, which takes the
    // earlier one down.
    ASSERT_TRUE(Service());
    EXPECT_TRUE(Service()->IsVisible());
    EXPECT_EQ(StoredVisibility(), 1) << "the shutdown hides without forgetting";
}

TEST_F(BuiltInPanelsTest, CustomParamsHidesItselfWithoutParametersAndClampsOnlyTheSlider) {
    StartPackaged();
    auto none = FillNew<Lumora::TesterGUI::CustomParameters>();
    EXPECT_EQ(Texts(*none), (std::vector<std::string>{Lumora::TesterGUI::CustomParameters::NoneFoundText}));
    // The explanation is still put in the panel, but the panel takes itself out of the layout, so
    // it uses no room in the overlay.
    EXPECT_EQ(none->style.display, Engine::DocUi::Display::None);

    auto& receiver = world.CreateGameObject("Oven").AddComponent<BuiltInPanelProbes::Receiver>();
    auto panel = FillNew<Lumora::TesterGUI::CustomParameters>();
    EXPECT_EQ(panel->style.display, Engine::DocUi::Display::Flex);
    // The slider is clamped to 10 while the receiver keeps 15: building the panel must not write
    // the clamped value back. The double space comes from the slider's empty label.
    EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"[Oven] speedup", "slider  10 [0, 10]"}));
    EXPECT_EQ(receiver.value, 15.0f) << "until the slider is moved";
    Child<Slider>(*panel, "Slider")->SetValue(4.0f);
    EXPECT_EQ(receiver.value, 4.0f);
}

TEST_F(BuiltInPanelsTest, TimeSetsTheScaleAndTheFrameRateAsItsControlsSay) {
    StartPackaged();
    Service()->Show();
    // Kept beside the foldout because the checks below read the sliders through the panel's
    // accessors.
    std::shared_ptr<Lumora::TesterGUI::TimeFoldout> time;
    auto panel = FillNew(time);
    EXPECT_EQ(Rows(*panel),
              (std::vector<std::string>{"Time scale:", "slider Time Scale: 1 [0, 2]", "Target Frame Rate",
                                        "slider Target Frame Rate 60 [5, 60]", "button Freeze time", "button Normal time",
                                        "button Time Scale=0.25", "button Time Scale=2", "button Time Scale=4"}));
    struct PresetCase {
        const char* button;
        float scale;
        float slider;
    };
    // The order makes every click change the scale. For the first preset the world runs at 4 while
    // the slider, limited to 0 to 2, stops at 2; writing the slider's value back would pull the
    // scale down to 2.
    for (const PresetCase& c : {PresetCase{"Time Scale=4", 4.0f, 2.0f}, PresetCase{"Freeze time", 0.0f, 0.0f},
                                PresetCase{"Time Scale=0.25", 0.25f, 0.25f}, PresetCase{"Normal time", 1.0f, 1.0f},
                                PresetCase{"Time Scale=2", 2.0f, 2.0f}}) {
        Child<Button>(*panel, c.button)->Click();
        EXPECT_EQ(world.time().timeScale(), c.scale) << c.button;
        EXPECT_EQ(time->timeScaleSlider()->value(), c.slider) << c.button;
    }
    EXPECT_EQ(TextOf(*panel->Children().at(0)), "Time scale:") << "the buttons leave the label";
    // Moving the slider by hand does update the label, unlike the preset buttons.
    time->timeScaleSlider()->SetValue(0.5f);
    EXPECT_EQ(world.time().timeScale(), 0.5f);
    EXPECT_EQ(TextOf(*panel->Children().at(0)), "Time scale: 0.5");

    // The fraction is cut off, not rounded: 37.8 becomes 37, and the slider is set back to 37 so
    // that it agrees with the frame rate in use.
    time->frameRateSlider()->SetValue(37.8f);
    EXPECT_EQ(world.time().targetFrameRate(), 37);
    EXPECT_EQ(time->frameRateSlider()->value(), 37.0f);
    // Child 2 is the frame rate's label, after the time scale's label and slider.
    EXPECT_EQ(TextOf(*panel->Children().at(2)), "Target Frame Rate =37");
    EXPECT_EQ(StatusText(), "Set target frame rate = 37 ");
}

TEST_F(BuiltInPanelsTest, ModuleVersionsShowTheirStreamButBetaAndCopyAllToTheClipboard) {
    // The three versions cover the cases of the part after the slash: rc is shown, beta is left
    // out, and a version without a slash keeps an empty place, as in "2.0 / ". The file order c,
    // a, b also differs from the displayed order.
    StartPackaged({}, {},
                  {{"Core/CoreModuleVersions.json",
                    R"([{"id": "c", "version": "1.0/rc", "displayName": "Gamma"},
                        {"id": "a", "version": "1.4.2/beta", "displayName": "Alpha"},
                        {"id": "b", "version": "2.0", "displayName": "beta two"}])"}});
    auto panel = FillNew<Lumora::ModuleInfo::TesterGUI::ModuleInfoFoldout>();
    // Alpha, beta two, Gamma is the order both by id and by name without regard to case; a
    // case-sensitive sort by name would put Gamma before beta two.
    EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"button Copy versions to clipboard", "Alpha = a 1.4.2",
                                                      "beta two = b 2.0 / ", "Gamma = c 1.0 / rc"}));
    // The copied text starts with a heading and uses display names without ids, but treats the
    // part after the slash as the rows do.
    Child<Button>(*panel, "Copy versions to clipboard")->Click();
    EXPECT_EQ(world.GetSystem<Platform::Clipboard>().text(),
              "Core Module Versions:\nAlpha : 1.4.2\nbeta two : 2.0 / \nGamma : 1.0 / rc\n");
    EXPECT_TRUE(log.Contains("Module versions Copied to clipboard:\n"));
}

TEST_F(BuiltInPanelsTest, ApplicationMetadataShowsWhatTheServiceAndTheNodeHold) {
    using Lumora::TesterGUI::ApplicationMetadataFoldout;
    // Before the framework runs there is neither world nor service.
    EXPECT_EQ(Rows(*FillNew<ApplicationMetadataFoldout>()),
              (std::vector<std::string>{"App identifier = no value", ApplicationMetadataFoldout::NoStoreIdentifierText}));
    // Removes the panel filled before the start, so the second one is looked at on its own.
    root->Clear();
    // The store id comes from the configuration node and has to be set before the start; it then
    // adds the last of the three rows.
    StartPackaged({}, [](nlohmann::json& config) { config["core_applicationMetadata"]["appStoreId"] = "id123"; });
    EXPECT_EQ(Rows(*FillNew<ApplicationMetadataFoldout>()),
              (std::vector<std::string>{"App identifier = com.restaurant.idle",
                                        "StoreApplicationIdentifier = com.restaurant.idle", "AppStore Id (meta) = id123"}));
}

TEST_F(BuiltInPanelsTest, ApplicationMetadataWithoutIdentifierOrNodeSaysSo) {
    using Lumora::TesterGUI::ApplicationMetadataFoldout;
    // An empty identifier is a different case from having no world: the row ends after the equals
    // sign instead of saying "no value".
    world.GetSystem<Platform::ApplicationInfo>().SetIdentifier("");
    // Erasing the node takes away the store id, so its row is missing too and the fallback text
    // closes the list.
    StartPackaged({}, [](nlohmann::json& config) { config.erase("core_applicationMetadata"); });
    EXPECT_EQ(Rows(*FillNew<ApplicationMetadataFoldout>()),
              (std::vector<std::string>{"App identifier = ", ApplicationMetadataFoldout::NoStoreIdentifierText}));
}

}  // namespace
