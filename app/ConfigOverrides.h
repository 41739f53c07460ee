#pragma once
#include <optional>
#include <string>

namespace App {

// The runner's --config-overrides file: a JSON object merged over the
// packaged configuration as the framework loads it (never saved).
class ConfigOverrides {
public:
    // The file's text; nothing, with `error` set, when it cannot be read or is no JSON object.
    static std::optional<std::string> Read(const std::string& file, std::string& error);
    // Hands the overrides to the framework before its set-up.
    static void Apply(const std::string& json);
};

}  // namespace App
