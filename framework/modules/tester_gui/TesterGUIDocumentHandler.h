#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/VisualElement.h"
#include "framework/modules/tester_gui/configuration/AssetCollection.h"

namespace Lumora::TesterGUI {

// The scene component that owns the overlay's document on its own
// persistent object "TesterGUI": loads the packaged layout and panel settings
// once, shows and hides the document, keeps the canvas UI's input and the
// developer console out of the way while shown, closes on Escape, and relays
// the GUI pass and the application's quit.
class TesterGUIDocumentHandler : public Engine::Component {
public:
    static constexpr const char* SceneObjectName = "TesterGUI";

    // The handler of the framework's world, found or made on first use; null without a world.
    static TesterGUIDocumentHandler* Instance();
    static void ShowStatic();
    static void HideStatic();
    // The overlay's document is shown.
    static bool isVisible();
    static bool IsShowing() { return isVisible(); }
    // Enables or disables the canvas UI's input events of the framework's world.
    static void SetEventActve(bool flag);
    // The panel settings of the handler's document when `root` is its tree.
    static std::shared_ptr<Engine::DocUi::PanelSettings> PanelSettingsOf(
        const std::shared_ptr<Engine::DocUi::VisualElement>& root);

    bool ShowUIDocument();
    void HideUIDocument();
    bool CheckDocument();
    bool BuildUI();
    Engine::DocUi::UiDocument* document() const { return collection.document.Get(); }

    Engine::Event<> OnGUIEvent;
    Engine::Event<> OnApplicationQuitEvent;
    // Set in a scene: show the document when the component starts.
    bool showOnStart = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override { OnApplicationQuitEvent.Invoke(); }
    void OnDestroy() override;

private:
    static Engine::Ref<TesterGUIDocumentHandler>& InstanceSlot();

    Configuration::AssetCollection collection;
    bool wasChecked = false;
    bool isShowing = false;
    bool isDocumentValid = false;
    bool developerConsoleWasVisible = false;
    Engine::Subscription guiPass_;
    // The tree a hide dropped, kept to the next frame: the close button that
    // hid it may still be running its click.
    std::shared_ptr<Engine::DocUi::VisualElement> retiredRoot_;
};

}  // namespace Lumora::TesterGUI
