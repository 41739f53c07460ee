/*
 * Loads the list of framework modules from a packaged JSON resource on first use and answers later
 * lookups from a process-wide cache. UseResources supplies the resource store and clears the
 * cache, Modules fills the record map through ReadModules, Versions and ModulesSorted derive their
 * results from that map, and HasKey asks Versions. A resource that cannot be loaded or parsed is
 * logged, and callers then see an empty map.
 */
#include "framework/modules/foundation/CoreModuleInfo.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "engine/storage/Resources.h"
#include "engine/text/CharacterInfo.h"
#include "engine/text/Utf8.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/Json.h"

namespace Lumora::ModuleInfo {
namespace {

struct ModuleInfoCache {
    // Borrowed from UseResources, so it must stay alive until the first read has happened or
    // another pointer is set.
    const Engine::Resources* resources = nullptr;
    std::optional<CoreModuleInfo::ModuleMap> modules;
    std::optional<CoreModuleInfo::VersionMap> versions;
};

ModuleInfoCache& ModuleCache() {
    static ModuleInfoCache cache;
    return cache;
}

// Case-insensitive by code point, the same on every machine; bytes that are
// not UTF-8 compare as themselves.
bool DisplayNameLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca = 0, cb = 0;
        std::size_t la = Engine::Utf8::Decode(a, i, ca), lb = Engine::Utf8::Decode(b, j, cb);
        ca = la == 0 ? static_cast<unsigned char>(a[i]) : Engine::CharacterInfo::ToLower(ca);
        cb = lb == 0 ? static_cast<unsigned char>(b[j]) : Engine::CharacterInfo::ToLower(cb);
        if (ca != cb) return ca < cb;
        // A decoded length of 0 still steps one byte; without that the loop would never get past a
        // malformed byte.
        i += la == 0 ? 1 : la;
        j += lb == 0 ? 1 : lb;
    }
    // One name is now used up, so the shorter remainder sorts first: "Core" before "Core UI", as 0
    // < 3.
    return a.size() - i < b.size() - j;
}

void ReadModules(CoreModuleInfo::ModuleMap& modules, const Engine::Resources* resources) {
    const std::optional<std::string> text =
        resources != nullptr ? resources->LoadText(CoreModuleInfo::ResourceLoadPath) : std::nullopt;
    if (!text) {
        Log::ErrorFormat("[{0}] Could not load resource {1}", "CoreModuleInfo", CoreModuleInfo::ResourceLoadPath);
        return;
    }
    // An empty text leaves the map empty without an error line.
    if (text->empty()) return;
    std::shared_ptr<std::vector<Data::CoreModuleData>> records;
    try {
        // Plain records, no type tags to resolve: a registry of no types serves.
        const Utility::ReflectionUtility noTypes;
        records = Serialization::Json::Json::DeserializeFromString<std::vector<Data::CoreModuleData>>(*text, noTypes);
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}] Could not read resource {1}: {2}", "CoreModuleInfo", CoreModuleInfo::ResourceLoadPath,
                         error.what());
        return;
    }
    if (!records) return;
    for (auto& record : *records) {
        // Copied first, because the record is moved into the map and the error line below still
        // needs its id.
        const std::string id = record.id;
        if (!modules.TryAdd(id, std::move(record))) {
            Log::ErrorFormat("[{0}] Module id '{1}' is listed twice in {2}; the records after it are not read.",
                             "CoreModuleInfo", id, CoreModuleInfo::ResourceLoadPath);
            return;
        }
    }
}

}  // namespace

std::string CoreModuleInfo::FullFilePath() { return Host::Application::DataPath() + "/" + std::string(RelativeFilePath); }

const CoreModuleInfo::ModuleMap& CoreModuleInfo::Modules() {
    ModuleInfoCache& cache = ModuleCache();
    // An empty map counts as read too, so a failed load is not tried again until UseResources
    // clears the cache.
    if (!cache.modules) {
        // Stored before reading: whatever stops the reading leaves what came before.
        cache.modules.emplace();
        ReadModules(*cache.modules, cache.resources);
    }
    return *cache.modules;
}

std::vector<Data::CoreModuleData> CoreModuleInfo::ModulesSorted() {
    std::vector<Data::CoreModuleData> sorted;
    for (const auto& [id, record] : Modules()) sorted.push_back(record);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Data::CoreModuleData& a, const Data::CoreModuleData& b) {
        return DisplayNameLess(a.displayName, b.displayName);
    });
    return sorted;
}

const CoreModuleInfo::VersionMap& CoreModuleInfo::Versions() {
    ModuleInfoCache& cache = ModuleCache();
    if (!cache.versions) {
        // Built aside and stored when complete, so an exception on the way leaves no half-filled
        // version map.
        VersionMap versions;
        for (const auto& [id, record] : Modules()) versions.TryAdd(id, record.version);
        cache.versions = std::move(versions);
    }
    return *cache.versions;
}

bool CoreModuleInfo::HasKey(std::string_view moduleId) { return Versions().Contains(moduleId); }

void CoreModuleInfo::UseResources(const Engine::Resources* resources) {
    ModuleInfoCache& cache = ModuleCache();
    cache.resources = resources;
    // Both maps go together, since versions are derived from modules. This ends the life of
    // references handed out earlier by Modules and Versions.
    cache.modules.reset();
    cache.versions.reset();
}

}  // namespace Lumora::ModuleInfo
