/*
 * Completes the ad unit list after reading and answers which selector and settings a format uses.
 * InitializeTypes walks the registered result types, updates old selector names in entries that
 * exist and appends entries for the rest. Later lookups match entries by the simple name of the
 * result type, then resolve the selector name through the registry of the current set-up. Lookups
 * before InitializeTypes see only what the configuration held.
 */
#include "framework/modules/advertisements/AdvertisementsConfigNode.h"

#include <stdexcept>

#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/ISelectorMarker.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements {

namespace {

// Belongs to the set-up and not to a node, so each node that initialises its types replaces the
// list.
struct AdvertisementsConfigNodeShared {
    std::vector<const Utility::TypeInfo*> adUnitTypes;
};

// Whole names, arity included: a longer name that merely starts alike stays.
struct SelectorRename {
    const char* from;
    const char* to;
};
constexpr SelectorRename SelectorRenames[] = {
    {"Lumora.Advertisements.FirstReadySelector`1", "Lumora.Advertisements.Selectors.FirstReadySelector`1"},
    {"Lumora.Advertisements.CrossPromoFirst`1", "Lumora.Advertisements.Selectors.CrossPromoFirstSelector`1"},
    {"Lumora.Advertisements.CrossPromoLast`1", "Lumora.Advertisements.Selectors.CrossPromoLastSelector`1"},
};

}  // namespace

std::vector<const Utility::TypeInfo*>& AdvertisementsConfigNode::AdUnitTypes() {
    return Core::SetUpShared<AdvertisementsConfigNodeShared>().adUnitTypes;
}

void AdvertisementsConfigNode::OnDeserialization() { InitializeTypes(); }

void AdvertisementsConfigNode::InitializeTypes() {
    // Without a registry the run flag stays false, so a later call can still do the work.
    if (const Utility::ReflectionUtility* types = Core::Types()) InitializeTypes(*types);
}

void AdvertisementsConfigNode::InitializeTypes(const Utility::ReflectionUtility& types) {
    // Entries added or changed after the first run are neither completed nor renamed by a second
    // call.
    if (initializeTypesRun) return;
    initializeTypesRun = true;
    // The waterfall is the default only where it is registered as a selector; otherwise new
    // entries get the first-ready one.
    const std::string defaultSelector = FindSelectorType(DefaultSelector) != nullptr ? DefaultSelector : DefaultFallbackSelector;
    AdUnitTypes() = AdvertisementsService::GetAdResultTypes(types);
    for (const Utility::TypeInfo* resultType : AdUnitTypes()) {
        const std::string simpleName = AdTypeNames::SimpleName(*resultType);
        AdvertisementsAdUnitConfiguration* entry = nullptr;
        // The first match wins, as in FindEntry, so a duplicate further down is neither renamed
        // here nor used by the lookups.
        for (auto& candidate : adUnitConfigs) {
            if (candidate.adUnitResultType == simpleName) {
                entry = &candidate;
                break;
            }
        }
        if (entry != nullptr) {
            // For example, "Lumora.Advertisements.CrossPromoLast`1" becomes
            // "Lumora.Advertisements.Selectors.CrossPromoLastSelector`1". No new name equals an
            // old one, so going on after a match changes nothing more.
            for (const SelectorRename& rename : SelectorRenames)
                if (entry->selectorType == rename.from) entry->selectorType = rename.to;
            continue;
        }
        AdvertisementsAdUnitConfiguration added;
        added.adUnitResultType = simpleName;
        // A result type without the name attribute uses its simple name as the unit name.
        const std::string* unitName = resultType->Attribute(AdvertisementsService::AdUnitNameAttribute);
        added.adUnitName = unitName != nullptr ? *unitName : simpleName;
        // These two formats take the first-ready selector even when the waterfall is registered:
        // RegisterOrvexSelectorTypes closes the waterfall over banner, interstitial and rewarded
        // results, not over these.
        added.selectorType = simpleName == "IMoreGamesAdResult" || simpleName == "IEmbeddedSquareAdResult"
                                 ? std::string(DefaultFallbackSelector)
                                 : defaultSelector;
        added.autoPrepare = true;
        // Growing the vector can move its entries, so a pointer from FindEntry must not be kept
        // across this step.
        adUnitConfigs.push_back(std::move(added));
    }
}

