/*
 * Fills the panel with a snapshot of application, device and engine values. All of them are read
 * once, in the order in which they appear, so a later change, such as another device language,
 * shows only after the next fill. The world supplies the device and the application data; the
 * remaining values come from static calls.
 */
#include "framework/modules/tester_gui/foldouts/BasicAppInfoFoldout.h"

#include <stdexcept>

#include "engine/core/EngineInfo.h"
#include "engine/core/World.h"
#include "engine/log/LogFile.h"
#include "engine/text/LanguageNames.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/Platform.h"
#include "framework/modules/services_facade/Core.h"
#include "platform/device/ApplicationInfo.h"

namespace Lumora::TesterGUI {

void BasicAppInfoFoldout::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    Engine::World* world = ::Core::World();
    // Thrown before the first element is added, so no half-filled panel results. The references
    // below are taken from the world, so this check has to stay ahead of them.
    if (world == nullptr) throw std::runtime_error("no world to read the application from");
    const Engine::Device& device = world->device();
    const auto& app = world->GetSystem<::Platform::ApplicationInfo>();
    factory->AddLabel("SystemLocaleProvider.RegionInfo :" + Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName());
    factory->AddLabel("Device.Language :" + Engine::LanguageNames::EnglishName(device.Language()));
    factory->AddLabel("Platform: " + Lumora::Platform::CurrentPlatformName());
    // The line is left out, not shown blank, when the installer name is empty.
    if (!device.InstallerName().empty()) factory->AddLabel("Installer: " + device.InstallerName());
    factory->AddLabel("Company name: " + app.companyName());
    factory->AddCopiableValue("Product Name", app.productName());
    // The product name in the title tells the engine's version apart from the application's own
    // under "Version:".
    factory->AddCopiableValue(std::string(Engine::EngineInfo::ProductName) + " Version", std::string(Engine::EngineInfo::Version));
    factory->AddCopiableValue("Device.OperatingSystem ", device.OperatingSystem());
    factory->AddCopiableValue("Version:", app.version());
    factory->AddCopiableValue("Persistent Data Path", Host::Application::PersistentDataPath());
    factory->AddCopiableValue("Console log path", Engine::LogFile::OpenPath().string());
}

}  // namespace Lumora::TesterGUI
