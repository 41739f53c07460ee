#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/JavaClassStandIn.h"
#include "platform/java/JavaInstance.h"

namespace Platform::Android {

// The result object the simulated remote-config class hands its listener:
// the boolean field "fetched", getChangedEntries() (a list of entries with the
// text fields "key" and "value") and getRemovedEntries() (a list of texts, or null).
class RemoteConfigResultStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "com.lumora.firebase.remoteconfig.FetchResult";
    static constexpr const char* EntryJavaName = "com.lumora.firebase.remoteconfig.FetchResult$Entry";

    RemoteConfigResultStandIn();

    static std::shared_ptr<Java::JavaInstance> Make(bool fetched, const std::map<std::string, std::string>& changed,
                                                    const std::optional<std::vector<std::string>>& removed);
};

}  // namespace Platform::Android
