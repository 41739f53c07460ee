#pragma once
#include <vector>

#include "platform/java/JavaClassStandIn.h"
#include "platform/java/JavaInstance.h"

namespace Platform::Android {

// One "java.util.ArrayList", filled when the simulated side makes it.
class ArrayListInstance final : public Java::JavaInstance {
public:
    static constexpr const char* JavaName = "java.util.ArrayList";
    explicit ArrayListInstance(std::vector<Java::JavaValue> elements)
        : JavaInstance(JavaName), elements_(std::move(elements)) {}

    const std::vector<Java::JavaValue>& Elements() const { return elements_; }

private:
    const std::vector<Java::JavaValue> elements_;
};

// "java.util.ArrayList" as the simulated classes hand it out: size() and
// get(index), an index out of range an IndexOutOfBoundsException.
class ArrayListStandIn final : public Java::JavaClassStandIn {
public:
    ArrayListStandIn();
};

}  // namespace Platform::Android
