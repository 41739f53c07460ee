#pragma once
#include <string>
#include <vector>

namespace Platform::Java {

// One call across the bridge, as the call log keeps it.
struct JavaCallRecord {
    // "class", "static", "instance", "new", "field" or "proxy" (a listener called by the Java side).
    std::string kind;
    std::string className;
    std::string method;
    // Each argument with its type: "int 5", "String \"id\"".
    std::vector<std::string> arguments;
    // The calling thread's name ("Java" for listener calls).
    std::string thread;
};

}  // namespace Platform::Java
