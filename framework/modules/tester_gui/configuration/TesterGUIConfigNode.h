/*
 * Gathers the tester GUI's settings in one config node and serves them through IConfigProvider.
 * The sections are held by value and the getters return references into the node, so whoever keeps
 * such a reference must keep the node alive too. Current hands out shared ownership for that.
 * ShouldShowOnStart joins the general section with a visibility state that is kept in the
 * preference store, outside the node.
 */
#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Fields.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/tester_gui/configuration/ConsoleConfiguration.h"
#include "framework/modules/tester_gui/configuration/DisplayConfiguration.h"
#include "framework/modules/tester_gui/configuration/FPSCounterSettings.h"
#include "framework/modules/tester_gui/configuration/FoldoutVisibility.h"
#include "framework/modules/tester_gui/configuration/GeneralConfiguration.h"
#include "framework/modules/tester_gui/configuration/IConfigProvider.h"
#include "framework/modules/tester_gui/configuration/LauncherConfiguration.h"

namespace Lumora::TesterGUI::Configuration {

// Node "TesterGUIConfigNode": the tester GUI's settings in six sections.
class TesterGUIConfigNode : public Config::ConfigNode, public IConfigProvider {
public:
    // Used both by Key and by the lookup in Current, so the two cannot drift apart.
    static constexpr std::string_view ConfigKey = "TesterGUIConfigNode";
    // Read as an int and used without the "TesterGuiPrefs_" prefix, so a PrefsParam of the same
    // name would address another entry.
    static constexpr const char* VisibilityPrefsKey = "TesterGUIVisibilityKey";
    static constexpr const char* DefaultNodeFileName = "Tester GUI Config Node";

    // The sections are public and can be changed in place; the getters show such a change at once,
    // as they return these same objects.
    GeneralConfiguration generalConfiguration;
    LauncherConfiguration launcherConfiguration;
    DisplayConfiguration displayConfiguration;
    ConsoleConfiguration console;
    FPSCounterSettings fpsCounterSettings;
    FoldoutVisibility enabledStatusConfiguration;

    std::string_view Key() const override { return ConfigKey; }

    const DisplayConfiguration& GetDisplayConfiguration() const override { return displayConfiguration; }
    const FPSCounterSettings& GetFPSCounterSettings() const override { return fpsCounterSettings; }
    const GeneralConfiguration& GetGeneralConfiguration() const override { return generalConfiguration; }
    const LauncherConfiguration& GetLauncherConfiguration() const override { return launcherConfiguration; }
    const ConsoleConfiguration& GetConsoleConfiguration() const override { return console; }
    const FoldoutVisibility& GetEnabledStatusConfiguration() const override { return enabledStatusConfiguration; }
    // Returns the same object as GetFPSCounterSettings, but is not part of IConfigProvider and so
    // needs the node's own type.
    const FPSCounterSettings& GetFpsCounterSettings() const { return fpsCounterSettings; }

    // Not when switched off; else when asked to, or when the overlay was open
    // last time (stored 1) and that is to be remembered.
    bool ShouldShowOnStart() const;

    // The node of the running set-up, or one made by the constructor.
    static std::shared_ptr<TesterGUIConfigNode> Current();

    ENGINE_FIELDS(TesterGUIConfigNode, generalConfiguration, launcherConfiguration, displayConfiguration, console,
                  fpsCounterSettings, enabledStatusConfiguration)
    LUMORA_FIELDS_BASE(TesterGUIConfigNode, ConfigNode)
};

}  // namespace Lumora::TesterGUI::Configuration
