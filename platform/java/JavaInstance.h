#pragma once
#include <map>
#include <mutex>
#include <string>

#include "platform/java/JavaValue.h"

namespace Platform::Java {

// An object living on the Java side: its class and fields. Stand-ins derive
// from it to keep their own state.
class JavaInstance {
public:
    explicit JavaInstance(std::string className) : className_(std::move(className)) {}
    virtual ~JavaInstance() = default;

    const std::string& ClassName() const { return className_; }
    bool HasField(const std::string& name) const;
    // A JavaException when there is no such field.
    JavaValue GetField(const std::string& name) const;
    void SetField(const std::string& name, JavaValue value);

private:
    std::string className_;
    mutable std::mutex mutex_;
    std::map<std::string, JavaValue> fields_;
};

}  // namespace Platform::Java
