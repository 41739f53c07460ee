#pragma once
// The packaged framework with the tester GUI running, and what its tests read
// of the overlay: the service, the shown document and the stored open state.
#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Label.h"
#include "engine/docui/UiDocument.h"
#include "engine/storage/Prefs.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIDocumentHandler.h"
#include "framework/modules/tester_gui/TesterGUIService.h"
#include "tests/support/TesterPanelWorld.h"

namespace TesterGUITesting {

class TesterGUIFixture : public TestSupport::TesterPanelWorld {
protected:
    static constexpr const char* kVisibilityKey = "TesterGUIVisibilityKey";

    std::shared_ptr<Lumora::TesterGUI::TesterGUIService> Service() const {
        return Core::GetService<Lumora::TesterGUI::TesterGUIService>();
    }
    // The overlay's tree while shown, else null.
    std::shared_ptr<Engine::DocUi::VisualElement> Overlay() const {
        auto* handler = Lumora::TesterGUI::TesterGUIDocumentHandler::Instance();
        auto* document = handler != nullptr ? handler->document() : nullptr;
        return document != nullptr ? document->rootVisualElement() : nullptr;
    }
    Engine::DocUi::VisualElement& Named(const char* name) const {
        auto root = Overlay();
        Engine::DocUi::VisualElement* found = root ? root->Q(name) : nullptr;
        if (found == nullptr) throw std::runtime_error(std::string("not in the overlay: ") + name);
        return *found;
    }
    std::string StatusText() const {
        auto* label = Named("statusBar").Q<Engine::DocUi::Label>();
        return label != nullptr ? label->text : std::string();
    }
    // -1 when nothing is stored.
    int StoredVisibility() const {
        return world.prefs().HasKey(kVisibilityKey) ? world.prefs().GetInt(kVisibilityKey) : -1;
    }
    // The titles of the tool column's foldouts.
    std::vector<std::string> ToolTitles() const { return Texts(Named("ToolbarPanel")); }
};

}  // namespace TesterGUITesting
