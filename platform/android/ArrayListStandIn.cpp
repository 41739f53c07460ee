/*
 * Answers size() and get(index) by casting the Java instance back to the C++ list that holds the
 * elements, which are fixed at construction and so are read without a lock.
 */
#include "platform/android/ArrayListStandIn.h"

#include <string>

#include "platform/java/JavaException.h"

namespace Platform::Android {

ArrayListStandIn::ArrayListStandIn() {
    using Java::JavaValue;
    AddMethod("size", {}, [](Java::JavaInstance& self, const std::vector<JavaValue>&) {
        auto* list = dynamic_cast<ArrayListInstance*>(&self);
        return JavaValue(static_cast<std::int32_t>(list ? list->Elements().size() : 0));
    });
    AddMethod("get", {Java::JavaType::Int}, [](Java::JavaInstance& self, const std::vector<JavaValue>& arguments) {
        auto* list = dynamic_cast<ArrayListInstance*>(&self);
        const std::int32_t index = arguments[0].AsInt();
        // An instance of another class has no valid index. With three elements, 0 to 2 pass, while
        // 3 and -1 throw.
        if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->Elements().size())
            throw Java::JavaException("java.lang.IndexOutOfBoundsException: Index " + std::to_string(index) + " out of bounds");
        return list->Elements()[static_cast<std::size_t>(index)];
    });
}

}  // namespace Platform::Android
