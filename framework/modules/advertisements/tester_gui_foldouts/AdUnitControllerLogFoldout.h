#pragma once
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/World.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Tasks.h"
#include "engine/text/CompositeFormat.h"
#include "framework/modules/advertisements/controllers/AdUnitController.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdTesterTexts.h"
#include "framework/modules/advertisements/tester_gui_foldouts/FoldoutUpdates.h"
#include "framework/modules/advertisements_interface/IRewardedAdResult.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui_interface/IElementFactory.h"

namespace Lumora::Advertisements::TesterGUI {

// The running log of one unit tester: the controller's events and the calls
// made from the panel, one time-stamped row each, while `update` is on. It
// lives as long as its root foldout (which holds it), and so do its
// subscriptions: a refill of the overlay leaves no handler writing into
// discarded elements.
template <class T>
class AdUnitControllerLogFoldout : public FoldoutUpdates, public std::enable_shared_from_this<AdUnitControllerLogFoldout<T>> {
public:
    static constexpr const char* headerFormat = "Logs ({0})";
    static constexpr float MinimumLogOpacity = 0.7f;
    static constexpr float LogFadeSpeed = 0.6f;
    static constexpr const char* LeftArrow = "\xE2\x86\x90 ";
    static constexpr const char* RightArrow = "\xE2\x86\x92 ";

    // Made through Create: the root holds the panel.
    static std::shared_ptr<AdUnitControllerLogFoldout> Create(ElementFactoryContract& factory,
                                                              std::shared_ptr<AdUnitController<T>> controller,
                                                              Engine::DocUi::Foldout* parent, bool startOpen) {
        auto panel = std::shared_ptr<AdUnitControllerLogFoldout>(new AdUnitControllerLogFoldout());
        panel->Build(factory, parent, startOpen);
        panel->Subscribe(controller);
        return panel;
    }

    // The log foldout, for the caller to place: the panel keeps it only until then.
    std::shared_ptr<Engine::DocUi::Foldout> Root() {
        auto placed = root.lock();
        unplaced.reset();
        return placed;
    }
    int LogCount() const { return logCount; }

    void LogIncoming(const std::string& message) { Log(LeftArrow + message); }
    void LogSent(const std::string& message) { Log(RightArrow + message); }

    void Log(const std::string& message) {
        if (!update) return;
        try {
            auto foldout = root.lock();
            if (!foldout) return;
            ++logCount;
            auto row = std::make_shared<Engine::DocUi::VisualElement>();
            row->style.flexDirection = Engine::DocUi::FlexDirection::Row;
            row->style.marginLeft = Engine::DocUi::Length::Pixels(-10.0f);
            row->style.marginTop = Engine::DocUi::Length::Pixels(-5.0f);
            auto time = std::make_shared<Engine::DocUi::Label>(AdTesterTexts::SecondsSinceStartup("F3") + "s");
            time->style.fontSize = 9.0f;
            time->style.width = Engine::DocUi::Length::Pixels(40.0f);
            row->Add(time);
            row->Add(std::make_shared<Engine::DocUi::Label>(message));
            foldout->Add(row);
            foldout->SetText(Engine::TextFormat::FormatComposite(headerFormat, logCount));
            cts.Cancel();
            cts = Engine::CancellationTokenSource();
            Fade(this->weak_from_this(), foldout, cts.Token()).Forget();
        } catch (const std::exception&) {
            // A line that cannot be added is dropped; the panel goes on.
        }
    }

    // Removes the lines; the count and the header stay. The first call makes the "Clear" button.
    void Clear() {
        auto foldout = root.lock();
        if (!foldout) return;
        foldout->Clear();
    }

private:
    AdUnitControllerLogFoldout() = default;

    void Build(ElementFactoryContract& factory, Engine::DocUi::Foldout* parent, bool startOpen) {
        if (parent != nullptr) AttachToFoldoutWIthUpdates(*parent);
        auto foldout = factory.GetSubFoldout(Engine::TextFormat::FormatComposite(headerFormat, 0));
        if (startOpen) foldout->SetValueWithoutNotify(true);
        foldout->style.opacity = MinimumLogOpacity;
        foldout->Hold(this->shared_from_this());
        root = foldout;
        unplaced = foldout;
        auto clear = factory.GetButton("Clear", [weak = this->weak_from_this()] {
            if (auto self = weak.lock()) self->Clear();
        });
        clear->style.height = Engine::DocUi::Length::Pixels(22.0f);
        foldout->header().HierarchyAdd(clear);
        clearButton = clear;
        Clear();
    }

    // Once: the subscriptions end with the panel, so the controller is not kept.
    void Subscribe(const std::shared_ptr<AdUnitController<T>>& controller) {
        if (!controller) return;
        subscriptions.push_back(controller->Ready().Subscribe([this] { LogIncoming("Ready event"); }));
        subscriptions.push_back(controller->Showing().Subscribe([this] { LogIncoming("Showing event"); }));
        subscriptions.push_back(controller->WillShow().Subscribe([this] { LogIncoming("WillShow event"); }));
        subscriptions.push_back(controller->ShowFailed().Subscribe([this] { LogIncoming("ShowFailed event"); }));
        subscriptions.push_back(controller->PrepareFailed().Subscribe([this] { LogIncoming("PrepareFailed event"); }));
        subscriptions.push_back(controller->Finished().Subscribe([this](const std::shared_ptr<T>& result) {
            if (!result) return;
            const std::string provider = AdTesterTexts::ProviderName(result->ProviderType());
            if (auto rewarded = std::dynamic_pointer_cast<IRewardedAdResult>(result)) {
                LogIncoming(Engine::TextFormat::FormatComposite("Finished Success:{0} Rewarded:{1} Clicked:{2} \n{3}",
                                                                rewarded->WasSuccess(), rewarded->WasRewarded(),
                                                                rewarded->WasClicked(), provider));
            } else {
                LogIncoming(Engine::TextFormat::FormatComposite("Finished Success:{0} Clicked:{1}  \n{2}",
                                                                result->WasSuccess(), result->WasClicked(), provider));
            }
        }));
    }

    // Flashes the log and lets it settle back to its resting opacity, once a
    // frame on the unscaled frame time (so it also ends while the game is paused).
    static Engine::Task<void> Fade(std::weak_ptr<AdUnitControllerLogFoldout> weakSelf,
                                   std::weak_ptr<Engine::DocUi::VisualElement> element, Engine::CancellationToken token) {
        try {
            {
                auto self = weakSelf.lock();
                if (!self || !self->update) co_return;
            }
            float opacity = 1.0f;
            while (opacity > MinimumLogOpacity) {
                if (token.IsCancellationRequested()) co_return;
                auto target = element.lock();
                const Engine::World* world = Core::World();
                if (!target || world == nullptr) co_return;
                target->style.opacity = opacity;
                opacity -= LogFadeSpeed * world->time().unscaledDeltaTime();
                target.reset();
                co_await Engine::Yield();
            }
        } catch (...) {
            // A fade that fails just ends.
        }
    }

    std::weak_ptr<Engine::DocUi::Foldout> root;
    std::shared_ptr<Engine::DocUi::Foldout> unplaced;
    std::weak_ptr<Engine::DocUi::Button> clearButton;
    int logCount = 0;
    Engine::CancellationTokenSource cts;
    std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Lumora::Advertisements::TesterGUI
