/*
 * Loads the packaged configuration, re-applies the stored remote patch and takes in new ones.
 * LoadConfig parses the text and adds the stored patch while the hash in the prefs equals
 * buildHash_; otherwise it discards the patch. ApplyPatch filters the new patch, loads the
 * counter-patch of the one in force, stores the new pair of files if asked to, and only then
 * changes the live tree, so a failed store leaves that tree as it was. StorePatch uses temporary
 * files, backups and a final flush of the prefs to keep files and keys in step.
 */
#include "framework/modules/foundation/ConfigTools.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/codec/Gzip.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "framework/modules/foundation/ConfigPatchRules.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/json_serializer/JsonProperty.h"

namespace Lumora::Config {
namespace {

namespace fs = std::filesystem;
using Serialization::Json::Json;
using Utility::FileUtility;

constexpr std::string_view kNull = "null";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kBackupSuffix = ".bak";

// The resource loader is asked for names without extension: "Core/config.json" becomes
// "Core/config". Text without the suffix is returned whole, and the result views the caller's
// text.
std::string_view TrimEnd(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : text;
}

fs::path PersistentPath(std::string_view name) {
    return fs::path(FileUtility::GetGlobalPathToFile(name, ConfigTools::ConfigTargetDirectory));
}

bool FileExists(std::string_view name) { return FileUtility::FileExists(name, ConfigTools::ConfigTargetDirectory); }

}  // namespace

// Resources, prefs and types are kept by reference or pointer, so they must outlive this object.
ConfigTools::ConfigTools(const Engine::Resources& resources, Engine::Prefs& prefs, std::string buildHash,
                         const Utility::ReflectionUtility& types)
    : resources_(resources), prefs_(prefs), buildHash_(std::move(buildHash)), types_(&types) {
    // An empty writer selects the default one, so writer_ can be called from here on.
    SetFileWriter({});
}

void ConfigTools::SetFileWriter(FileWriter writer) {
    if (writer) {
        writer_ = std::move(writer);
        return;
    }
    // Turns an IOException into a logged false, which is the failure StorePatch checks for; other
    // exceptions pass through.
    writer_ = [](std::string_view relativePath, std::string_view text) {
        try {
            return FileUtility::WriteTextFile(relativePath, text, ConfigTargetDirectory);
        } catch (const Utility::IOException& error) {
            Log::Error(error.what());
            return false;
        }
    };
}

std::string ConfigTools::GetChecksum(std::string_view text) { return Utility::CryptographyUtility::MD5(text); }

std::optional<std::string> ConfigTools::LoadConfigText() {
    std::optional<std::string> text;
    auto plain = resources_.LoadText(TrimEnd(RelativeConfigPath, ".json"));
    // An empty plain file counts as missing and leads to the compressed one.
    if (plain && !plain->empty()) {
        text = std::move(plain);
    } else {
        Log::Warning("Could not load local Config");
        auto bytes = resources_.LoadBytes(TrimEnd(RelativeCompressedConfigPath, ".bytes"));
        if (!bytes) {
            Log::Warning("Local config not found");
        } else {
            auto inflated = Engine::Gzip::Inflate(*bytes);
            if (!inflated) Log::Error("Local config could not be decompressed: " + inflated.error);
            std::string decompressed(inflated.bytes.begin(), inflated.bytes.end());
            if (decompressed.empty()) {
                Log::Warning("Local config is empty");
            } else {
                Log::Info("Loaded local config from compressed file.");
                text = std::move(decompressed);
            }
        }
    }
    // The flag describes the last text that was found; when none is found it keeps its earlier
    // value.
    if (text) isConfigFileUnchanged_ = ValidateHash(*text);
    return text;
}

std::shared_ptr<Config> ConfigTools::LoadConfigFromFile() {
    auto text = LoadConfigText();
    // The string outlives the call, so the view stays valid. Missing text becomes an empty view,
    // which gives an empty configuration.
    return LoadConfig(text ? std::string_view(*text) : std::string_view());
}

std::shared_ptr<Config> ConfigTools::LoadConfig(bool forceReload) {
    // If loading throws, the assignment does not happen and the earlier cached configuration
    // stays. Callers share the cached object, so patching it changes what later calls return.
    if (forceReload || !lastLoadedConfig_) lastLoadedConfig_ = LoadConfigFromFile();
    return lastLoadedConfig_;
}

std::shared_ptr<Config> ConfigTools::LoadConfig(std::string_view configText) {
    // Empty text returns early, so the stored patch is neither applied nor discarded.
    if (configText.empty()) return std::make_shared<Config>(PropertyTree{}, *types_);
    std::shared_ptr<PropertyTree> tree;
    try {
        tree = Json::GetPropertyTreeFromJson(configText);
    } catch (const std::exception&) {
        Log::Error("Corrupted config file. Check config.json.");
        throw;
    }
    auto config = std::make_shared<Config>(std::move(*tree), *types_);
    if (!FileExists(LastPatchFilename)) return config;
    // The patch was made against another packaged text, so its counter-patch would restore the
    // wrong values.
    if (prefs_.GetString(PatchedConfigHashKey) != buildHash_) {
        DiscardStoredPatch();
        return config;
    }
    auto patchText = FileUtility::ReadTextFile(LastPatchFilename, ConfigTargetDirectory);
    if (!patchText || patchText->empty()) return config;
    // A patch that does not parse is logged and skipped; the packaged configuration is still
    // returned and the files stay.
    if (auto patch = ParsePatch(*patchText, "Stored patch is not valid JSON and was not applied:\n{0}"))
        config->Update(*StoredPatchFor(std::move(patch), *config));
    return config;
}

std::shared_ptr<PropertyTree> ConfigTools::ParsePatch(std::string_view text, std::string_view invalidMessage) {
    try {
        return Json::GetPropertyTreeFromJson(text);
    } catch (const std::exception& error) {
        std::string message(invalidMessage);
        // The message must contain "{0}": without it find gives npos and replace throws.
        message.replace(message.find("{0}"), 3, error.what());
        Log::Error(message);
        return nullptr;
    }
}

std::shared_ptr<PropertyTree> ConfigTools::StoredPatchFor(std::shared_ptr<PropertyTree> patch, const PropertyTree& target) {
    // By the key's first segment: a stored "servicesFacade/..." must not reach the node either.
    ConfigPatchRules::RemoveProtectedMembers(*patch);
    // Without path keys the same tree is handed back, already stripped of protected members, and
    // no rebuild is needed.
    if (!ConfigPatchRules::HasPathKeys(*patch)) return patch;
    return ConfigPatchRules::ResolvePathKeys(*patch, &target);
}

std::shared_ptr<PropertyTree> ConfigTools::LoadCounterPatch(const PropertyTree& live) {
    auto counterText = FileUtility::ReadTextFile(LastCounterPatchFilename, ConfigTargetDirectory);
    // Null tells ApplyPatch that the previous patch cannot be taken back, and it then refuses the
    // new one.
    if (!counterText || counterText->empty()) return nullptr;
    std::shared_ptr<PropertyTree> counter;
    try {
        counter = Json::GetPropertyTreeFromJson(*counterText);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!ConfigPatchRules::HasPathKeys(*counter)) return counter;
    // Written by an older build that looked "/" keys up verbatim, so it may say
    // "absent" where the packaged file has a value: the packaged values of the
    // stored patch's members are the counter-patch by definition.
    auto patchText = FileUtility::ReadTextFile(LastPatchFilename, ConfigTargetDirectory);
    auto storedPatch = patchText ? ParsePatch(*patchText, "Stored patch is not valid JSON:\n{0}") : nullptr;
    auto packagedText = LoadConfigText();
    std::shared_ptr<PropertyTree> packaged;
    try {
        // With no packaged text the tree is empty, so the merge below records the stored patch's
        // members as absent.
        packaged = packagedText ? Json::GetPropertyTreeFromJson(*packagedText) : std::make_shared<PropertyTree>();
    } catch (const std::exception&) {
        packaged.reset();
    }
    // Without both sources no rebuild is possible, so the counter-patch's own path keys are
    // resolved against the live tree instead.
    if (!storedPatch || !packaged) return StoredPatchFor(std::move(counter), live);
    storedPatch = StoredPatchFor(std::move(storedPatch), *packaged);
    // Both checks are the packaged tree, so a leaf gets its packaged value or null.
    return ThreeWayMerge(*storedPatch, packaged.get(), packaged.get());
}

bool ConfigTools::PatchInForce() const {
    // Both conditions are needed: the file can outlast a change of build, and the hash can outlast
    // the file.
    return FileExists(LastPatchFilename) && prefs_.GetString(PatchedConfigHashKey) == buildHash_;
}

void ConfigTools::DiscardStoredPatch() {
    // The prefs are rewritten and saved before the files are deleted, the reverse of StorePatch,
    // which places the files first.
    prefs_.SetString(PatchedConfigHashKey, "");
    prefs_.SetString(LastPatchIdKey, "");
    prefs_.Save();
    FileUtility::DeleteFile(LastPatchFilename, ConfigTargetDirectory);
    FileUtility::DeleteFile(LastCounterPatchFilename, ConfigTargetDirectory);
}

bool ConfigTools::ApplyPatch(Config& live, std::string_view patchText, bool permanent) {
    // Taken from the text as it arrived, before members are refused, so the same patch is
    // recognised next time even if it was trimmed.
    const std::string patchId = GetChecksum(patchText);
    const std::string storedId = prefs_.GetString(LastPatchIdKey);
    if (!storedId.empty() && storedId == patchId && FileExists(LastPatchFilename)) {
        Log::Info("New patch is identical to currently applied one");
        return true;
    }
    auto patch = ParsePatch(patchText, "Unable to apply patch. Invalid json format. Details in exception:\n{0}");
    if (!patch) return false;
    const bool trimmed = ConfigPatchRules::RefuseUnsafeMembers(*patch) > 0;

    // Stays null when no patch is in force, which means the live tree needs no restoring.
    std::shared_ptr<PropertyTree> oldCounter;
    if (PatchInForce()) {
        oldCounter = LoadCounterPatch(live);
        if (!oldCounter) {
            Log::Error("Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!");
            return false;
        }
    }
    if (permanent) {
        // Must run before live changes, since values are copied from it. The old counter-patch is
        // asked first so that packaged values survive: with packaged a=1, previous patch a=2 and
        // new patch a=3, the new counter-patch records 1, not 2.
        auto counter = ThreeWayMerge(*patch, oldCounter ? oldCounter.get() : &live, &live);
        // What the next launches re-apply is what was applied now: refused members stay out.
        const std::string stored = trimmed ? Json::GetJsonFromPropertyTree(*patch) : std::string(patchText);
        if (!StorePatch(stored, *counter, patchId)) {
            Log::Error("Could not save patch on the disk because of I/O Exception");
            return false;
        }
    }
    if (oldCounter) {
        // With old counter-patch {a:1,b:null} and patch {a:3}, combined is {a:3,b:null}.
        // PrepareRestore then removes b from both trees, and the update leaves a=3 and no b.
        auto combined = oldCounter->Clone();
        combined->Update(*patch);
        ConfigPatchRules::PrepareRestore(live, *combined, *oldCounter, patch.get());
        // The nodes the previous patch touched are read again, so members it added go back to their defaults.
        std::vector<std::string> taken;
        for (const auto& entry : oldCounter->Entries()) taken.push_back(entry.key);
        live.Update(*combined, taken);
    } else {
        live.Update(*patch);
    }
    return true;
}

// Both files are written under temporary names and renamed into place; the
// previous pair is kept aside until the prefs hold the new keys, so any
// failure leaves the old files and keys as they were.
bool ConfigTools::StorePatch(std::string_view patchText, const PropertyTree& counterPatch, const std::string& patchId) {
    const std::string counterTemp = std::string(LastCounterPatchFilename) + std::string(kTemporarySuffix);
    const std::string patchTemp = std::string(LastPatchFilename) + std::string(kTemporarySuffix);
    const std::string counterJson = Json::GetJsonFromPropertyTree(counterPatch);
    // Errors are ignored because a temporary file may never have been written or may already have
    // been renamed into place.
    auto removeTemps = [&] {
        std::error_code ec;
        fs::remove(PersistentPath(counterTemp), ec);
        fs::remove(PersistentPath(patchTemp), ec);
    };
    // Nothing has been renamed yet, so dropping the temporary files is all the undoing needed.
    if (!writer_(counterTemp, counterJson) || !writer_(patchTemp, patchText)) {
        removeTemps();
        return false;
    }

    // The flags record how far a file got: backedUp means the old one sits under the backup name,
    // placed means the new one is at the target. Roll-back undoes just those steps.
    struct Move {
        fs::path target, temp, backup;
        bool hadOld = false, backedUp = false, placed = false;
    };
    Move moves[2] = {{PersistentPath(LastCounterPatchFilename), PersistentPath(counterTemp), {}},
                     {PersistentPath(LastPatchFilename), PersistentPath(patchTemp), {}}};
    auto rollBack = [&] {
        std::error_code ec;
        for (Move& m : moves) {
            // The new file goes first, so the backup can return to its name.
            if (m.placed) fs::remove(m.target, ec);
            if (m.backedUp) fs::rename(m.backup, m.target, ec);
        }
        removeTemps();
    };
    for (Move& m : moves) {
        std::error_code ec;
        // For "lastPatch.json" the backup is "lastPatch.json.bak", in the same folder as the
        // target.
        m.backup = m.target;
        m.backup += std::string(kBackupSuffix);
        m.hadOld = fs::exists(m.target, ec);
        if (m.hadOld) {
            fs::rename(m.target, m.backup, ec);
            if (ec) {
                rollBack();
                return false;
            }
            m.backedUp = true;
        }
        fs::rename(m.temp, m.target, ec);
        if (ec) {
            rollBack();
            return false;
        }
        m.placed = true;
    }

    const std::string oldId = prefs_.GetString(LastPatchIdKey);
    const std::string oldHash = prefs_.GetString(PatchedConfigHashKey);
    // Remembering whether the keys existed lets a failed flush delete them again instead of
    // leaving them with a value.
    const bool hadId = prefs_.HasKey(LastPatchIdKey), hadHash = prefs_.HasKey(PatchedConfigHashKey);
    prefs_.SetString(LastPatchIdKey, patchId);
    prefs_.SetString(PatchedConfigHashKey, buildHash_);
    // The keys must be on disk before the patch counts as stored.
    if (!prefs_.Flush()) {
        if (hadId) prefs_.SetString(LastPatchIdKey, oldId);
        else prefs_.DeleteKey(LastPatchIdKey);
        if (hadHash) prefs_.SetString(PatchedConfigHashKey, oldHash);
        else prefs_.DeleteKey(PatchedConfigHashKey);
        rollBack();
        return false;
    }
    // The backups may go only now: until the flush succeeds, rollBack needs them.
    for (Move& m : moves) {
        std::error_code ec;
        if (m.backedUp) fs::remove(m.backup, ec);
    }
    return true;
}

std::shared_ptr<PropertyTree> ConfigTools::ThreeWayMerge(const PropertyTree& source, const PropertyTree* firstCheck,
                                                         const PropertyTree* secondCheck) {
    // The result has one entry for each member of source. With source {a:3,c:{d:1}}, first {a:1}
    // and second {a:2,c:{e:5}} it is {a:1,c:{d:null}}: a comes from first, and d is in neither.
    auto result = std::make_shared<PropertyTree>();
    result->SetSequentialLayout(source.HasSequentialLayout());
    // A null leaf is the mark PrepareRestore reads as "was not there before the patch".
    auto absent = [&](const std::string& key) {
        result->AddProperty(key, std::make_shared<Serialization::Json::JsonProperty>(
                                     std::string(kNull), Serialization::Json::JsonObjectType::Null));
    };
    // Copies, never the live objects: restoring must not depend on what the live tree did since.
    auto copy = [&](const std::string& key, const PropertyTree::Entry& found) {
        if (found.property) result->AddProperty(key, found.property->Clone());
        else result->AddPropertyTree(key, found.tree->Clone());
    };
    for (const auto& entry : source.Entries()) {
        const auto* first = ConfigPatchRules::FindEntry(firstCheck, entry.key);
        const auto* second = ConfigPatchRules::FindEntry(secondCheck, entry.key);
        if (entry.tree) {
            // A counter-patch that already records the member as absent keeps saying so;
            // one that records a leaf keeps that leaf, which the patch turns into a tree.
            if (first != nullptr && first->property) {
                if (first->property->Value() == kNull) absent(entry.key);
                else copy(entry.key, *first);
                continue;
            }
            const PropertyTree* firstTree = first && first->tree ? first->tree.get() : nullptr;
            const PropertyTree* secondTree = second && second->tree ? second->tree.get() : nullptr;
            if (firstTree == nullptr && secondTree == nullptr) {
                // The second tree's leaf counts only when the first has no entry here; it is the
                // value the patch is about to replace with a tree.
                if (first == nullptr && second != nullptr && second->property && second->property->Value() != kNull)
                    copy(entry.key, *second);
                else
                    absent(entry.key);
            } else {
                // One of the two may be null; lookups in it find nothing, so the other decides.
                result->AddPropertyTree(entry.key, ThreeWayMerge(*entry.tree, firstTree, secondTree));
            }
            continue;
        }
        // The pointers are equal when both checks are the same tree, as with no earlier patch; a
        // plain copy is enough then.
        if (first != nullptr && first->tree && second != nullptr && second->tree && first != second) {
            // A leaf replaces a whole tree: keep all of it as it was, the counter-patch's
            // part over the live rest.
            result->AddPropertyTree(entry.key, ConfigPatchRules::Restored(*second->tree, *first->tree));
            continue;
        }
        // The first check wins even with a null leaf, so a member recorded as absent stays absent.
        const PropertyTree::Entry* found = first != nullptr ? first : second;
        if (found != nullptr) copy(entry.key, *found);
        else absent(entry.key);
    }
    return result;
}

}  // namespace Lumora::Config
