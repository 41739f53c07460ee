#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/java/JavaOverload.h"

namespace Platform::Java {

// A simulated Java class: the static methods, constructors and instance
// methods it offers, each with its parameter types (overloads allowed).
// Subclasses list them in their constructor.
class JavaClassStandIn {
public:
    using StaticBody = std::function<JavaValue(const std::vector<JavaValue>&)>;
    using MethodBody = std::function<JavaValue(JavaInstance& self, const std::vector<JavaValue>&)>;
    using ConstructorBody = std::function<std::shared_ptr<JavaInstance>(const std::vector<JavaValue>&)>;

    virtual ~JavaClassStandIn() = default;

    void AddStatic(std::string name, std::vector<JavaType> parameters, StaticBody body);
    void AddMethod(std::string name, std::vector<JavaType> parameters, MethodBody body);
    void AddConstructor(std::vector<JavaType> parameters, ConstructorBody body);

    // Null when the class has no such member.
    const std::vector<JavaOverload>* StaticMethods(const std::string& name) const;
    const std::vector<JavaOverload>* Methods(const std::string& name) const;
    const std::vector<JavaOverload>& Constructors() const { return constructors_; }

private:
    std::map<std::string, std::vector<JavaOverload>> statics_;
    std::map<std::string, std::vector<JavaOverload>> methods_;
    std::vector<JavaOverload> constructors_;
};

}  // namespace Platform::Java
