/*
 * Lets a C++ listener be called by method name: Handle files each body under its name as an
 * overload, and Invoke looks the name up, has JavaOverload::Choose match and convert the
 * arguments, and runs the body on the calling thread.
 */
#include "platform/java/JavaProxy.h"

#include "platform/java/JavaException.h"

namespace Platform::Java {

void JavaProxy::Handle(std::string method, std::vector<JavaType> parameters,
                       std::function<JavaValue(const std::vector<JavaValue>&)> body) {
    methods_[std::move(method)].push_back(
        {std::move(parameters), [body = std::move(body)](JavaInstance*, const std::vector<JavaValue>& a) { return body(a); }});
}

JavaValue JavaProxy::Invoke(const std::string& method, const std::vector<JavaValue>& arguments) {
    auto it = methods_.find(method);
    if (it == methods_.end())
        throw JavaException(interfaceName_, method,
                            "java.lang.NoSuchMethodError: " + JavaOverload::Signature(interfaceName_, method, arguments));
    std::vector<JavaValue> converted;
    const JavaOverload& chosen = JavaOverload::Choose(it->second, interfaceName_, method, arguments, converted);
    // Handle's wrapper ignores self, so null is fine here.
    return chosen.body(nullptr, converted);
}

}  // namespace Platform::Java
