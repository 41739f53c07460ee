/*
 * Shows and hides the tester GUI's document and keeps one handler per world for it. The static
 * calls reach that handler through a shared slot, which Instance fills on demand. Showing prepares
 * the document once, hides the developer console, switches off the event system and hands the root
 * element to the tester GUI service; hiding undoes this. The isShowing flag ties the two together,
 * since it decides whether there is a console state to restore. A hidden root is kept until the
 * next Update, so code still running on its elements can finish.
 */
#include "framework/modules/tester_gui/TesterGUIDocumentHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/docui/UiDocument.h"
#include "engine/imgui/Gui.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/configuration/TesterGUIConfigNode.h"
#include "framework/modules/tester_gui_interface/ITesterGUIService.h"

namespace Lumora::TesterGUI {

using Engine::DocUi::DocumentLayout;
using Engine::DocUi::PanelSettings;
using Engine::DocUi::UiDocument;

// One slot for the whole process, made on first use. It can still hold a handler of another world,
// so its readers compare worlds before trusting it.
Engine::Ref<TesterGUIDocumentHandler>& TesterGUIDocumentHandler::InstanceSlot() {
    static Engine::Ref<TesterGUIDocumentHandler> instance;
    return instance;
}

// Takes the slot's handler if it belongs to the current world, then one found in that world, and
// only then creates a new object that survives scene changes. Returns null when there is no world.
TesterGUIDocumentHandler* TesterGUIDocumentHandler::Instance() {
    Engine::World* world = ::Core::World();
    if (world == nullptr) return nullptr;
    Engine::Ref<TesterGUIDocumentHandler>& slot = InstanceSlot();
    TesterGUIDocumentHandler* current = slot.Get();
    if (current != nullptr && &current->world() == world) return current;
    current = world->FindObjectOfType<TesterGUIDocumentHandler>(true);
    if (current == nullptr) {
        Engine::GameObject& object = world->CreateGameObject(SceneObjectName);
        world->DontDestroyOnLoad(object);
        current = &object.AddComponent<TesterGUIDocumentHandler>();
    }
    slot = current;
    return current;
}

void TesterGUIDocumentHandler::ShowStatic() {
    TesterGUIDocumentHandler* handler = Instance();
    if (handler == nullptr || !handler->ShowUIDocument()) Log::Error("[TesterGUI] Could not show UI Document.");
}

void TesterGUIDocumentHandler::HideStatic() {
    if (TesterGUIDocumentHandler* handler = Instance()) handler->HideUIDocument();
}

// Reads the slot directly instead of calling Instance, so asking never creates a handler. Without
// a current world the comparison fails and the answer is false.
bool TesterGUIDocumentHandler::isVisible() {
    TesterGUIDocumentHandler* handler = InstanceSlot().Get();
    return handler != nullptr && &handler->world() == ::Core::World() && handler->isShowing;
}

void TesterGUIDocumentHandler::SetEventActve(bool flag) {
    Engine::World* world = ::Core::World();
    if (world == nullptr) return;
    // A world that has no event system is left as it is; FindSystem is checked for null, so none
    // is assumed.
    if (auto* events = world->FindSystem<Engine::EventSystem>()) events->SetEnabled(flag);
}

// Gives the panel settings only for the root that this handler's document has now. For a null,
// older or foreign root it returns null, so a caller cannot change the settings of a different
// document.
std::shared_ptr<PanelSettings> TesterGUIDocumentHandler::PanelSettingsOf(
    const std::shared_ptr<Engine::DocUi::VisualElement>& root) {
    TesterGUIDocumentHandler* handler = InstanceSlot().Get();
    UiDocument* shown = handler != nullptr ? handler->document() : nullptr;
    if (shown == nullptr || !root || shown->rootVisualElement() != root) return nullptr;
    return shown->panelSettings();
}

void TesterGUIDocumentHandler::Awake() {
    // The subscription's callback holds a bare this pointer, so OnDestroy has to reset it before
    // the handler goes away.
    guiPass_ = world().GetSystem<Engine::Gui>().onGuiPass.Subscribe([this] { OnGUIEvent.Invoke(); });
}

void TesterGUIDocumentHandler::Start() {
    Engine::Ref<TesterGUIDocumentHandler>& slot = InstanceSlot();
    TesterGUIDocumentHandler* current = slot.Get();
    if (current == nullptr || &current->world() != &world()) {
        // A handler placed in a scene claims the slot here if none of this world has done so yet.
        slot = this;
    } else if (current != this) {
        // A second handler in the same world removes itself and returns before showOnStart is
        // looked at, so it never opens a second overlay.
        world().Destroy(*this);
        return;
    }
    if (showOnStart) ShowUIDocument();
}

void TesterGUIDocumentHandler::OnDestroy() {
    guiPass_.Reset();
    // Only a handler that is showing may hide: HideUIDocument switches the event system on, which
    // a duplicate being destroyed must not do under the first handler's open overlay.
    if (isShowing) HideUIDocument();
    retiredRoot_.reset();
}

bool TesterGUIDocumentHandler::ShowUIDocument() {
    if (isShowing) return true;
    // Remembered before the console is hidden, so that hiding the overlay brings back the state
    // the user had. The early return above keeps a second show from overwriting it with false.
    developerConsoleWasVisible = Engine::Log::DeveloperConsoleVisible();
    Engine::Log::SetDeveloperConsoleVisible(false);
    if (!collection.document) isDocumentValid = CheckDocument();
    if (!isDocumentValid) {
        // A failed check is not repeated; the console comes back at once.
        Engine::Log::SetDeveloperConsoleVisible(developerConsoleWasVisible);
        return false;
    }
    collection.document->SetEnabled(true);
    // Set before BuildUI, because the failure path below goes through HideUIDocument, which
    // restores the console only if the overlay counted as showing.
    isShowing = true;
    SetEventActve(false);
    if (BuildUI()) return true;
    // A failed build never leaves the game's input locked.
    HideUIDocument();
    return false;
}

void TesterGUIDocumentHandler::HideUIDocument() {
    if (UiDocument* shown = collection.document.Get()) {
        // Keeps the element tree alive past this call. The hide may come from a click handler on
        // one of its own buttons, which would otherwise lose its element while still running.
        if (shown->rootVisualElement()) retiredRoot_ = shown->rootVisualElement();
        shown->SetEnabled(false);
    }
    const bool wasShowing = isShowing;
    isShowing = false;
    SetEventActve(true);
    // Only after a real show does the saved console state mean anything; a hide without one leaves
    // the console alone.
    if (wasShowing) Engine::Log::SetDeveloperConsoleVisible(developerConsoleWasVisible);
}

// Collects the document, its layout and its panel settings, then applies them together. Each part
// already present is kept, and wasChecked is set only when all three are there.
bool TesterGUIDocumentHandler::CheckDocument() {
    if (wasChecked) return isDocumentValid;
    if (!collection.document) {
        UiDocument* found = gameObject().GetComponent<UiDocument>();
        if (found == nullptr) {
            found = &gameObject().AddComponent<UiDocument>();
            // A newly added document stays disabled until ShowUIDocument enables it, by which time
            // its layout and settings have been applied.
            found->SetEnabled(false);
        }
        collection.document = found;
    }
    auto node = Configuration::TesterGUIConfigNode::Current();
    const Engine::Resources* resources = ::Core::Resources();
    if (collection.document->visualTreeAsset()) {
        // A layout set on the document beforehand is kept.
        collection.layout = collection.document->visualTreeAsset();
    } else {
        auto layout = resources ? DocumentLayout::Load(*resources, node->displayConfiguration.uxmlFileName) : nullptr;
        if (!layout) {
            Log::ErrorFormat("[{0}:{1}] Failed to load UXML Layout.", std::string("TesterGUIDocumentHandler"),
                             std::string("CheckDocument"));
            return false;
        }
        collection.layout = std::move(layout);
    }
    if (!collection.panelSettings) {
        auto settings =
            resources ? PanelSettings::Load(*resources, node->displayConfiguration.panelSettingsFileName) : nullptr;
        if (!settings) {
            Log::InfoFormat("[{0}:{1}] Failed to load panel settings.", std::string("TesterGUIDocumentHandler"),
                            std::string("CheckDocument"));
            return false;
        }
        // The name and sorting order go onto a copy, so the loaded settings keep their own.
        auto copy = settings->Copy();
        copy->name = SceneObjectName;
        copy->sortingOrder = node->displayConfiguration.sortingOrder;
        collection.panelSettings = std::move(copy);
    }
    collection.ApplyCollection();
    wasChecked = true;
    return true;
}

bool TesterGUIDocumentHandler::BuildUI() {
    UiDocument* shown = collection.document.Get();
    if (shown == nullptr || !shown->rootVisualElement()) {
        Log::Error("[TesterGUI] Could not find root visual element, loading document failed?");
        return false;
    }
    // The service fills the document. Without a service the build still succeeds and the bare
    // layout is shown.
    if (auto service = ::Core::GetService<ITesterGUIService>()) service->AttachToDocument(shown->rootVisualElement());
    return true;
}

void TesterGUIDocumentHandler::Update() {
    // Done before the early return below, so a retired root is released on the next frame even
    // while nothing is showing.
    retiredRoot_.reset();
    if (!isShowing || !world().GetSystem<Engine::Input>().GetKeyDown(Engine::Key::Escape)) return;
    // Escape goes through the service when there is one, the same way as the close button;
    // otherwise the handler hides the document itself, so the overlay can still be left.
    if (auto service = ::Core::GetService<ITesterGUIService>()) service->Hide();
    else HideUIDocument();
}

}  // namespace Lumora::TesterGUI
