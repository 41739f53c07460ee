#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/docui/Documents.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/Slider.h"
#include "engine/docui/Toggle.h"
#include "engine/docui/TreeDump.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::DocUi::Button;
using Engine::DocUi::Documents;
using Engine::DocUi::DropdownField;
using Engine::DocUi::Foldout;
using Engine::DocUi::Label;
using Engine::DocUi::Slider;
using Engine::DocUi::Toggle;
using Engine::DocUi::TreeDump;
using Engine::DocUi::VisualElement;

TEST(DocUiTest, AScheduledItemRunsOnRealTimeOnlyWhileAttached) {
    Engine::Testing::TestWorld world;
    world.time().SetTimeScale(0.0f);  // paused game: real time still runs
    auto root = world.GetSystem<Documents>().CreateRoot("overlay");
    auto panel = std::make_shared<VisualElement>("panel");
    auto label = std::make_shared<Label>("tick");
    panel->Add(label);
    std::vector<int> runsAtFrame;
    label->Schedule([&] { runsAtFrame.push_back(static_cast<int>(world.time().frameCount())); }, 100);

    world.StepFrames(3);
    EXPECT_TRUE(runsAtFrame.empty()) << "detached: nothing runs";

    root->Add(panel);
    const int attachedAt = static_cast<int>(world.time().frameCount()) + 1;
    world.StepFrames(19);
    // 100 ms is six frames of 1/60 s.
    EXPECT_EQ(runsAtFrame, (std::vector<int>{attachedAt, attachedAt + 6, attachedAt + 12, attachedAt + 18}));

    root->Remove(*panel);
    EXPECT_FALSE(label->IsAttached());
    runsAtFrame.clear();
    world.StepFrames(12);
    EXPECT_TRUE(runsAtFrame.empty()) << "removed: it stops";

    // An item that detaches its subtree stops the items below it in the same frame.
    root->Add(panel);
    panel->Schedule([&] { panel->RemoveFromHierarchy(); }, 0);
    world.StepFrame();
    EXPECT_TRUE(runsAtFrame.empty());
}

TEST(DocUiTest, ChildrenReparentAndFoldoutsKeepTheirHeaderFirst) {
    auto a = std::make_shared<VisualElement>("a");
    auto b = std::make_shared<VisualElement>("b");
    auto child = std::make_shared<Label>("x");
    a->Add(child);
    b->Add(child);
    EXPECT_EQ(a->childCount(), 0u) << "adding re-parents";
    ASSERT_EQ(b->childCount(), 1u);
    EXPECT_EQ(child->parent(), b.get());
    EXPECT_THROW(child->Add(b), std::invalid_argument) << "no cycles";

    auto foldout = std::make_shared<Foldout>("Logs (0)");
    foldout->Add(child);
    foldout->header().HierarchyAdd(std::make_shared<Button>("Clear"));
    EXPECT_EQ(foldout->Q<Toggle>(), &foldout->header());
    ASSERT_EQ(foldout->childCount(), 1u) << "children go into the content";
    EXPECT_EQ(foldout->HierarchyChildren().front().get(), &foldout->header());
    EXPECT_EQ(TreeDump::Of(*foldout),
              "Foldout \"Logs (0)\" [open]\n"
              "  Toggle \"Logs (0)\" = True\n"
              "    Button \"Clear\"\n"
              "  VisualElement#content\n"
              "    Label \"x\"\n");
    foldout->Clear();
    EXPECT_EQ(foldout->childCount(), 0u);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(foldout->HierarchyChildren().size(), 2u) << "Clear keeps the header";
}

TEST(DocUiTest, ControlsRaiseRealChangesOnly) {
    Toggle toggle("Disable");
    std::vector<bool> seen;
    toggle.valueChanged().Add([&](bool v) { seen.push_back(v); });
    toggle.SetValue(false);  // its own value
    toggle.SetValue(true);
    toggle.SetValue(true);
    toggle.SetValueWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{true}));

    Foldout foldout("Status");
    std::vector<bool> open;
    foldout.valueChanged().Add([&](bool v) { open.push_back(v); });
    foldout.SetValue(false);
    foldout.SetValue(true);
    EXPECT_EQ(open, (std::vector<bool>{false, true}));

    Slider slider("Volume", 0.0f, 1.0f);
    std::vector<float> values;
    slider.valueChanged().Add([&](float v) { values.push_back(v); });
    slider.SetValue(3.0f);   // held at the upper bound
    slider.SetValue(1.0f);   // no change
    slider.SetHighValue(0.5f);  // the bound moves the value with it
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.5f}));

    DropdownField dropdown("Level", {"a", "b"}, 0);
    std::vector<std::string> picked;
    dropdown.valueChanged().Add([&](const std::string& v) { picked.push_back(v); });
    EXPECT_FALSE(dropdown.SetValue("c"));
    EXPECT_TRUE(dropdown.SetValue("b"));
    dropdown.SetIndex(1);
    EXPECT_EQ(picked, (std::vector<std::string>{"b"}));

    Button button("Go");
    int clicks = 0;
    button.clicked().Add([&] { ++clicks; });
    button.Click();
    button.Click();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
