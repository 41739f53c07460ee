#pragma once
// The tester GUI with its console, and what the console tests read of it: the
// panel, the rows the overlay shows (as the runner lists them) and the
// controls of the console tool panels by their texts.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/docui/DocumentDump.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Slider.h"
#include "engine/docui/TextField.h"
#include "engine/docui/Toggle.h"
#include "engine/log/Log.h"
#include "framework/garnisher/firebase_remote_config/AndroidFirebaseRemoteConfig.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigWrapper.h"
#include "framework/modules/tester_gui/output_panel/OutputPanel.h"
#include "tests/framework/tester_gui/TesterGUIFixture.h"

namespace TesterGUITesting {

class ConsoleFixture : public TesterGUIFixture {
protected:
    using VisualElement = Engine::DocUi::VisualElement;

    std::shared_ptr<Lumora::TesterGUI::Output::OutputPanel> Console() const { return Service()->Console(); }
    // After the start-up's late answers (remote config and the like) have logged.
    void ShowOverlay() {
        SettleLateAnswers();
        Service()->Show();
        ASSERT_TRUE(Service()->IsVisible());
        world.StepFrame();
    }
    // The answers of the start-up's workers arrive and are logged, so the console stays still.
    void SettleLateAnswers() {
        world.Advance(3.0f);
        try {
            if (auto remote = std::dynamic_pointer_cast<Lumora::Firebase::Android::AndroidFirebaseRemoteConfig>(
                    Lumora::Firebase::FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()))
                remote->WaitForWorker();
        } catch (const std::exception&) {
            // No remote config in this set-up: nothing runs on its worker.
        }
        world.GetSystem<Platform::Java::JavaBridge>().WaitUntilIdle();
        world.StepFrames(3);
    }
    static void LogLines(int count, const std::string& stem = "line ") {
        for (int i = 1; i <= count; ++i) Engine::Log::Info(stem + std::to_string(i));
    }

    // The console rows the shown overlay lists, top to bottom.
    std::vector<std::string> Rows() {
        std::vector<Engine::DocUi::DocumentDump::Item> items;
        Engine::DocUi::DocumentDump::List(world, items);
        std::vector<std::string> rows;
        for (const auto& item : items)
            if (item.kind == Engine::DocUi::DocumentDump::Kind::Row && item.id.starts_with("TesterGUI/OutputPanel/row "))
                rows.push_back(item.text);
        return rows;
    }

    // A tool panel's foldout by title.
    Engine::DocUi::Foldout& Tool(const std::string& title) const {
        auto* found = Child<Engine::DocUi::Foldout>(Named("ToolbarPanel"), title);
        if (found == nullptr) throw std::runtime_error("no tool panel " + title);
        return *found;
    }
    // The first control under `scope` with the text (a foldout's own header left out).
    template <class T>
    static T& Control(const VisualElement& scope, const std::string& text) {
        if (T* found = FindControl<T>(scope, text)) return *found;
        throw std::runtime_error("no control " + text);
    }
    template <class T>
    static T* FindControl(const VisualElement& scope, const std::string& text) {
        for (const auto& child : scope.HierarchyChildren()) {
            const auto* foldout = dynamic_cast<const Engine::DocUi::Foldout*>(&scope);
            const bool header = foldout != nullptr && &foldout->header() == child.get();
            if (auto* typed = dynamic_cast<T*>(child.get()); typed != nullptr && !header && ControlText(*child) == text)
                return typed;
            if (T* deeper = FindControl<T>(*child, text)) return deeper;
        }
        return nullptr;
    }
    static std::string ControlText(const VisualElement& element) {
        if (auto* field = dynamic_cast<const Engine::DocUi::TextField*>(&element)) return field->label;
        if (auto* slider = dynamic_cast<const Engine::DocUi::Slider*>(&element)) return slider->labelElement().text;
        return TextOf(element);
    }
};

}  // namespace TesterGUITesting
