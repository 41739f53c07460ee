#include "framework/modules/tester_gui/ElementFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/docui/TreeDump.h"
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
        ElementFactory factory;
        auto element = c.make(factory);
        EXPECT_EQ(TreeDump::Of(*element), c.dump);
        ASSERT_EQ(factory.Content()->childCount(), 1u) << "Add appends what Get makes";
        EXPECT_EQ(factory.Content()->ElementAt(0), element.get());
    }
}

TEST_F(ElementFactoryTest, ActionsRunAsPressedAndNeverBehindCancel) {
    ElementFactory factory;
    std::vector<std::string> ran;
    auto onOff = factory.AddOnOffToggle("Sound", false, [&] { ran.push_back("on"); }, [&] { ran.push_back("off"); });
    for (int i = 0; i < 2; ++i) {
        Child<Button>(*onOff, "On")->Click();
        Child<Button>(*onOff, "Off")->Click();
    }
    auto confirmation = factory.AddConfirmation("Wipe", [&] { ran.push_back("confirmed"); });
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
    toggle->SetValue(true);
    toggle->SetValue(false);
    EXPECT_EQ(toggled, (std::vector<bool>{false}));

    // The stored forms start at the default (nothing is stored yet) and say so once.
    std::vector<float> moved;
    auto slider = factory.GetSlider("Volume", "volume", 0.25f, [&](float v) { moved.push_back(v); });
    factory.GetToggle("Vibrate", "vibrate", nullptr, true);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->SetValue(0.5f);
    EXPECT_EQ(moved, (std::vector<float>{0.5f}));
    EXPECT_EQ(TextOf(*slider->HierarchyChildren().back()), "0.5");
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "Stored controls are not kept yet"), 1u);
}

TEST_F(ElementFactoryTest, LogResultWritesTheEngineLogAndTheTargetInCallOrder) {
    auto panel = std::make_shared<Foldout>("Cleanup");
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
    EXPECT_TRUE(log.Contains("[] quiet"));
    EXPECT_EQ(more->childCount(), 0u);
    EXPECT_EQ(panel->childCount(), 4u);
    factory.AddSubFactory("Last");
    factory.AddLabel("after");
    EXPECT_EQ(Texts(*panel).back(), "after");
}

TEST_F(ElementFactoryTest, CopyPutsTheValueOnTheClipboard) {
    StartPackaged();
    ElementFactory factory;
    auto box = factory.AddCopiableValue("Id", std::string("abc-123"));
    box->Q<Button>()->Click();
    EXPECT_EQ(world.GetSystem<Platform::Clipboard>().text(), "abc-123");
}

}  // namespace
