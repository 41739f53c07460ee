#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/docui/DocumentLayout.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/UiDocument.h"

namespace Lumora::TesterGUI::Configuration {

// The overlay's document with the layout and panel settings it is given.
struct AssetCollection {
    Engine::Ref<Engine::DocUi::UiDocument> document;
    std::shared_ptr<const Engine::DocUi::DocumentLayout> layout;
    std::shared_ptr<Engine::DocUi::PanelSettings> panelSettings;

    void ApplyCollection() const {
        Engine::DocUi::UiDocument* target = document.Get();
        if (target == nullptr) return;
        target->SetVisualTreeAsset(layout);
        target->SetPanelSettings(panelSettings);
    }
};

}  // namespace Lumora::TesterGUI::Configuration
