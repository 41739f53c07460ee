#pragma once
#include <stdexcept>
#include <string>

namespace Platform::Java {

// A failure on the Java side, thrown to the caller: an unknown class, method
// or field, arguments no overload takes, or an exception a class raised.
// Stand-ins throw it with a description alone; the bridge adds where it happened.
class JavaException : public std::runtime_error {
public:
    explicit JavaException(const std::string& description) : std::runtime_error(description), description_(description) {}
    JavaException(std::string className, std::string methodName, const std::string& description)
        : std::runtime_error(description + " (in " + className + "." + methodName + ")"),
          className_(std::move(className)),
          methodName_(std::move(methodName)),
          description_(description) {}

    const std::string& ClassName() const { return className_; }
    const std::string& MethodName() const { return methodName_; }
    const std::string& Description() const { return description_; }

private:
    std::string className_;
    std::string methodName_;
    std::string description_;
};

}  // namespace Platform::Java
