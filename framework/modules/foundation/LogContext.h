#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Lumora::FilteredLogger::Output {

// The scene object a message is about. Holds the object weakly: a context
// whose object was destroyed reads as absent. The name is taken on the
// logging thread when the context is made.
class LogContext {
public:
    LogContext() = default;
    LogContext(const Engine::Object* object);  // NOLINT: contexts are passed as plain objects
    LogContext(const Engine::Object& object) : LogContext(&object) {}

    bool IsAlive() const { return line_ && line_->target != nullptr; }
    const std::string& Name() const { return name_; }

private:
    std::shared_ptr<Engine::Lifeline> line_;
    std::string name_;
};

}  // namespace Lumora::FilteredLogger::Output
