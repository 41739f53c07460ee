#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/java/JavaType.h"
#include "platform/java/JavaValue.h"

namespace Platform::Java {

class JavaInstance;

// One method signature of a stand-in class or proxy and its body. `self` is
// null for static methods and constructors.
struct JavaOverload {
    using Body = std::function<JavaValue(JavaInstance* self, const std::vector<JavaValue>& arguments)>;
    std::vector<JavaType> parameters;
    Body body;

    // Picks the overload Java would: every argument converts, least widening
    // wins. Converts the arguments to its parameter types. Throws a
    // JavaException for no match or an ambiguous one.
    static const JavaOverload& Choose(const std::vector<JavaOverload>& overloads, const std::string& className,
                                      const std::string& method, const std::vector<JavaValue>& arguments,
                                      std::vector<JavaValue>& converted);
    static std::string Signature(const std::string& className, const std::string& method,
                                 const std::vector<JavaValue>& arguments);
};

}  // namespace Platform::Java
