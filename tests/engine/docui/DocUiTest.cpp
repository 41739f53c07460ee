/*
 * Checks the document UI's element tree and controls: scheduled work, reparenting, queries, the
 * enabled state and the events of value controls. Elements are made directly, without a layout
 * text; the scheduling tests attach them to a root in a test world, since items run while attached
 * and as frames are stepped. Toggle, slider, text field and dropdown share one contract test, by
 * way of a table of adapters that hide their different types.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/docui/Documents.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/ScrollView.h"
#include "engine/docui/Slider.h"
#include "engine/docui/TextField.h"
#include "engine/docui/Toggle.h"
#include "engine/docui/TreeDump.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::DocUi::Button;
using Engine::DocUi::Documents;
using Engine::DocUi::DropdownField;
using Engine::DocUi::Foldout;
using Engine::DocUi::Label;
using Engine::DocUi::ScrollView;
using Engine::DocUi::Slider;
using Engine::DocUi::TextField;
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
    // Scheduled while the panel hangs on no root: the item is kept and waits for its element to be
    // attached.
    label->Schedule([&] { runsAtFrame.push_back(static_cast<int>(world.time().frameCount())); }, 100);

    world.StepFrames(3);
    EXPECT_TRUE(runsAtFrame.empty()) << "detached: nothing runs";

    root->Add(panel);
    // The item runs in the first frame after attaching, not a full interval later.
    const int attachedAt = static_cast<int>(world.time().frameCount()) + 1;
    // Nineteen frames reach from attachedAt to attachedAt + 18, just far enough for the fourth
    // run.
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
    // The label's item would be due in the first frame after attaching, as before; the panel's
    // item runs ahead of it and takes the subtree away first.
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
    // b already holds child, so hanging b below it would close a loop.
    EXPECT_THROW(child->Add(b), std::invalid_argument) << "no cycles";

    auto foldout = std::make_shared<Foldout>("Logs (0)");
    // Add on a foldout goes to its content, while HierarchyAdd on the header adds directly to that
    // element. Hence childCount sees the label alone, and HierarchyChildren holds the header and
    // the content.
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

// One contract for every value control, checked over each of them.
struct ValueControlCase {
    const char* kind;
    // Gives a new control at its initial value on each call; the contract test asks several times
    // per case.
    std::function<std::shared_ptr<VisualElement>()> make;
    // Sets the k-th of three distinct values (0 is the control's initial one).
    std::function<void(VisualElement&, int)> set;
    std::function<void(VisualElement&, int)> setQuietly;
    std::function<std::string(VisualElement&)> read;
    // Wraps a plain callback in a handler with the control's own signature.
    std::function<void(VisualElement&, std::function<void()>)> listen;
};

template <class T>
T& As(VisualElement& e) {
    // A cast to a reference throws std::bad_cast on a mismatch, so an adapter paired with the
    // wrong control fails loudly.
    return dynamic_cast<T&>(e);
}

std::vector<ValueControlCase> ValueControlCases() {
    // The texts are captured by copy, since the adapters outlive this function. For k = 0, 1, 2
    // the slider takes 0, 0.5, 1. The toggle, having two values, takes off, on, off; each step is
    // still a change, which the contract test needs.
    const std::vector<std::string> texts = {"", "b", "c"};
    return {
        {"toggle", [] { return std::make_shared<Toggle>("t"); },
         [](VisualElement& e, int k) { As<Toggle>(e).SetValue(k % 2 == 1); },
         [](VisualElement& e, int k) { As<Toggle>(e).SetValueWithoutNotify(k % 2 == 1); },
         [](VisualElement& e) { return std::string(As<Toggle>(e).value() ? "on" : "off"); },
         [](VisualElement& e, std::function<void()> fn) { As<Toggle>(e).valueChanged().Add([fn](bool) { fn(); }); }},
        {"slider", [] { return std::make_shared<Slider>("s", 0.0f, 1.0f); },
         [](VisualElement& e, int k) { As<Slider>(e).SetValue(0.5f * static_cast<float>(k)); },
         [](VisualElement& e, int k) { As<Slider>(e).SetValueWithoutNotify(0.5f * static_cast<float>(k)); },
         [](VisualElement& e) { return std::to_string(As<Slider>(e).value()); },
         [](VisualElement& e, std::function<void()> fn) { As<Slider>(e).valueChanged().Add([fn](float) { fn(); }); }},
        {"textfield", [] { return std::make_shared<TextField>("f"); },
         [texts](VisualElement& e, int k) { As<TextField>(e).SetValue(texts[static_cast<std::size_t>(k)]); },
         [texts](VisualElement& e, int k) { As<TextField>(e).SetValueWithoutNotify(texts[static_cast<std::size_t>(k)]); },
         [](VisualElement& e) { return As<TextField>(e).value(); },
         [](VisualElement& e, std::function<void()> fn) {
             As<TextField>(e).valueChanged().Add([fn](const std::string&, const std::string&) { fn(); });
         }},
        {"dropdown", [] { return std::make_shared<DropdownField>("d", std::vector<std::string>{"a", "b", "c"}, 0); },
         [](VisualElement& e, int k) { As<DropdownField>(e).SetIndex(k); },
         [](VisualElement& e, int k) { As<DropdownField>(e).SetIndexWithoutNotify(k); },
         [](VisualElement& e) { return As<DropdownField>(e).value(); },
         [](VisualElement& e, std::function<void()> fn) {
             As<DropdownField>(e).valueChanged().Add([fn](const std::string&) { fn(); });
         }},
    };
}

TEST(DocUiTest, ValueControlsFollowOneEventContract) {
    for (const ValueControlCase& c : ValueControlCases()) {
        SCOPED_TRACE(c.kind);
        auto control = c.make();  // detached: it fires all the same
        std::vector<std::string> seen;
        c.set(*control, 1);  // before any handler: nothing to tell
        c.listen(*control, [&] { seen.push_back("first " + c.read(*control)); });
        c.set(*control, 1);
        EXPECT_TRUE(seen.empty()) << "an equal value raises nothing";
        c.listen(*control, [&] { seen.push_back("second " + c.read(*control)); });
        c.set(*control, 2);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].substr(0, 6), "first ") << "handlers run in registration order";
        seen.clear();
        c.setQuietly(*control, 0);
        EXPECT_TRUE(seen.empty()) << "set without notify raises nothing";
        // The quiet change did take effect: the value equals that of a new control.
        EXPECT_EQ(c.read(*control), c.read(*c.make()));

        // A handler that changes the value again sees that change at once, nested.
        auto nested = c.make();
        std::vector<std::string> order;
        bool again = true;
        c.listen(*nested, [&] {
            order.push_back("enter " + c.read(*nested));
            // The exchange lets the first call alone set the value again. Setting 1 gives enter 1,
            // enter 2, leave 2, leave 2: the inner change runs to its end inside the outer
            // handler, which then reads the new value.
            if (std::exchange(again, false)) c.set(*nested, 2);
            order.push_back("leave " + c.read(*nested));
        });
        c.set(*nested, 1);
        // Read after both changes, so it is the text of value 2.
        const std::string two = c.read(*nested);
        EXPECT_EQ(order.size(), 4u);
        EXPECT_EQ(order[1], "enter " + two) << "the nested change runs before the outer handler goes on";
    }
}

TEST(DocUiTest, SliderBoundsClampSilentlyAndChangesCarryTheirValues) {
    Slider slider("Volume", 0.0f, 1.0f);
    slider.SetValueWithoutNotify(0.5f);
    std::vector<float> values;
    slider.valueChanged().Add([&](float v) { values.push_back(v); });
    // Raising the bound lifts 0.5 to 0.6 without an event; the 3.0 is then held at 1.0 and the
    // event carries that held value, so values gets one entry.
    slider.SetLowValue(0.6f);
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    slider.SetValue(3.0f);  // held at the upper bound
    EXPECT_EQ(values, (std::vector<float>{1.0f})) << "the bound moved the value silently";

    TextField field("Custom:", "old");
    std::vector<std::string> edits;
    field.valueChanged().Add([&](const std::string& before, const std::string& after) { edits.push_back(before + ">" + after); });
    field.SetValue("new");
    EXPECT_EQ(edits, (std::vector<std::string>{"old>new"}));

    DropdownField dropdown("Level", {"a", "b"}, 0);
    EXPECT_FALSE(dropdown.SetValue("c"));
    Button button("Go");
    int clicks = 0;
    button.clicked().Add([&] { ++clicks; });
    button.Click();
    button.Click();
    EXPECT_EQ(clicks, 2);
}

TEST(DocUiTest, QueriesFindTheElementItselfFirstAndDisabledReachesDown) {
    auto column = std::make_shared<ScrollView>();
    column->name = "OutputPanel";
    auto inner = std::make_shared<ScrollView>();
    auto button = std::make_shared<Button>("Close");
    button->name = "CloseButton";
    button->AddToClassList("cancel-button");
    column->Add(inner);
    inner->Add(button);
    EXPECT_EQ(column->Q<ScrollView>(), column.get()) << "the element itself is the first match";
    EXPECT_EQ(inner->Q<ScrollView>(), inner.get());
    EXPECT_EQ(column->Q("CloseButton"), button.get());
    EXPECT_EQ(column->Q<Button>("CloseButton"), button.get());
    EXPECT_EQ(column->Q<Label>("CloseButton"), nullptr) << "name and type both count";
    // With the name left open, type and class decide.
    EXPECT_EQ(column->Q<Button>({}, "cancel-button"), button.get());
    EXPECT_EQ(column->childCount(), 1u) << "children of a scroll view live in its content";
    EXPECT_TRUE(column->Contains(*button));
    EXPECT_FALSE(button->Contains(*column));

    column->SetEnabled(false);
    // enabledSelf is the button's own flag and stays untouched; enabledInHierarchy also depends on
    // the elements above, so enabling the column restores it with no step on the button.
    EXPECT_TRUE(button->enabledSelf());
    EXPECT_FALSE(button->enabledInHierarchy());
    column->SetEnabled(true);
    EXPECT_TRUE(button->enabledInHierarchy());
}

TEST(DocUiTest, AnEveryFrameItemRunsUntilItsConditionOnTheTimeItAskedFor) {
    Engine::Testing::TestWorld world;
    world.time().SetTimeScale(2.0f);
    auto root = world.GetSystem<Documents>().CreateRoot("overlay");
    auto label = std::make_shared<Label>("status");
    root->Add(label);
    float phase = 0.0f;
    std::vector<float> unscaled;
    // At time scale 2 each frame adds 2/60. Two frames give 0.067, short of 0.1, so the item still
    // runs after them.
    auto fade = label->ScheduleEveryFrameUntil([&](float dt) { phase += dt; }, [&] { return phase >= 0.1f; },
                                               Engine::DocUi::FrameTime::Scaled);
    // Meets its condition in the second frame, and its times stay at 1/60 whatever the time scale.
    auto watch = label->ScheduleEveryFrameUntil([&](float dt) { unscaled.push_back(dt); }, [&] { return unscaled.size() == 2; },
                                                Engine::DocUi::FrameTime::Unscaled);
    world.StepFrames(2);
    EXPECT_TRUE(fade->isRunning());
    EXPECT_NEAR(phase, 4.0f / 60.0f, 1e-5f) << "scaled frame time at time scale 2";
    ASSERT_EQ(unscaled.size(), 2u);
    EXPECT_NEAR(unscaled[0], 1.0f / 60.0f, 1e-6f);
    world.StepFrames(10);
    EXPECT_FALSE(fade->isRunning());
    EXPECT_FALSE(watch->isRunning());
    EXPECT_GE(phase, 0.1f);
    // The overshoot stays under one frame's step, so no further run followed the one that met the
    // condition.
    EXPECT_LT(phase, 0.1f + 2.0f / 60.0f) << "it stops once the condition holds";
    EXPECT_TRUE(label->scheduledItems().empty()) << "finished items leave the element";
}

}  // namespace
