#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/java/JavaOverload.h"
#include "platform/java/JavaValue.h"

namespace Platform::Java {

// A C++ listener implementing the Java interface named by its text. The Java
// side calls its methods by name, on the bridge's "Java" thread; subclasses
// list the methods they implement with Handle().
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& InterfaceName() const { return interfaceName_; }
    // An unknown method or arguments no handler takes throw a JavaException.
    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& arguments);

protected:
    void Handle(std::string method, std::vector<JavaType> parameters,
                std::function<JavaValue(const std::vector<JavaValue>&)> body);

private:
    std::string interfaceName_;
    std::map<std::string, std::vector<JavaOverload>> methods_;
};

}  // namespace Platform::Java
