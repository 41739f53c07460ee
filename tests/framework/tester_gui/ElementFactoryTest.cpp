/*
 * Checks the factory from which the tool panels get their controls: the element trees it builds,
 * when the callbacks run, and what is logged, stored or copied. Add methods put the control into
 * the factory's content, while Get methods only return it, which is why some tests make the same
 * control twice. Tests that touch preferences, the overlay or the clipboard start the framework
 * first; the others use a bare factory. Several callbacks record the state they find while
 * running, so that the order of storing, reporting and calling can be checked.
 */
#include "framework/modules/tester_gui/ElementFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/docui/TreeDump.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "framework/modules/tester_gui/TesterGUIDocumentHandler.h"
#include "framework/modules/tester_gui/TesterGUIService.h"
#include "framework/modules/tester_gui/configuration/PrefsParam.h"
#include "platform/device/Clipboard.h"
#include "tests/support/TesterPanelWorld.h"

namespace {

using Engine::DocUi::Button;
using Engine::DocUi::Foldout;
using Engine::DocUi::TreeDump;
using Engine::DocUi::VisualElement;
using Lumora::TesterGUI::ElementFactory;

class ElementFactoryTest : public TestSupport::TesterPanelWorld {};

TEST_F(ElementFactoryTest, ControlsAreBuiltAsTheToolPanelsExpect) {
    // dump is the whole expected tree as text: one element per line, indented by depth, with its
    // classes, name, text and value. A class or child too many therefore fails as well.
    struct FactoryCase {
        const char* what;
        std::function<std::shared_ptr<VisualElement>(ElementFactory&)> make;
        const char* dump;
    };
    const FactoryCase cases[] = {
        {"a missing value says so and offers no Copy",
         [](ElementFactory& f) { return f.AddValueLabel("Id", std::nullopt, true); },
         "VisualElement.valueBox\n  VisualElement\n    Label.dimText \"Id\"\n  Label.valueDescription \"no value\"\n"},
        {"an empty text is a value, with Copy",
         [](ElementFactory& f) { return f.AddCopiableValue("Id", std::string()); },
         "VisualElement.valueBox\n  VisualElement\n    Label.dimText \"Id\"\n    Button.valueCopy \"Copy\"\n  Label \"\"\n"},
        {"a value that is not copiable",
         [](ElementFactory& f) { return f.AddValueLabel("Id", std::string("x"), false); },
         "VisualElement.valueBox\n  VisualElement\n    Label.dimText \"Id\"\n  Label \"x\"\n"},
        {"a confirmation starts closed, Cancel first",
         [](ElementFactory& f) { return f.AddConfirmation("Reset", [] {}); },
         "Foldout.sub-foldout \"Reset\" [closed]\n  Toggle \"Reset\" = False\n  VisualElement#content\n"
         "    Button.cancel-button \"Cancel\"\n    Button.confirm-button \"Confirm\"\n"},
        {"on/off ignores its default and starts closed",
         [](ElementFactory& f) { return f.AddOnOffToggle("Sound", true, [] {}, [] {}); },
         "Foldout \"Sound\" [closed]\n  Toggle \"Sound\" = False\n  VisualElement#content\n    Button.on \"On\"\n    Button.off \"Off\"\n"},
        {"the base slider ends on 0..1 at 0 with its value label inside",
         [](ElementFactory& f) { return f.AddSlider("Speed"); },
         "Slider.sliderValue \"Speed\" 0 [0, 1]\n  Label.sliderLabel \"Speed\"\n  Label.sliderValueLabel \"0\"\n"},
        {"a toggle starts at its default",
         [](ElementFactory& f) { return f.AddToggle("Mute", nullptr, true); }, "Toggle.toggleNested \"Mute\" = True\n"},
        {"a drop-down selects its first choice",
         [](ElementFactory& f) { return f.AddDropdownField("Level", nullptr, {"easy", "hard"}); },
         "DropdownField.dropdownField \"Level\" = \"easy\"\n"},
        {"a value description", [](ElementFactory& f) { return f.AddValueLabel("3 units"); },
         "Label.valueDescription \"3 units\"\n"},
    };
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new factory for each case, so its content holds exactly the one element just added.
        ElementFactory factory;
        auto element = c.make(factory);
        EXPECT_EQ(TreeDump::Of(*element), c.dump);
        // Stops the test when the count is wrong, as the next check reads the first child.
        ASSERT_EQ(factory.Content()->childCount(), 1u) << "Add appends what Get makes";
        EXPECT_EQ(factory.Content()->ElementAt(0), element.get());
    }
}

