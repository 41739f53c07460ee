#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/foundation/Config.h"
#include "framework/modules/foundation/PropertyTree.h"
#include "framework/modules/foundation/TargetDirectory.h"

namespace Engine {
class Prefs;
class Resources;
}  // namespace Engine

namespace Lumora::Config {

// Produces the live configuration: the packaged JSON plus, when it was made
// against the same packaged text, the last remote patch. Each stored patch
// keeps a counter-patch, so the configuration is always the packaged one
// plus the latest patch only. The patch files live in the persistent data
// folder, the patch id and the build hash it was made against in the prefs.
class ConfigTools {
public:
    static constexpr std::string_view RelativeConfigPath = "Core/config.json";
    static constexpr std::string_view RelativeCompressedConfigPath = "Core/compressed_config.bytes";
    static constexpr std::string_view LastPatchFilename = "lastPatch.json";
    static constexpr std::string_view LastCounterPatchFilename = "lastCounterPatch.json";
    static constexpr std::string_view DecompressedCachedConfigFilename = "cached_config.json";
    static constexpr std::string_view PatchedConfigHashKey = "Core_PatchedConfigHash";
    static constexpr std::string_view LastPatchIdKey = "Core_LastPatchId";
    static constexpr Utility::TargetDirectory ConfigTargetDirectory = Utility::TargetDirectory::PersistentDataPath;

    // Writes a whole file (a path relative to the persistent data folder);
    // false when nothing usable was written. Tests replace it to fail.
    using FileWriter = std::function<bool(std::string_view relativePath, std::string_view text)>;

    // `buildHash`: the MD5 of the packaged configuration text made at build
    // time (empty when the build made none). `types` resolves type tags in nodes.
    ConfigTools(const Engine::Resources& resources, Engine::Prefs& prefs, std::string buildHash,
                const Utility::ReflectionUtility& types);

    // The cached configuration, loaded on first use (or when forced).
    std::shared_ptr<Config> LoadConfig(bool forceReload = false);
    // A configuration from a text, with the stored patch re-applied when it
    // belongs to this build. Malformed text logs and throws.
    std::shared_ptr<Config> LoadConfig(std::string_view configText);
    std::shared_ptr<Config> LoadConfigFromFile();
    std::optional<std::string> LoadConfigText();
    void ResetConfigCache() { lastLoadedConfig_.reset(); }

    // Applies a remote patch to `live`; `permanent` also stores it for the next
    // launches. False when nothing changed because of an error (logged); an
    // identical patch is true and changes nothing.
    bool ApplyPatch(Config& live, std::string_view patchText, bool permanent);

    // The counter-patch of `source`: its member structure, each leaf holding
    // the value of `firstCheck`, else of `secondCheck`, else null (absent).
    static std::shared_ptr<PropertyTree> ThreeWayMerge(const PropertyTree& source, const PropertyTree* firstCheck,
                                                       const PropertyTree* secondCheck);

    const std::string& GetConfigHash() const { return buildHash_; }
    static std::string GetChecksum(std::string_view text);
    bool ValidateHash(std::string_view text) const { return GetChecksum(text) == buildHash_; }
    bool IsConfigFileUnchanged() const { return isConfigFileUnchanged_; }
    bool IsHashValid() const { return isConfigFileUnchanged_; }

    void SetFileWriter(FileWriter writer);

private:
    bool PatchInForce() const;
    bool StorePatch(std::string_view patchText, const PropertyTree& counterPatch, const std::string& patchId);
    void DiscardStoredPatch();
    // Parsed, nothing for malformed text (logged with `invalidMessage`).
    static std::shared_ptr<PropertyTree> ParsePatch(std::string_view text, std::string_view invalidMessage);
    // The stored patch's tree, as it applies to `target`: older builds may
    // have stored "/" keys, which resolve by the tree's path rule.
    static std::shared_ptr<PropertyTree> StoredPatchFor(std::shared_ptr<PropertyTree> patch, const PropertyTree& target);
    // The counter-patch of the stored patch, rebuilt from the packaged
    // configuration when an older build wrote it with "/" keys.
    std::shared_ptr<PropertyTree> LoadCounterPatch(const PropertyTree& live);

    const Engine::Resources& resources_;
    Engine::Prefs& prefs_;
    std::string buildHash_;
    const Utility::ReflectionUtility* types_;
    FileWriter writer_;
    std::shared_ptr<Config> lastLoadedConfig_;
    bool isConfigFileUnchanged_ = false;
};

}  // namespace Lumora::Config
