/*
 * Enters the tester GUI's configuration types, services and tool panels in the type registry under
 * their full names. The bases and attributes stated here are what other code goes by:
 * TesterGUIService collects panels through the ITesterGUIFoldout base, and FoldoutVisibility reads
 * the default-visibility attribute. A new panel therefore needs its base stated here as well as in
 * its class.
 */
#include "framework/modules/tester_gui/TesterGUITypes.h"

#include <string>

#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/tester_gui/IFpsCounterService.h"
#include "framework/modules/tester_gui/TesterGUIService.h"
#include "framework/modules/tester_gui/configuration/TesterGUIConfigNode.h"
#include "framework/modules/tester_gui/foldouts/BasicAppInfoFoldout.h"
#include "framework/modules/tester_gui/foldouts/ObjectBrowserFoldout.h"
#include "framework/modules/tester_gui/foldouts/CleanupFoldout.h"
#include "framework/modules/tester_gui/foldouts/CustomParameters.h"
#include "framework/modules/tester_gui/foldouts/ModuleInfoFoldout.h"
#include "framework/modules/tester_gui/foldouts/TimeFoldout.h"
#include "framework/modules/tester_gui/fps_counter/FpsCounterFoldout.h"
#include "framework/modules/tester_gui/fps_counter/FpsCounterService.h"
#include "framework/modules/tester_gui/launcher/TesterGUILauncherService.h"
#include "framework/modules/tester_gui/output_panel/ConsoleFoldout.h"
#include "framework/modules/tester_gui/output_panel/ConsoleLogReplayFoldout.h"
#include "framework/modules/tester_gui_interface/DefaultVisibilityAttribute.h"

