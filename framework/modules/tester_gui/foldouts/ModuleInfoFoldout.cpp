/*
 * Lists the framework modules with their versions and offers the same list as one clipboard text.
 * The button is added before the loop, so it comes ahead of the values, yet it copies the full
 * list. This works because the handler and the loop share one string: the loop appends to it, and
 * the handler reads it only when pressed, after FillContent has returned.
 */
#include "framework/modules/tester_gui/foldouts/ModuleInfoFoldout.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"
#include "framework/modules/foundation/CoreModuleInfo.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/device/Clipboard.h"

namespace Lumora::ModuleInfo::TesterGUI {

void ModuleInfoFoldout::FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) {
    // Complete by the time the button can be pressed.
    auto text = std::make_shared<std::string>("Core Module Versions:\n");
    factory->AddButton("Copy versions to clipboard", [text] {
        Engine::World* world = ::Core::World();
        if (world == nullptr) {
            Log::Warning("[ModuleInfoFoldout] No world: nothing copied");
            return;
        }
        world->GetSystem<::Platform::Clipboard>().SetText(*text);
        Engine::Log::Info(CopiedLine);
    });
    for (const Data::CoreModuleData& module : CoreModuleInfo::ModulesSorted()) {
        const std::string version = module.Version().ToString();
        // The two texts name the module differently: the panel's value starts with the id, the
        // clipboard line with the display name.
        std::string value = Engine::TextFormat::FormatComposite("{0} {1}", module.id, version);
        *text += Engine::TextFormat::FormatComposite("{0} : {1}", module.displayName, version);
        const std::optional<std::string> stream = module.Stream();
        // No stream is not "beta" either: it shows " / " with nothing behind it.
        if (stream != std::optional<std::string>("beta")) {
            // For id "core", version 1.2.0 and stream "preview" the value becomes "core 1.2.0 /
            // preview"; with stream "beta" it stays "core 1.2.0".
            value += " / " + stream.value_or("");
            *text += " / " + stream.value_or("") + "\n";
        } else {
            *text += "\n";
        }
        factory->AddCopiableValue(module.displayName, value);
    }
}

}  // namespace Lumora::ModuleInfo::TesterGUI
