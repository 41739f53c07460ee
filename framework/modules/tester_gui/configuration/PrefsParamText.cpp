/*
 * Carries the texts of PrefsParam to and from the current world's preference store, and converts
 * bools and floats on the way. Each access looks the world up again, so no pointer to the store is
 * held between calls. Without a world a key counts as absent and a write is dropped. Text that
 * does not parse is thrown back to the caller, which can log it through ReportUnreadable.
 */
#include "framework/modules/tester_gui/configuration/PrefsParamText.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/text/StringUtil.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::TesterGUI::Configuration {

namespace {

Engine::Prefs* TesterPrefsStore() {
    Engine::World* world = ::Core::World();
    return world != nullptr ? &world->prefs() : nullptr;
}

}  // namespace

bool PrefsParamText::Has(std::string_view key) {
    Engine::Prefs* prefs = TesterPrefsStore();
    return prefs != nullptr && prefs->HasKey(key);
}

// Ask Has first: the empty text returned without a world looks the same as a stored empty string.
std::string PrefsParamText::Stored(std::string_view key) {
    Engine::Prefs* prefs = TesterPrefsStore();
    return prefs != nullptr ? prefs->GetString(key) : std::string();
}

void PrefsParamText::Store(std::string_view key, const std::string& text) {
    Engine::Prefs* prefs = TesterPrefsStore();
    if (prefs == nullptr) return;
    prefs->SetString(key, text);
    prefs->Save();
}

std::string PrefsParamText::Write(bool value) { return value ? "True" : "False"; }

std::string PrefsParamText::Write(float value) { return Engine::TextFormat::RoundTrip(value); }

void PrefsParamText::Read(const std::string& text, bool& out) {
    if (!Engine::TextFormat::TryParseBool(Engine::TextFormat::Trim(text), out))
        throw std::invalid_argument("String '" + text + "' was not recognized as a valid Boolean.");
}

// Parsed into a local first, so a rejected text leaves out as it was. Unlike the bool reader, this
// one does not trim the text itself.
void PrefsParamText::Read(const std::string& text, float& out) {
    float value = 0.0f;
    if (!Engine::TextFormat::TryParseFloat(text, value) || !std::isfinite(value))
        throw std::invalid_argument("Input string '" + text + "' was not a finite number.");
    out = value;
}

void PrefsParamText::ReportUnreadable(std::string_view key, const std::string& text, const std::exception& error) {
    Log::ErrorFormat(
        "[TesterGUI:PrefsParam] Failed to parse stored value for key {0}={1} with exception '{2}'. This issue should be "
        "transient - will dissapear when new values are serialized",
        std::string(key), text, std::string(error.what()));
}

}  // namespace Lumora::TesterGUI::Configuration
