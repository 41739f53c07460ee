/*
 * Builds the sub-panel that drives one ad format's controller by hand and shows what it answers.
 * Construct has to run first: it stores the owning panel and the title and looks up the
 * controller. GetVisualElement then builds the tree on its first call and returns that same tree
 * afterwards. The buttons reach the controller and the log through weak pointers, so a click after
 * one of them is gone skips that part. Answers arrive in the callbacks given to Prepare and Show
 * and end as lines in the log panel.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/docui/Foldout.h"
#include "engine/text/CompositeFormat.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements/controllers/AdUnitController.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdTesterTexts.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdUnitControllerLogFoldout.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdUnitControllerStatus.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdUnitTesterBase.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdvertisementsFoldout.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/IBannerController.h"
#include "framework/modules/advertisements_interface/IRewardedAdResult.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::TesterGUI {

// The tester of one ad format: buttons for the controller's state and
// callback calls (and the banner's Hide and Destroy), the log of what was
// called and what came back, and the status of every provider.
template <class T>
class TesterGUIAdUnitTester : public AdUnitTesterBase {
public:
    // The placement passed by every Prepare and Show button. The logged call texts spell out
    // "default" themselves, so a change here needs the same change there.
    static constexpr const char* placement = "default";

    // Only looks up and stores; no element is built yet. A missing service and a controller of
    // another class both end as a null unit, which is logged and leaves the weak pointer empty.
    void Construct(std::weak_ptr<const AdvertisementsFoldout> panel, std::string unitName) override {
        source = std::move(panel);
        nameString = std::move(unitName);
        auto service = Core::GetService<AdvertisementsService>();
        auto unit = service ? std::dynamic_pointer_cast<AdUnitController<T>>(service->template GetAdUnitController<T>())
                            : nullptr;
        // Held weakly, so an open panel does not prolong the controller's life.
        controller = unit;
        if (!unit)
            ::Lumora::Log::Error("[" + AdTypeNames::ClassNameOf(*this) + ":" + AdTypeNames::ClassName(typeid(T)) +
                         "] Controller was not returned");
    }

    // Builds once and caches. The bare fallback foldouts are cached too, so the owning panel needs
    // its factory before the first call; a later call does not try again.
    std::shared_ptr<Engine::DocUi::VisualElement> GetVisualElement() override {
        if (foldout) return foldout;
        auto panel = source.lock();
        auto sourceFactory = panel ? panel->Factory() : nullptr;
        if (!sourceFactory) {
            ::Lumora::Log::Error("no source IElementFactory");
            // Without a factory the caller still gets a titled, empty foldout rather than null.
            foldout = std::make_shared<Engine::DocUi::Foldout>(nameString);
            return foldout;
        }
        factory = sourceFactory->GetSubFactory(nameString);
        foldout = factory->Content();
        if (!foldout) {
            foldout = std::make_shared<Engine::DocUi::Foldout>(nameString);
            return foldout;
        }
        // Null when the content is some other kind of element; the log and status panels then
        // receive a null parent.
        auto* parent = dynamic_cast<Engine::DocUi::Foldout*>(foldout.get());
        auto unit = controller.lock();
        // Has to exist before AddButtons, which copies it into the weak pointer the handlers hold.
        // It is added to the factory only afterwards, so the buttons are added ahead of the log.
        logPanel = AdUnitControllerLogFoldout<T>::Create(*factory, unit, parent, true);
        AddButtons();
        factory->Add(logPanel->Root());
        auto status = AdUnitControllerStatus<T>::Create(*factory, unit, parent, false);
        factory->Add(status->Content());
        return foldout;
    }

private:
    using LogPanel = AdUnitControllerLogFoldout<T>;

    // The handlers capture copies and never `this`, so they do not depend on the tester still
    // existing when a button is pressed.
    void AddButtons() {
        // Weak: a button of a discarded overlay must not keep the service's controller going.
        std::weak_ptr<LogPanel> log = logPanel;
        std::weak_ptr<AdUnitController<T>> weakUnit = controller;
        const std::string name = nameString;
        factory->AddLabel("State API:");
        factory->AddButton("Prepare()", [log, weakUnit] {
            // Logged before the call, so this line comes ahead of anything the call itself logs.
            // It is written even when the controller is gone.
            if (auto l = log.lock()) l->LogSent("Called: Prepare(\"default\");");
            if (auto unit = weakUnit.lock()) unit->Prepare(std::string(placement));
        });
        factory->AddButton("Show()", [log, weakUnit] {
            if (auto l = log.lock()) l->LogSent("Called: Show(\"default\");");
            if (auto unit = weakUnit.lock()) unit->Show(std::string(placement));
        });
        factory->AddLabel("Callback API:");
        factory->AddButton("Prepare()", [log, weakUnit, name] {
            if (auto l = log.lock()) l->LogSent("Called: .Prepare(OnPrepare,\"default\");");
            auto unit = weakUnit.lock();
            if (!unit) return;
            unit->Prepare([log, name](bool result) {
                // The answer may come long after the click, so the log is locked again here and
                // the line is dropped if the panel has gone.
                if (auto l = log.lock())
                    l->LogIncoming(Engine::TextFormat::FormatComposite("PrepareResult Callback for {0} Ready : {1} {2}",
                                                                       name, result, AdTesterTexts::TimeText()));
            }, std::string(placement));
        });
        factory->AddButton("Show()", [log, weakUnit, name] {
            if (auto l = log.lock()) l->LogSent("Called: Show(OnShowResult,\"default\");");
            auto unit = weakUnit.lock();
            if (!unit) return;
            unit->Show([log, name](const std::shared_ptr<T>& result) {
                auto l = log.lock();
                if (!l) return;
                // A null result gives an empty text; the cast below then yields null as well, so
                // it takes the plain branch.
                const std::string text = result ? result->ToString() : std::string();
                // Chosen by the result's runtime type, since only a rewarded result can tell
                // whether the reward was earned.
                if (auto rewarded = std::dynamic_pointer_cast<IRewardedAdResult>(result))
                    l->LogIncoming(Engine::TextFormat::FormatComposite("ShowResult Callback: {0} WasRewarded:{1} Result: {2} {3}",
                                                                       name, rewarded->WasRewarded(), text,
                                                                       AdTesterTexts::TimeText()));
                else
                    l->LogIncoming(Engine::TextFormat::FormatComposite("ShowResult Callback for {0} Result: {1} {2}", name,
                                                                       text, AdTesterTexts::TimeText()));
            }, std::string(placement));
        });
        // Compares the title given to Construct, so it must be exactly "Banner", the unit name the
        // banner format registers. Other formats stop here.
        if (nameString != "Banner") return;
        factory->AddLabel("Hide:");
        factory->AddButton("Hide()", [log, weakUnit] {
            if (auto l = log.lock()) l->LogSent("Called: Hide();");
            // An expired controller and one that is not a banner both give null here, and the
            // click does nothing more.
            if (auto banner = std::dynamic_pointer_cast<IBannerController>(weakUnit.lock())) banner->Hide();
        });
        factory->AddButton("Destroy()", [log, weakUnit] {
            if (auto l = log.lock()) l->LogSent("Called: Destroy()");
            if (auto banner = std::dynamic_pointer_cast<IBannerController>(weakUnit.lock())) banner->Destroy();
        });
    }

    std::string nameString;
    // Also the mark that the panel has been built: null until the first GetVisualElement.
    std::shared_ptr<Engine::DocUi::VisualElement> foldout;
    std::shared_ptr<ElementFactoryContract> factory;
    std::weak_ptr<const AdvertisementsFoldout> source;
    // The owning pointer behind the handlers' weak ones.
    std::shared_ptr<LogPanel> logPanel;
    std::weak_ptr<AdUnitController<T>> controller;
};

}  // namespace Lumora::Advertisements::TesterGUI
