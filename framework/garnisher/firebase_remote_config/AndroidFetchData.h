#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Java {
class JavaBridge;
class JavaObject;
}  // namespace Platform::Java

namespace Lumora::Firebase::Android {

// One answer of the Java side, read off its result object.
struct AndroidFetchData {
    bool Fetched = false;
    std::vector<std::pair<std::string, std::string>> ChangedEntries;
    std::vector<std::string> RemovedKeys;
    std::vector<std::string> ChangedKeys;
    // Set when reading the result failed; what was read before stays.
    std::optional<std::string> Error;

    // Reads "fetched", "getChangedEntries" and "getRemovedEntries",
    // releasing every Java object it obtains. A bridge failure ends the
    // reading with Error set.
    static AndroidFetchData Parse(Platform::Java::JavaBridge& bridge, const Platform::Java::JavaObject& result);
};

}  // namespace Lumora::Firebase::Android
