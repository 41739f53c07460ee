/*
 * Reads and checks the override text, then hands it on to Core.
 */
#include "app/ConfigOverrides.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/modules/services_facade/Core.h"

namespace App {

std::optional<std::string> ConfigOverrides::Read(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "--config-overrides cannot read '" + file + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off a syntax error gives a discarded value, which is no object, so the one
    // test below refuses both broken JSON and a top-level array or number.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        error = "--config-overrides needs a file with a JSON object, '" + file + "' is not one";
        return std::nullopt;
    }
    return text.str();
}

void ConfigOverrides::Apply(const std::string& json) { Core::SetConfigOverrides(json); }

}  // namespace App
