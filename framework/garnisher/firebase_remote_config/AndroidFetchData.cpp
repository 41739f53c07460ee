/*
 * Turns the Java result object into plain C++ data, so that later code needs no Java handle. Parse
 * reads the fetched flag, then the changed entries, then the removed keys, with one index-based
 * helper walking both lists. A failure at any step ends the reading and lands in Error.
 */
#include "framework/garnisher/firebase_remote_config/AndroidFetchData.h"

#include <cstdint>

#include "platform/java/JavaBridge.h"

namespace Lumora::Firebase::Android {
namespace {

using Platform::Java::JavaBridge;
using Platform::Java::JavaObject;

// Calls `each` with every element of a Java list, each element released after use.
template <class Each>
void ForEachFetchDataElement(JavaBridge& bridge, const JavaObject& list, Each each) {
    const std::int32_t size = bridge.Call(list, "size").AsInt();
    for (std::int32_t i = 0; i < size; ++i) {
        Platform::Java::JavaValue element = bridge.Call(list, "get", {Platform::Java::JavaValue(i)});
        each(element);
    }
}

}  // namespace

AndroidFetchData AndroidFetchData::Parse(JavaBridge& bridge, const JavaObject& result) {
    AndroidFetchData data;
    try {
        data.Fetched = bridge.GetField(result, "fetched").AsBool();
        JavaObject changed = bridge.Hold(bridge.Call(result, "getChangedEntries"));
        ForEachFetchDataElement(bridge, changed, [&](const Platform::Java::JavaValue& value) {
            JavaObject entry = bridge.Hold(value);
            std::string key = bridge.GetField(entry, "key").AsString();
            std::string text = bridge.GetField(entry, "value").AsString();
            entry.Release();
            // The key is copied here because the next line moves it away. Both vectors grow
            // together: entries a=1 and b=2 give ChangedKeys {a, b} in the same order as
            // ChangedEntries.
            data.ChangedKeys.push_back(key);
            data.ChangedEntries.emplace_back(std::move(key), std::move(text));
        });
        changed.Release();
        JavaObject removed = bridge.Hold(bridge.Call(result, "getRemovedEntries"));
        // An empty handle skips the loop, so RemovedKeys stays empty and Error stays unset.
        if (removed) {
            ForEachFetchDataElement(bridge, removed,
                                    [&](const Platform::Java::JavaValue& value) { data.RemovedKeys.push_back(value.AsString()); });
        }
        removed.Release();
    } catch (const std::exception& e) {
        // JavaObject handles still open are released as they go out of scope.
        data.Error = e.what();
    }
    return data;
}

}  // namespace Lumora::Firebase::Android
