/*
 * Builds the console when the service starts, creates the tool panels once the core has started,
 * and then switches the overlay on and off through the document handler. Show only asks the
 * handler for the document; the overlay counts as visible after AttachToDocument has bound the
 * tree, stored the preference and told the listener. Hide undoes this, clearing the flag before it
 * calls the handler. The optional panel list tells "not created yet" from "created but empty", so
 * an attach that comes early can create the panels itself.
 */
#include "framework/modules/tester_gui/TesterGUIService.h"

#include <algorithm>
#include <exception>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/DocumentBinding.h"
#include "framework/modules/tester_gui/IFpsCounterService.h"
#include "framework/modules/tester_gui/ElementFactory.h"
#include "framework/modules/tester_gui/TesterGUIDocumentHandler.h"
#include "framework/modules/tester_gui/TesterGUITypeNames.h"
#include "framework/modules/tester_gui_interface/IStartOnTesterGUIServiceInitialize.h"

namespace Lumora::TesterGUI {

using Configuration::TesterGUIConfigNode;

namespace {

// Saves at once rather than leaving the value to a later save. Without a world nothing is stored.
void StoreTesterVisibility(int value) {
    Engine::World* world = ::Core::World();
    if (world == nullptr) return;
    world->prefs().SetInt(TesterGUIConfigNode::VisibilityPrefsKey, value);
    world->prefs().Save();
}

}  // namespace

void TesterGUIService::InitializeService() {
    // The console first, so that a start-up step run at once already has it.
    console_ = std::make_shared<Output::OutputPanel>(std::make_shared<ElementFactory>());
    console_->Setup();
    // Hide(false) leaves the stored value alone, so an overlay that is open at shutdown stays
    // recorded as open.
    deinitialized_ = ::Core::Deinitialized().Subscribe([this] {
        Hide(false);
        deinitialized_.Reset();  // once: the next start subscribes anew
    });
    // A service started after the core would wait for an event that has already been raised, so
    // the step runs directly.
    if (::Core::IsInitialized()) {
        OnCoreInitializationSucceeded();
    } else {
        initializationSucceeded_ = ::Core::InitializationSucceeded().Subscribe([this] { OnCoreInitializationSucceeded(); });
    }
}

void TesterGUIService::OnCoreInitializationSucceeded() {
    initializationSucceeded_.Reset();
    // The panels come before Show. In the other order an attach could build the list itself, and
    // this call would then replace panels that are already bound.
    CreateToolInstances();
    if (ConfigNode()->ShouldShowOnStart()) Show();
}

void TesterGUIService::DeinitializeService() {
    initializationSucceeded_.Reset();
    // The hook is optional: the cast gives null for panels without it, and they are passed over.
    if (toolFoldouts_)
        for (const auto& panel : *toolFoldouts_)
            if (auto hook = std::dynamic_pointer_cast<IStartOnTesterGUIServiceInitialize>(panel)) hook->OnDeinitialize();
    if (console_) console_->Teardown();
    // Dropped so that the next ConfigNode() call fetches the current node again. A null result
    // isn't kept either, so the call after it asks once more.
    configNode_.reset();
}

std::shared_ptr<TesterGUIConfigNode> TesterGUIService::ConfigNode() {
    if (!configNode_) configNode_ = TesterGUIConfigNode::Current();
    return configNode_;
}

const std::vector<std::shared_ptr<ITesterGUIFoldout>>& TesterGUIService::ToolFoldouts() const {
    // The function returns a reference, so the "not created" case needs an empty list that
    // outlives the call.
    static const std::vector<std::shared_ptr<ITesterGUIFoldout>> none;
    return toolFoldouts_ ? *toolFoldouts_ : none;
}

const std::vector<std::shared_ptr<ITesterGUIFoldout>>& TesterGUIService::CreateToolInstances() {
    // From here on the list counts as created, even if the registry or the contract type is absent
    // and it stays empty; AttachToDocument then doesn't try again. A repeated call releases the
    // earlier instances.
    toolFoldouts_.emplace();
    const Utility::ReflectionUtility* types = ::Core::Types();
    const Utility::TypeInfo* contract = types ? types->GetType(ITesterGUIFoldout::TypeName) : nullptr;
    if (contract == nullptr) return *toolFoldouts_;
    std::vector<const Utility::TypeInfo*> classes = types->GetInheritingTypes(*contract);
    // Only the part after the last dot is compared, so
    // Lumora.ModuleInfo.TesterGUI.ModuleInfoFoldout sorts under M, ahead of TimeFoldout. Classes
    // with the same simple name keep the registry's order.
    std::stable_sort(classes.begin(), classes.end(), [](const Utility::TypeInfo* a, const Utility::TypeInfo* b) {
        return TesterGUITypeNames::LinguisticLess(TesterGUITypeNames::SimpleName(a->fullName),
                                                  TesterGUITypeNames::SimpleName(b->fullName));
    });
    const auto& visibility = ConfigNode()->enabledStatusConfiguration;
    std::string hidden;
    int hiddenCount = 0;
    for (const Utility::TypeInfo* type : classes) {
        // Checked before the instance is made, so a disabled panel runs neither its constructor
        // nor its OnInitialize.
        if (!visibility.ShouldDisplayFoldout(*type)) {
            hidden += TesterGUITypeNames::SimpleName(type->fullName) + ",  ";
            ++hiddenCount;
            continue;
        }
        // The try sits inside the loop: a panel that throws is logged and left out while the
        // others still load. It joins the list only after OnInitialize has returned.
        try {
            auto panel = types->CreateInstance<ITesterGUIFoldout>(type);
            if (!panel) continue;
            if (auto hook = std::dynamic_pointer_cast<IStartOnTesterGUIServiceInitialize>(panel)) hook->OnInitialize();
            toolFoldouts_->push_back(std::move(panel));
        } catch (const std::exception& error) {
            Log::ErrorFormat("[{0}] Error while  creating foldout of type {1}: {2}.", std::string("TesterGUIService"),
                             type->fullName, std::string(error.what()));
        }
    }
    if (hiddenCount > 0) {
        // Less the last two characters: the list keeps its final comma.
        Log::Info("[TesterGUI] not displaying " + std::to_string(hiddenCount) + " foldouts (" +
                  hidden.substr(0, hidden.size() - 2) + ") as they were disabled in ConfigNode.");
    }
    return *toolFoldouts_;
}

void TesterGUIService::Show() {
    if (isVisible_) return;
    TesterGUIDocumentHandler::ShowStatic();
}

void TesterGUIService::AttachToDocument(const std::shared_ptr<Engine::DocUi::VisualElement>& document) {
    statusDisplayHandler_ = std::make_shared<Output::StatusDisplayer>(document);
    if (!toolFoldouts_) CreateToolInstances();
    try {
        // Constructing the object is the bind. It is gone at the end of the block, so failure
        // shows only as an exception.
        DocumentBinding binding(document, TesterGUIDocumentHandler::PanelSettingsOf(document), *this);
    } catch (const std::exception& error) {
        // A failed bind must not leave the game's input locked under a half-built overlay.
        Log::ErrorFormat("[TesterGUI] Exception while binding the document: {0}", std::string(error.what()));
        // The return skips the stored preference and the listener, so a failed show is neither
        // remembered nor announced.
        TesterGUIDocumentHandler::HideStatic();
        return;
    }
    // Set before the listener and DisplayStatus run: the listener may ask IsVisible(), and
    // DisplayStatus drops messages while the flag is false.
    isVisible_ = true;
    StoreTesterVisibility(1);
    if (onVisibilityChanged_) onVisibilityChanged_(true);
    DisplayStatus("TesterGUI started with " + std::to_string(ToolFoldouts().size()) + " foldouts.");
}

void TesterGUIService::Hide(bool savePreference) {
    if (!isVisible_) {
        // A show that failed half-way still holds the document: let it go.
        if (TesterGUIDocumentHandler::IsShowing()) TesterGUIDocumentHandler::HideStatic();
        return;
    }
    if (savePreference) StoreTesterVisibility(0);
    // Cleared first, so a listener asking IsVisible() gets false and a nested Hide would take the
    // early branch above.
    isVisible_ = false;
    TesterGUIDocumentHandler::HideStatic();
    if (onVisibilityChanged_) onVisibilityChanged_(false);
}

void TesterGUIService::DisplayStatus(const std::string& message) {
    if (isVisible_ && statusDisplayHandler_) statusDisplayHandler_->DisplayStatus(message);
}

void TesterGUIService::ShowFPSCounter() {
    if (auto fps = ::Core::GetService<FpsCounter::IFpsCounterService>()) fps->SetVisbile(true);
}

void TesterGUIService::HideFPSCounter() {
    if (auto fps = ::Core::GetService<FpsCounter::IFpsCounterService>()) fps->SetVisbile(false);
}

void TesterGUIService::PlaceFPSMarker(const std::string& description) {
    (void)description;  // not shown anywhere
    if (auto fps = ::Core::GetService<FpsCounter::IFpsCounterService>()) fps->PlaceFPSMarker();
}

void TesterGUIService::SetFPSPosition(const Engine::Rect& normalizedRect) {
    // The counter takes edges, not sizes: x 0.01, y 0.01, width 0.98, height 0.2 becomes 0.01,
    // 0.99, 0.01, 0.21.
    if (auto fps = ::Core::GetService<FpsCounter::IFpsCounterService>())
        fps->SetGraphPosition(normalizedRect.x, normalizedRect.x + normalizedRect.width, normalizedRect.y,
                              normalizedRect.y + normalizedRect.height);
}

}  // namespace Lumora::TesterGUI
