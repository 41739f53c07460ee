#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/modules/foundation/LocalizedEntry.h"
#include "framework/modules/foundation/Semaphore.h"

namespace Lumora::Localization {

// A localized text with parameters, formatted when it changes. The owner
// gives it the localization service (the service host's, when there is one).
class LocalizedText {
public:
    LocalizedEntry localizedEntry;
    std::vector<LocalizedEntry> localizedTextParams;

    void SetLocalizationService(const ILocalizationService* service) { service_ = service; }
    const std::string& Value() const { return value_; }
    bool IsDirty() const { return isDirty_; }
    Semaphore& BatchEditingSemaphore() { return batchEditingSemaphore_; }

    // Stores the key ("" with a warning for none) and marks the text dirty.
    void SetLocalizedStringKey(const char* key);
    void SetLocalizedStringKey(std::string_view key);
    // Raises BecameDirty and updates at once unless a batch edit holds the semaphore.
    void MarkDirty();
    void UpdateValue();

    Engine::Event<>& BecameDirty() { return becameDirty_; }
    Engine::Event<const std::string&>& ValueUpdated() { return valueUpdated_; }

private:
    const ILocalizationService* service_ = nullptr;
    bool isDirty_ = false;
    Semaphore batchEditingSemaphore_;
    std::string value_;
    Engine::Event<> becameDirty_;
    Engine::Event<const std::string&> valueUpdated_;
};

}  // namespace Lumora::Localization
