/*
 * Gives readers of the tester GUI's settings one interface that depends on the section types by
 * name only. They are just declared here, so a caller includes the header of each section whose
 * fields it reads. The getters return references, so whoever implements them must keep the
 * sections alive while those are in use.
 */
#pragma once

namespace Lumora::TesterGUI::Configuration {

struct ConsoleConfiguration;
struct DisplayConfiguration;
struct FoldoutVisibility;
struct FPSCounterSettings;
struct GeneralConfiguration;
struct LauncherConfiguration;

// The tester GUI's settings by section.
class IConfigProvider {
public:
    virtual ~IConfigProvider() = default;
    virtual const DisplayConfiguration& GetDisplayConfiguration() const = 0;
    virtual const FPSCounterSettings& GetFPSCounterSettings() const = 0;
    virtual const GeneralConfiguration& GetGeneralConfiguration() const = 0;
    virtual const LauncherConfiguration& GetLauncherConfiguration() const = 0;
    virtual const ConsoleConfiguration& GetConsoleConfiguration() const = 0;
    virtual const FoldoutVisibility& GetEnabledStatusConfiguration() const = 0;
};

}  // namespace Lumora::TesterGUI::Configuration
