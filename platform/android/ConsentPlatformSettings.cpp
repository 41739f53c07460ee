/*
 * Holds what the simulated consent platform asks about and how it answers, and turns the user's
 * choice into stored prefs and answer text. The services and texts are read from the resource
 * once, at construction; setters can replace the mode and the services later. The mutex covers
 * these members, while the choice itself lives only in the prefs and is read back for each answer.
 */
#include "platform/android/ConsentPlatformSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"

namespace Platform::Android {

ConsentPlatformSettings::ConsentPlatformSettings(Engine::World& world) : WorldSystem(world) { LoadResource(); }

void ConsentPlatformSettings::LoadResource() {
    Engine::Resources resources(world().paths().DataPath() / "resources");
    std::optional<std::string> text = resources.LoadText(ResourceName);
    if (!text) {
        Engine::Log::Error(std::string("Consent platform: no resource ") + ResourceName + "; it asks about no service");
        return;
    }
    try {
        const nlohmann::json data = nlohmann::json::parse(*text);
        // A service without a templateId throws, while one without a name gets an empty name.
        for (const auto& entry : data.at("services"))
            services_.push_back({entry.at("templateId").get<std::string>(), entry.value("name", std::string())});
        gameAnalyticsService_ = data.value("gameAnalyticsService", std::string());
        panelText_ = data.value("text", std::string());
    } catch (const nlohmann::json::exception& e) {
        // Drops the services read before the failure, so a bad second entry does not leave a list
        // of one.
        services_.clear();
        Engine::Log::Error(std::string("Consent platform: ") + ResourceName + " could not be read: " + e.what());
    }
}

ConsentPlatformSettings::Mode ConsentPlatformSettings::AnswerMode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

// Leaving out the message also clears the one set before.
void ConsentPlatformSettings::SetMode(Mode mode, std::string failMessage) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    failMessage_ = std::move(failMessage);
}

std::string ConsentPlatformSettings::FailMessage() const {
    std::lock_guard lock(mutex_);
    return failMessage_;
}

std::vector<ConsentPlatformSettings::Service> ConsentPlatformSettings::Services() const {
    std::lock_guard lock(mutex_);
    return services_;
}

void ConsentPlatformSettings::SetServices(std::vector<Service> services) {
    std::lock_guard lock(mutex_);
    services_ = std::move(services);
}

std::string ConsentPlatformSettings::GameAnalyticsService() const {
    std::lock_guard lock(mutex_);
    return gameAnalyticsService_;
}

std::string ConsentPlatformSettings::PanelText() const {
    std::lock_guard lock(mutex_);
    return panelText_;
}

std::optional<std::map<std::string, bool>> ConsentPlatformSettings::StoredChoice() const {
    const std::string stored = world().prefs().GetString(PrefsKey);
    if (stored.empty()) return std::nullopt;
    // With exceptions off, broken text gives a discarded value, which is no object either, so one
    // check catches both cases.
    const nlohmann::json data = nlohmann::json::parse(stored, nullptr, false);
    if (!data.is_object()) return std::nullopt;  // a damaged choice asks again
    std::map<std::string, bool> choice;
    // Entries that are not boolean are left out: a stored as true and b as 1 gives only a, and
    // AnswerJson then reports b as false.
    for (const auto& [id, granted] : data.items())
        if (granted.is_boolean()) choice[id] = granted.get<bool>();
    return choice;
}

void ConsentPlatformSettings::StoreChoice(bool granted) {
    // Starts as an object so that an empty service list is stored as {} and still counts as an
    // answer; a null would ask again.
    nlohmann::json data = nlohmann::json::object();
    for (const Service& service : Services()) data[service.templateId] = granted;
    world().prefs().SetString(PrefsKey, data.dump());
    world().prefs().Save();
}

// Must not hold the mutex here, because Services() locks it and it is not recursive.
std::string ConsentPlatformSettings::AnswerJson(bool shouldCollectConsent) const {
    const std::map<std::string, bool> choice = StoredChoice().value_or(std::map<std::string, bool>{});
    nlohmann::ordered_json answer;
    answer["consents"] = nlohmann::ordered_json::array();
    for (const Service& service : Services()) {
        // With a stored as true and a service b added later, a reports true and b false; without a
        // stored choice both report false.
        auto it = choice.find(service.templateId);
        answer["consents"].push_back({{"templateId", service.templateId}, {"status", it != choice.end() && it->second}});
    }
    answer["shouldCollectConsent"] = shouldCollectConsent;
    return answer.dump();
}

}  // namespace Platform::Android