namespace Lumora {

void RegisterTesterGUITypes(Utility::ReflectionUtility& types) {
    using namespace TesterGUI;
    using namespace TesterGUI::Configuration;
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.TesterGUI";
    // Written out as text, so it has to match the name the host service is registered under.
    constexpr const char* host = "Lumora.Host.IEngineHostService";
    // Value types come first, then the sections built from them: ColorFilterConfiguration holds a
    // ConfigColor, ConsoleConfiguration a list of such filters, and FPSCounterSettings both
    // colours and a rectangle.
    RegisterType<ConfigColor>(types, "Lumora.TesterGUI.Configuration.ConfigColor", module);
    RegisterType<ConfigRect>(types, "Lumora.TesterGUI.Configuration.ConfigRect", module);
    RegisterType<GeneralConfiguration>(types, "Lumora.TesterGUI.Configuration.GeneralConfiguration", module);
    RegisterType<LauncherConfiguration>(types, "Lumora.TesterGUI.Configuration.LauncherConfiguration", module);
    RegisterType<DisplayConfiguration>(types, "Lumora.TesterGUI.Configuration.DisplayConfiguration", module);
    RegisterType<ColorFilterConfiguration>(types, "Lumora.TesterGUI.Configuration.ColorFilterConfiguration", module);
    RegisterType<ConsoleConfiguration>(types, "Lumora.TesterGUI.Configuration.ConsoleConfiguration", module);
    RegisterType<FPSCounterSettings>(types, "Lumora.TesterGUI.Configuration.FPSCounterSettings", module);
    // Entries of this type name a panel by its simple class name, so the last part of each panel
    // name registered below is what a configuration has to spell. Renaming a panel detaches its
    // existing entries.
    RegisterType<FoldoutVisibilityPreference>(types, "Lumora.TesterGUI.Configuration.FoldoutVisibilityPreference",
                                              module);
    RegisterType<FoldoutVisibility>(types, "Lumora.TesterGUI.Configuration.FoldoutVisibility", module);
    // The key is taken from the class constant, so the registered attribute and the class can't
    // drift apart.
    RegisterType<TesterGUIConfigNode>(types, "Lumora.TesterGUI.Configuration.TesterGUIConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(TesterGUIConfigNode::ConfigKey));

    // TesterGUIService looks the counter up by this interface and copes with its absence;
    // FpsCounterService below names it as a base.
    RegisterType<FpsCounter::IFpsCounterService>(types, FpsCounter::IFpsCounterService::TypeName, module)
        .Interface()
        .Base<ICoreService>();
    // Both bases matter: one makes it a core service, the other gives the contract whose name the
    // launcher lists below.
    RegisterType<TesterGUIService>(types, TesterGUIService::TypeName, module)
        .Base<CoreService>()
        .Base<ITesterGUIService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), host)
        .Attribute(std::string(InitializeAfterServicesAttribute::Name), "");
    // Requires the GUI service by its concrete type name. The dependency is declared in this
    // direction only, as the GUI service does without the counter when there is none.
    RegisterType<FpsCounter::FpsCounterService>(types, FpsCounter::FpsCounterService::TypeName, module)
        .Base<CoreService>()
        .Base<FpsCounter::IFpsCounterService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), ServiceAttributes::List({TesterGUIService::TypeName, host}))
        .Attribute(std::string(InitializeAfterServicesAttribute::Name), "");
    RegisterType<FpsCounter::FpsCounterFoldout>(types, FpsCounter::FpsCounterFoldout::TypeName, module)
        .Base<ITesterGUIFoldout>();
    // The host and the GUI service stand under initialize-after here, not under the required
    // services as they do for the counter, and the GUI service is named by its interface.
    RegisterType<Launcher::TesterGUILauncherService>(types, Launcher::TesterGUILauncherService::TypeName, module)
        .Base<CoreService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name),
                   ServiceAttributes::List({host, ITesterGUIService::TypeName}));
    RegisterType<Output::ConsoleFoldout>(types, Output::ConsoleFoldout::TypeName, module).Base<ITesterGUIFoldout>();
    // Hidden unless a configuration entry enables it. The value is compared as exact text: "False"
    // or "0" would leave the panel shown.
    RegisterType<Output::ConsoleLogReplayFoldout>(types, Output::ConsoleLogReplayFoldout::TypeName, module)
        .Base<ITesterGUIFoldout>()
        .Attribute(DefaultVisibilityAttribute::Name, "false");
    // The built-in tool panels.
    RegisterType<BasicAppInfoFoldout>(types, "Lumora.TesterGUI.BasicAppInfoFoldout", module).Base<ITesterGUIFoldout>();
    // The registered name differs from the C++ class. Configuration entries, sorting and the log
    // of hidden panels use BasicInspectorFoldout; an entry for ObjectBrowserFoldout would match
    // nothing.
    RegisterType<ObjectBrowserFoldout>(types, "Lumora.TesterGUI.BasicInspectorFoldout", module)
        .Base<ITesterGUIFoldout>()
        .Attribute(DefaultVisibilityAttribute::Name, DefaultVisibilityAttribute{false}.Value());
    RegisterType<CleanupFoldout>(types, "Lumora.TesterGUI.CleanupFoldout", module).Base<ITesterGUIFoldout>();
    // Has no "Foldout" ending and needs none: panels are found by their base, not by their name.
    RegisterType<CustomParameters>(types, "Lumora.TesterGUI.CustomParameters", module)
        .Base<ITesterGUIFoldout>()
        .Attribute(DefaultVisibilityAttribute::Name, DefaultVisibilityAttribute{false}.Value());
    RegisterType<TimeFoldout>(types, "Lumora.TesterGUI.TimeFoldout", module).Base<ITesterGUIFoldout>();
    // The full name has another prefix, but the module is the same, and lookups by simple name see
    // just ModuleInfoFoldout.
    RegisterType<ModuleInfo::TesterGUI::ModuleInfoFoldout>(types, "Lumora.ModuleInfo.TesterGUI.ModuleInfoFoldout", module)
        .Base<ITesterGUIFoldout>();
}

}  // namespace Lumora
