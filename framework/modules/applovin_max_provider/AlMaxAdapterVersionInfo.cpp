/*
 * Reads and writes the build's list of mediation adapters as JSON text. AdapterList loads it
 * through the packaged resources and SetAdapterList writes it below the data path, both building
 * on ResourcePath so that the names agree.
 */
#include "framework/modules/applovin_max_provider/AlMaxAdapterVersionInfo.h"

#include <exception>

#include "engine/storage/Resources.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::AppLovinMAX {

std::vector<AlMaxAdapterVersionInfo> AlMaxAdapterVersionInfo::AdapterList() {
    const Engine::Resources* resources = Core::Resources();
    // A missing resource system and a missing resource both end as no text, and neither is logged.
    const std::optional<std::string> text = resources != nullptr ? resources->LoadText(ResourcePath) : std::nullopt;
    if (!text || text->empty()) return {};
    try {
        // Plain records: a registry of no types serves.
        const Utility::ReflectionUtility noTypes;
        auto list = Serialization::Json::Json::DeserializeFromString<std::vector<AlMaxAdapterVersionInfo>>(*text, noTypes);
        // Parsing can also end without a list and without an exception; that gives an empty list
        // too.
        return list ? *list : std::vector<AlMaxAdapterVersionInfo>{};
    } catch (const std::exception& error) {
        Log::Warning(std::string("[AlMaxAdapterVersionInfo] Could not read ") + ResourcePath + ": " + error.what());
        return {};
    }
}

// Nothing is caught here, unlike in AdapterList, so an exception from serialising or writing
// reaches the caller.
void AlMaxAdapterVersionInfo::SetAdapterList(const std::vector<AlMaxAdapterVersionInfo>& list) {
    const Utility::ReflectionUtility noTypes;
    const std::string text = Serialization::Json::Json::SerializeToString(list, noTypes, true);
    // Gives resources/Core/ApplovinMaxAdapterVersionInfo.json; AdapterList loads by the path
    // without folder or extension.
    Utility::FileUtility::WriteTextFile(std::string("resources/") + ResourcePath + Extension, text,
                                        Utility::TargetDirectory::DataPath);
}

}  // namespace Lumora::Advertisements::AppLovinMAX
