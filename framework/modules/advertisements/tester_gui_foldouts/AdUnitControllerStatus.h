/*
 * Builds the rows once from the controller's provider list, then keeps them current through
 * callbacks scheduled on the labels. Create makes the panel, Build gives the foldout a share in
 * it, and Content hands the foldout to the caller, whose placement then decides how long both
 * live. After that the panel reaches foldout, labels and controller through weak pointers and
 * checks them at each use. Provider labels are keyed by class name, which is how the active
 * provider finds the label to highlight.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/math/Color.h"
#include "engine/text/CompositeFormat.h"
#include "framework/modules/advertisements/controllers/AdUnitController.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdTesterTexts.h"
#include "framework/modules/advertisements/tester_gui_foldouts/FoldoutUpdates.h"
#include "framework/modules/advertisements_interface/AdState.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::TesterGUI {

// The status sub-panel of one unit tester: a row per provider of the
// controller (its name, direct Prepare and Show, its state) and the
// controller's active provider, refreshed every 100 ms. It lives as long as
// its content foldout, which holds it.
template <class T>
class AdUnitControllerStatus : public FoldoutUpdates {
public:
    static constexpr int statusRefreshTime = 100;
    static constexpr float LabelOpacity = 0.7f;
    static constexpr Engine::Color SelectedProviderColor{0.6f, 0.3f, 0.7f, 0.8f};
    static constexpr const char* placement = "testergui";

    static std::shared_ptr<AdUnitControllerStatus> Create(ElementFactoryContract& factory,
                                                          std::shared_ptr<AdUnitController<T>> controller,
                                                          Engine::DocUi::Foldout* parent, bool startOpen) {
        auto panel = std::shared_ptr<AdUnitControllerStatus>(new AdUnitControllerStatus(std::move(controller)));
        // Build gets the shared pointer itself so that the foldout can hold the panel; the
        // constructor could not do this, as no shared pointer owns the object yet.
        panel->Build(factory, parent, startOpen, panel);
        return panel;
    }

    // The status foldout, for the caller to place: the panel keeps it only until then.
    std::shared_ptr<Engine::DocUi::Foldout> Content() {
        // Locked before the reset, so the local share keeps the foldout alive when `unplaced` lets
        // go. A later call returns the same foldout while someone holds it, and null afterwards.
        auto placed = content.lock();
        unplaced.reset();
        return placed;
    }
    const std::string& AdUnitName() const { return adUnitName; }

private:
    explicit AdUnitControllerStatus(std::shared_ptr<AdUnitController<T>> unitController)
        : controller(std::move(unitController)) {
        // The registry's name for the format is preferred; without a registry or an entry the C++
        // type's name is used. The result must be set before Build, which uses it in the title and
        // the provider labels.
        const Utility::ReflectionUtility* types = Core::Types();
        const Utility::TypeInfo* format = types != nullptr ? types->TypeOf<T>() : nullptr;
        adUnitName = AdTesterTexts::ShortUnitName(format != nullptr ? AdTypeNames::SimpleName(*format)
                                                                    : AdTypeNames::ClassName(typeid(T)));
    }

    void Build(ElementFactoryContract& factory, Engine::DocUi::Foldout* parent, bool startOpen,
               const std::shared_ptr<AdUnitControllerStatus>& self) {
        auto foldout = factory.GetSubFoldout("Status " + adUnitName);
        if (startOpen) foldout->SetValueWithoutNotify(true);
        foldout->Hold(self);
        content = foldout;
        unplaced = foldout;
        if (parent != nullptr) AttachToFoldoutWIthUpdates(*parent);
        // Weak because the callbacks sit on the foldout's own children; a shared pointer in them
        // would keep the foldout alive through itself.
        std::weak_ptr<Engine::DocUi::Foldout> open = foldout;
        // The provider list is read just this once: a provider added to the controller later gets
        // no row, and a controller already gone leaves the panel with the controller status alone.
        if (auto unit = controller.lock()) {
            for (const auto& provider : unit->Providers()) AddProviderRow(factory, *foldout, provider, open);
        }
        auto heading = factory.GetLabel("Controller status:");
        heading->style.opacity = LabelOpacity;
        foldout->Add(heading);
        // Stays empty until the first refresh that finds the foldout open and `update` on.
        auto status = factory.GetLabel("");
        foldout->Add(status);
        std::weak_ptr<Engine::DocUi::Label> shown = status;
        // The panel holds its labels weakly and they hold this refresh: no cycle.
        status->Schedule([this, open, shown] {
            // The foldout is locked before any member is touched: it holds the panel, so the
            // captured `this` stays valid while `folder` does.
            auto folder = open.lock();
            auto label = shown.lock();
            if (!folder || !label || !folder->value() || !update) return;
            RefreshControllerStatus(*label);
        }, statusRefreshTime);
    }

    // The provider must not be null, as its class name is read at once. The callbacks keep it
    // weakly, so once it is gone the buttons do nothing and the status stays at its last text.
    void AddProviderRow(ElementFactoryContract& factory, Engine::DocUi::Foldout& foldout,
                        const std::shared_ptr<IAdUnitProvider<T>>& provider,
                        const std::weak_ptr<Engine::DocUi::Foldout>& open) {
        const std::string className = AdTypeNames::ClassNameOf(*provider);
        auto name = factory.GetLabel(AdTesterTexts::ProviderLabel(className, adUnitName));
        name->style.marginRight = Engine::DocUi::Length::Percent(25.0f);
        name->style.marginLeft = Engine::DocUi::Length::Pixels(-2.0f);
        name->style.opacity = LabelOpacity;
        // Two providers of the same class share this key: both get a row, but the later label
        // replaces the earlier one here and is the one that can be highlighted.
        providerStatusLabels[className] = name;

        auto row = std::make_shared<Engine::DocUi::VisualElement>();
        row->style.flexDirection = Engine::DocUi::FlexDirection::Row;
        row->style.height = Engine::DocUi::Length::Pixels(20.0f);
        // Straight to the provider: the controller and its selector are bypassed.
        std::weak_ptr<IAdUnitProvider<T>> target = provider;
        auto prepare = factory.GetButton("Prepare", [target] {
            if (auto p = target.lock()) p->Prepare(placement);
        });
        auto show = factory.GetButton("Show", [target] {
            if (auto p = target.lock()) p->Show(placement);
        });
        // Two buttons of 47% leave 6% of the row for the 5-pixel spacer, which fits from a row
        // width of about 84 pixels.
        for (const auto& button : {prepare, show}) {
            button->style.width = Engine::DocUi::Length::Percent(47.0f);
            button->style.height = Engine::DocUi::Length::Pixels(20.0f);
        }
        auto spacer = std::make_shared<Engine::DocUi::VisualElement>();
        spacer->style.width = Engine::DocUi::Length::Pixels(5.0f);
        row->Add(prepare);
        row->Add(spacer);
        row->Add(show);
        foldout.Add(name);
        foldout.Add(row);

        auto status = factory.GetLabel("Status: ");
        status->style.paddingBottom = Engine::DocUi::Length::Pixels(30.0f);
        foldout.Add(status);
        std::weak_ptr<Engine::DocUi::Label> shown = status;
        // Captures no panel, so it does not look at `update`: provider lines go on refreshing in
        // an open foldout while the controller's line is paused.
        status->Schedule([open, shown, watched = target] {
            auto folder = open.lock();
            auto label = shown.lock();
            auto source = watched.lock();
            if (!folder || !label || !source || !folder->value()) return;
            label->text = Engine::TextFormat::FormatComposite("   Status: [{0}]\n   [Ready:{1}]",
                                                              std::string(ToString(source->State())), source->IsReady());
        }, statusRefreshTime);
    }

    void RefreshControllerStatus(Engine::DocUi::Label& label) {
        // Cleared before the active provider is looked up, so the old highlight also goes when the
        // provider has changed or the method returns early.
        for (const auto& [name, providerLabel] : providerStatusLabels)
            if (auto shown = providerLabel.lock()) shown->style.backgroundColor = shown->style.backgroundColor.WithAlpha(0.0f);
        auto unit = controller.lock();
        auto current = unit ? unit->CurrentProvider() : nullptr;
        if (!current) {
            // A controller that is gone reads like one without an active provider, with its state
            // given as Default.
            label.text = Engine::TextFormat::FormatComposite(
                "No active provider: [Null] [State:{0}]", std::string(ToString(unit ? unit->State() : AdState::Default)));
            return;
        }
        const std::string className = AdTypeNames::ClassNameOf(*current);
        // `unit` needs no check here, since a non-null `current` can only have come from it.
        label.text = "Active provider: [" + AdTesterTexts::ProviderLabel(className, adUnitName) + "]" +
                     Engine::TextFormat::FormatComposite("\n[Ready:{0}] [State:{1}]", unit->IsReady(),
                                                         std::string(ToString(unit->State())));
        // An active provider that got no row in Build is still named in the text, just not
        // highlighted.
        auto found = providerStatusLabels.find(className);
        if (found != providerStatusLabels.end())
            if (auto shown = found->second.lock()) shown->style.backgroundColor = SelectedProviderColor;
    }

    std::weak_ptr<AdUnitController<T>> controller;
    std::weak_ptr<Engine::DocUi::Foldout> content;
    // Until Content() resets this, foldout and panel hold each other, so the foldout has to be
    // fetched before either can be freed.
    std::shared_ptr<Engine::DocUi::Foldout> unplaced;
    std::string adUnitName;
    std::map<std::string, std::weak_ptr<Engine::DocUi::Label>> providerStatusLabels;
};

}  // namespace Lumora::Advertisements::TesterGUI