const AdvertisementsAdUnitConfiguration* AdvertisementsConfigNode::FindEntry(const Utility::TypeInfo& resultType) const {
    const std::string simpleName = AdTypeNames::SimpleName(resultType);
    for (const auto& entry : adUnitConfigs)
        if (entry.adUnitResultType == simpleName) return &entry;
    return nullptr;
}

const Utility::TypeInfo* AdvertisementsConfigNode::GetSelectorTypeForAdUnit(const Utility::TypeInfo& resultType) const {
    const AdvertisementsAdUnitConfiguration* entry = FindEntry(resultType);
    // An empty selector name is not replaced by a default; it falls through to the exception,
    // whose message tells it apart from a missing entry.
    if (entry != nullptr && !entry->selectorType.empty()) {
        if (const Utility::TypeInfo* found = FindSelectorType(entry->selectorType)) return found;
        Log::ErrorFormat("[Advertisements:{0}] Could not find selector type {1}, returning default {2}",
                         "GetSelectorTypeForAdUnit", entry->selectorType, DefaultFallbackSelector);
        // This is null when the first-ready selector is not registered either, so callers must
        // allow for a null result.
        return FindSelectorType(DefaultFallbackSelector);
    }
    throw std::runtime_error(std::string(entry != nullptr ? "No selector type set for type " : "No config found for type ") +
                             resultType.fullName + " in " + std::string(ConfigKey));
}

AdvertisementsAdUnitConfiguration AdvertisementsConfigNode::GetConfigForAdUnit(const Utility::TypeInfo& resultType) const {
    // The caller gets a copy, so changing it leaves the node's entry as it was.
    if (const AdvertisementsAdUnitConfiguration* entry = FindEntry(resultType)) return *entry;
    Log::Info("[AdvertisementsConfigNode] No config found for " + AdTypeNames::SimpleName(resultType) +
              ", default will be used.");
    // The default has empty names, the waterfall as selector and automatic preparation on.
    return {};
}

const Utility::TypeInfo* AdvertisementsConfigNode::FindType(std::string_view typeName) {
    const Utility::ReflectionUtility* types = Core::Types();
    return types != nullptr ? types->GetTypeIncludingFormerNames(typeName) : nullptr;
}

const Utility::TypeInfo* AdvertisementsConfigNode::FindSelectorType(std::string_view typeName) {
    const Utility::ReflectionUtility* types = Core::Types();
    const Utility::TypeInfo* found = FindType(typeName);
    // A name that resolves to an ordinary or closed type is refused, since the result must be a
    // definition that can be closed over a format.
    if (types == nullptr || found == nullptr || !found->IsGenericTypeDefinition()) return nullptr;
    const Utility::TypeInfo* marker = types->TypeOf<ISelectorMarker>();
    if (marker == nullptr) return nullptr;
    // A definition is a selector when its instantiations are.
    for (const Utility::TypeInfo* type : types->GetAllTypes())
        if (type->genericDefinition == found && Utility::ReflectionUtility::InheritsOrImplements(*type, *marker))
            return found;
    // A definition with no registered closed type that implements the marker ends here, even
    // though its name was found.
    return nullptr;
}

std::int32_t AdvertisementsConfigNode::TimeoutPrepareAfterMs() const {
    // 1 is the lowest value kept; 0 or -5 gives 10000. The field itself is not changed, so each
    // call with such a value logs again.
    if (timeoutPrepareAfterMs >= 1) return timeoutPrepareAfterMs;
    Log::ErrorFormat("[AdvertisementsConfigNode] timeoutPrepareAfterMs {0} cannot be waited for, using {1}",
                     timeoutPrepareAfterMs, DefaultTimeoutPrepareAfterMs);
    return DefaultTimeoutPrepareAfterMs;
}

}  // namespace Lumora::Advertisements
