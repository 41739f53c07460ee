#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Platform::Android {

// How the simulated consent platform answers:
// `world.GetSystem<ConsentPlatformSettings>()`. `Dialog` shows the panel and
// waits for a press; `Accept` and `Deny` answer at once as if pressed; `Fail`
// answers ResponseFailed with the message; `Malformed` answers text that is
// no JSON; `Silent` never answers. Its services come from the packaged
// resource "Platform/ConsentPlatform"; the user's choice is kept in the prefs.
class ConsentPlatformSettings final : public Engine::WorldSystem {
public:
    static constexpr const char* PrefsKey = "SimulatedConsentPlatform";
    static constexpr const char* ResourceName = "Platform/ConsentPlatform";
    enum class Mode { Dialog, Accept, Deny, Fail, Malformed, Silent };

    struct Service {
        std::string templateId;
        std::string name;
    };

    explicit ConsentPlatformSettings(Engine::World& world);

    Mode AnswerMode() const;
    void SetMode(Mode mode, std::string failMessage = {});
    std::string FailMessage() const;

    // The data-processing services the platform asks about, in order.
    std::vector<Service> Services() const;
    void SetServices(std::vector<Service> services);
    // The service whose consent also covers the game's own analytics.
    std::string GameAnalyticsService() const;
    std::string PanelText() const;

    // The stored choice per template id; none before the user answered.
    std::optional<std::map<std::string, bool>> StoredChoice() const;
    // Every service granted (or denied), stored and saved.
    void StoreChoice(bool granted);
    // The answer text in the platform's format for the stored choice.
    std::string AnswerJson(bool shouldCollectConsent) const;

private:
    void LoadResource();

    mutable std::mutex mutex_;
    Mode mode_ = Mode::Dialog;
    std::string failMessage_;
    std::vector<Service> services_;
    std::string gameAnalyticsService_;
    std::string panelText_;
};

}  // namespace Platform::Android
