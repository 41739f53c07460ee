/*
 * Builds the result object a remote-config listener receives and answers its two list getters.
 * Make stores both lists as fields of a plain instance, and the methods the constructor registers
 * read those fields back, so the two sides must use the same field names.
 */
#include "platform/android/RemoteConfigResultStandIn.h"

#include "platform/android/ArrayListStandIn.h"

namespace Platform::Android {
namespace {

constexpr const char* kChangedField = "changedEntries";
constexpr const char* kRemovedField = "removedEntries";

}  // namespace

RemoteConfigResultStandIn::RemoteConfigResultStandIn() {
    using Java::JavaValue;
    AddMethod("getChangedEntries", {}, [](Java::JavaInstance& self, const std::vector<JavaValue>&) {
        return self.GetField(kChangedField);
    });
    AddMethod("getRemovedEntries", {}, [](Java::JavaInstance& self, const std::vector<JavaValue>&) {
        return self.GetField(kRemovedField);
    });
}

std::shared_ptr<Java::JavaInstance> RemoteConfigResultStandIn::Make(bool fetched,
                                                                    const std::map<std::string, std::string>& changed,
                                                                    const std::optional<std::vector<std::string>>& removed) {
    using Java::JavaValue;
    std::vector<JavaValue> entries;
    // The map iterates in key order, so the listener gets the entries sorted by key.
    for (const auto& [key, value] : changed) {
        auto entry = std::make_shared<Java::JavaInstance>(EntryJavaName);
        entry->SetField("key", JavaValue(key));
        entry->SetField("value", JavaValue(value));
        entries.emplace_back(std::move(entry));
    }
    auto result = std::make_shared<Java::JavaInstance>(JavaName);
    result->SetField("fetched", JavaValue(fetched));
    result->SetField(kChangedField, JavaValue(std::make_shared<ArrayListInstance>(std::move(entries))));
    // No list and an empty list are different answers: nullopt becomes a Java null, an empty
    // vector an empty list. A fetch passes nullopt, a pushed update its list of removed keys.
    if (removed) {
        std::vector<JavaValue> keys(removed->begin(), removed->end());
        result->SetField(kRemovedField, JavaValue(std::make_shared<ArrayListInstance>(std::move(keys))));
    } else {
        result->SetField(kRemovedField, JavaValue(nullptr));
    }
    return result;
}

}  // namespace Platform::Android