TEST_F(ElementFactoryTest, ActionsRunAsPressedAndNeverBehindCancel) {
    ElementFactory factory;
    std::vector<std::string> ran;
    auto onOff = factory.AddOnOffToggle("Sound", false, [&] { ran.push_back("on"); }, [&] { ran.push_back("off"); });
    // Two rounds show that the buttons keep no state: On runs its action again after Off.
    for (int i = 0; i < 2; ++i) {
        Child<Button>(*onOff, "On")->Click();
        Child<Button>(*onOff, "Off")->Click();
    }
    auto confirmation = factory.AddConfirmation("Wipe", [&] { ran.push_back("confirmed"); });
    // Opens the foldout as a tester would, so that the value afterwards tells whether the button
    // closed it.
    confirmation->SetValue(true);
    Child<Button>(*confirmation, "Cancel")->Click();
    EXPECT_FALSE(confirmation->value()) << "Cancel closes";
    confirmation->SetValue(true);
    Child<Button>(*confirmation, "Confirm")->Click();
    EXPECT_TRUE(confirmation->value()) << "Confirm leaves it open";
    EXPECT_EQ(ran, (std::vector<std::string>{"on", "off", "on", "off", "confirmed"}));

    // A toggle's default calls nothing; a change does, with the new value.
    std::vector<bool> toggled;
    auto toggle = factory.AddToggle("Mute", [&](bool v) { toggled.push_back(v); }, true);
    // The toggle already starts at true, so this is no change and calls nothing; only the switch
    // to false is recorded.
    toggle->SetValue(true);
    toggle->SetValue(false);
    EXPECT_EQ(toggled, (std::vector<bool>{false}));

}

TEST_F(ElementFactoryTest, LogResultWritesTheEngineLogAndTheTargetInCallOrder) {
    auto panel = std::make_shared<Foldout>("Cleanup");
    // The same foldout is the content and the target for results, so these appear below the
    // controls in the order of the calls.
    ElementFactory factory(panel, "Cleanup", panel);
    factory.AddButton("Clear cache", [] {});
    factory.LogResult("first");
    factory.LogResult("second");
    EXPECT_EQ(Texts(*panel), (std::vector<std::string>{"Clear cache", "first", "second"}));
    EXPECT_TRUE(log.Contains("[Cleanup] first"));
    EXPECT_TRUE(log.Contains("[Cleanup] second"));

    // A sub-factory adds a closed sub-foldout and has no log target: only the log line.
    auto sub = factory.GetSubFactory("More");
    auto* more = Child<Foldout>(*panel, "More");
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->value());
    EXPECT_EQ(sub->Content().get(), more);
    sub->LogResult("quiet");
    // The sub-factory does not take over the title "Cleanup", so the brackets in the log line are
    // empty.
    EXPECT_TRUE(log.Contains("[] quiet"));
    EXPECT_EQ(more->childCount(), 0u);
    // The button, the two results and the sub-foldout; the sub-factory's result added nothing.
    EXPECT_EQ(panel->childCount(), 4u);
    factory.AddSubFactory("Last");
    factory.AddLabel("after");
    EXPECT_EQ(Texts(*panel).back(), "after");
}

