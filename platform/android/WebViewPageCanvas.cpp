/*
 * Draws a simulated web page as a canvas made from a template. Build finds the template's parts by
 * name, fills in texts, connects the buttons to the caller's callbacks and makes one button per
 * app, then adds the component that keeps the callbacks. From then on Update asks for the reward
 * text and writes it to the label. Title, close button and app row may be missing from a template;
 * such parts are skipped.
 */
#include "platform/android/WebViewPageCanvas.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplate.h"

namespace Platform::Android {
namespace {

// Searches depth first and returns the first match, or null; the starting object itself isn't
// tested.
Engine::GameObject* WebViewCanvasPart(Engine::GameObject& object, const std::string& name) {
    for (int i = 0, n = object.transform().childCount(); i < n; ++i) {
        Engine::GameObject& child = object.transform().GetChild(i).gameObject();
        if (child.name() == name) return &child;
        if (Engine::GameObject* found = WebViewCanvasPart(child, name)) return found;
    }
    return nullptr;
}

void WebViewCanvasSetText(Engine::GameObject* object, std::string text) {
    if (object == nullptr) return;
    if (auto* label = object->GetComponentInChildren<Engine::Text>(true)) label->SetText(std::move(text));
}

void WebViewCanvasOnClick(Engine::GameObject* object, std::function<void()> action) {
    // Accepting null lets Build pass a search result on without testing it.
    if (object == nullptr || !action) return;
    if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.AddPersistent(std::move(action));
}

}  // namespace

Engine::GameObject* WebViewPageCanvas::Build(Engine::World& world, bool banner, const std::string& canvasName,
                                             const std::string& title, const std::vector<std::string>& apps,
                                             Wiring wiring) {
    const char* name = banner ? "Platform/WebViewBanner" : "Platform/WebViewPage";
    std::string error;
    auto canvasTemplate = Engine::UiTemplate::Load(Engine::Resources(world.paths().DataPath() / "resources"), name, &error);
    if (!canvasTemplate) {
        Engine::Log::Error(std::string("[WebView] No canvas template ") + name + ": " + error);
        return nullptr;
    }
    Engine::GameObject& canvas = canvasTemplate->Instantiate(world, canvasName);
    world.DontDestroyOnLoad(canvas);
    WebViewCanvasSetText(WebViewCanvasPart(canvas, "titleText"), title);
    if (Engine::GameObject* install = WebViewCanvasPart(canvas, "installButton")) {
        // A page without a whole-page install has no such button.
        if (wiring.install) WebViewCanvasOnClick(install, wiring.install);
        else install->SetActive(false);
    }
    WebViewCanvasOnClick(WebViewCanvasPart(canvas, "closeButton"), wiring.close);
    // The template's row is a pattern: it gives position and size, is copied once per app and is
    // hidden at the end, also when there are no apps.
    if (Engine::GameObject* row = WebViewCanvasPart(canvas, "appButton")) {
        auto* rowRect = row->GetComponent<Engine::RectTransform>();
        const Engine::Vector2 start = rowRect ? rowRect->anchoredPosition() : Engine::Vector2{};
        // With a size of 300 by 80, banner copies sit at start.x - 160, + 160 and + 480, so two of
        // them are centred on the start. Page copies sit at start.y, - 100 and - 200.
        const Engine::Vector2 size = rowRect ? rowRect->sizeDelta() : Engine::Vector2{};
        for (std::size_t i = 0; i < apps.size(); ++i) {
            Engine::GameObject& copy = world.Instantiate(*row, row->transform().parent());
            copy.SetName("appButton");
            // Banner rows go side by side, page rows one under the other.
            if (auto* rect = copy.GetComponent<Engine::RectTransform>())
                rect->SetAnchoredPosition(banner ? Engine::Vector2{start.x + (static_cast<float>(i) - 0.5f) * (size.x + 20.0f), start.y}
                                                 : Engine::Vector2{start.x, start.y - static_cast<float>(i) * (size.y + 20.0f)});
            WebViewCanvasSetText(&copy, "Install " + apps[i]);
            const std::string app = apps[i];
            // Callback and app id are captured by value, because the click can come long after
            // Build's arguments are gone.
            WebViewCanvasOnClick(&copy, [pressed = wiring.app, app] {
                if (pressed) pressed(app);
            });
        }
        row->SetActive(false);
    }
    auto& view = canvas.AddComponent<WebViewPageCanvas>();
    // Moved last: the app buttons above still copy from wiring, and an earlier move would leave
    // them without a callback.
    view.wiring_ = std::move(wiring);
    canvas.SetActive(true);
    // Fills the reward text at once, without waiting for the next frame.
    view.Update();
    return &canvas;
}

void WebViewPageCanvas::Update() {
    if (!wiring_.rewardText) return;
    Engine::GameObject* text = WebViewCanvasPart(gameObject(), "rewardText");
    const std::string wanted = wiring_.rewardText();
    if (text == nullptr) return;
    auto* label = text->GetComponent<Engine::Text>();
    // The text is written only when it differs, since a countdown in whole seconds stays the same
    // over many frames.
    if (label != nullptr && label->text() != wanted) label->SetText(wanted);
}

}  // namespace Platform::Android
