/*
 * Builds the final text from a key or raw entry and its parameters. Setting a key marks the text
 * dirty, which formats it at once through UpdateValue or, during a batch edit, leaves it dirty
 * until UpdateValue is called.
 */
#include "framework/modules/foundation/LocalizedText.h"

#include "engine/text/CompositeFormat.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Localization {

void LocalizedText::SetLocalizedStringKey(const char* key) {
    // Building a string_view from a null pointer is undefined, so null is replaced before the
    // conversion below.
    if (key == nullptr) {
        Log::Warning("Setting null reference as a key. Make sure this was intended!");
        key = "";
    }
    // The explicit string_view selects the other overload; passing `key` itself would call this
    // one again without end.
    SetLocalizedStringKey(std::string_view(key));
}

void LocalizedText::SetLocalizedStringKey(std::string_view key) {
    localizedEntry.isValueLocalizedStringKey = true;
    localizedEntry.localizedStringKey = std::string(key);
    MarkDirty();
}

void LocalizedText::MarkDirty() {
    isDirty_ = true;
    // Listeners run before the update, so they still see the old Value.
    becameDirty_.Invoke();
    if (batchEditingSemaphore_.IsUnlocked()) UpdateValue();
}

void LocalizedText::UpdateValue() {
    const std::string format = localizedEntry.GetTranslatedString(service_);
    std::vector<Engine::TextFormat::FormatArg> args;
    args.reserve(localizedTextParams.size());
    for (const LocalizedEntry& param : localizedTextParams) args.emplace_back(param.GetTranslatedString(service_));
    // "Level {0}" with the parameter "7" gives "Level 7"; without parameters it fails, and the
    // text keeps its visible "{0}".
    if (auto formatted = Engine::TextFormat::TryFormatComposite(format, args)) {
        value_ = std::move(*formatted);
    } else {
        Log::ErrorFormat("Incorrect parameters count ({0}) in LocalizedText using localized string key \"{1}\". "
                         "FormatException message: {2}",
                         static_cast<int>(args.size()), localizedEntry.localizedStringKey,
                         std::string("Index (zero based) must be greater than or equal to zero and less than the size "
                                     "of the argument list."));
        value_ = format;
    }
    // Cleared before the event, so listeners find the text clean.
    isDirty_ = false;
    valueUpdated_.Invoke(value_);
}

}  // namespace Lumora::Localization