TEST_F(ElementFactoryTest, StoredSlidersAndTogglesKeepTheirValueUnderTheirKey) {
    StartPackaged();
    Engine::Prefs& prefs = world.prefs();
    ElementFactory factory;
    std::vector<std::string> seen;
    // The default 1.7 lies outside 0 to 1, so the slider shows 1. Reading the key with its own
    // default still gives 1.7, so the limited value was not written back.
    auto slider = factory.GetSlider("Volume", "volume", 1.7f, [&](float v) {
        seen.push_back(Engine::TextFormat::RoundTrip(v) + " stored " + prefs.GetString("TesterGuiPrefs_volume"));
    });
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "held at the nearer bound";
    EXPECT_FALSE(prefs.HasKey("TesterGuiPrefs_volume")) << "the initial value calls and stores nothing";
    EXPECT_FLOAT_EQ(Lumora::TesterGUI::Configuration::FloatParam("volume", 1.7f).Value(), 1.7f);
    // The callback reads the preferences while it runs and already finds 0.25, so storing comes
    // first.
    slider->SetValue(0.25f);
    EXPECT_EQ(seen, (std::vector<std::string>{"0.25 stored 0.25"})) << "stored first, then called";
    // The same key with another default: the stored 0.25 wins over 0.9.
    EXPECT_FLOAT_EQ(factory.GetSlider("Volume", "volume", 0.9f, nullptr)->value(), 0.25f);
    EXPECT_FLOAT_EQ(factory.GetSlider("Fresh", "fresh", 0.5f, nullptr)->value(), 0.5f) << "nothing stored: the default";

    seen.clear();
    auto toggle = factory.GetToggle("Vibrate", "vibrate", [&](bool v) {
        seen.push_back(std::string(v ? "on" : "off") + " stored " + prefs.GetString("TesterGuiPrefs_vibrate"));
    }, true);
    EXPECT_TRUE(toggle->value());
    toggle->SetValue(false);
    // The reverse of the slider: during the callback the key is not yet written, and "False" is
    // there only after it returns. A callback that needs the new value has to use its argument.
    EXPECT_EQ(seen, (std::vector<std::string>{"off stored "})) << "called first, then stored";
    EXPECT_EQ(prefs.GetString("TesterGuiPrefs_vibrate"), "False");
    EXPECT_FALSE(factory.GetToggle("Vibrate", "vibrate", nullptr, true)->value());
}

TEST_F(ElementFactoryTest, AnAddedButtonTellsItWasClickedOnlyWhileTheOverlayIsVisible) {
    StartPackaged();
    auto service = Core::GetService<Lumora::TesterGUI::TesterGUIService>();
    service->Show();
    auto* handler = Lumora::TesterGUI::TesterGUIDocumentHandler::Instance();
    // The label exists only while the overlay is shown, so the service must show it before this
    // search.
    auto* shown = handler->document()->rootVisualElement()->Q("statusBar")->Q<Engine::DocUi::Label>();
    ASSERT_NE(shown, nullptr);
    // Held: hiding drops the document's tree.
    auto status = std::static_pointer_cast<Engine::DocUi::Label>(shown->SharedSelf());
    ElementFactory factory;
    std::vector<std::string> ran;
    // Records the status text at the moment the action runs. "Reset clicked" is already there, so
    // the report comes before the action and an action may replace it.
    auto added = factory.AddButton("Reset", [&] { ran.push_back("reset sees " + status->text); });
    auto plain = factory.GetButton("Plain", [&] { ran.push_back("plain"); });
    added->Click();
    plain->Click();
    // Still the text of the added button: a click on the one from GetButton reports nothing.
    EXPECT_EQ(status->text, "Reset clicked");
    service->Hide();
    status->text = "kept";
    // With the overlay hidden the action runs as before, but the status text is left alone.
    added->Click();
    EXPECT_EQ(status->text, "kept");
    EXPECT_EQ(ran, (std::vector<std::string>{"reset sees Reset clicked", "plain", "reset sees kept"}));

    // A drop-down without choices selects nothing.
    EXPECT_EQ(factory.GetDropdownField("None", nullptr, {})->index(), -1);
}

TEST_F(ElementFactoryTest, CopyPutsTheValueOnTheClipboard) {
    StartPackaged();
    ElementFactory factory;
    auto box = factory.AddCopiableValue("Id", std::string("abc-123"));
    // The box contains a single button, Copy. The clipboard gets the value without its label.
    box->Q<Button>()->Click();
    EXPECT_EQ(world.GetSystem<Platform::Clipboard>().text(), "abc-123");
}

}  // namespace
