#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/modules/tester_gui/configuration/PrefsParamText.h"

namespace Lumora::TesterGUI::Configuration {

// One tester setting in the preference store, under "TesterGuiPrefs_" + its
// name, as invariant text. Read once when made; a write of an equal value
// touches nothing, any other write stores the text and saves at once.
// Several objects may wrap one key; none sees another's later writes.
template <class T>
class PrefsParam {
public:
    static constexpr const char* Prefix = "TesterGuiPrefs_";

    explicit PrefsParam(const std::string& prefsKey) : key(GetKey(prefsKey)) { Read(); }
    PrefsParam(const std::string& prefsKey, T defaultValue) : key(GetKey(prefsKey)), lastValue(std::move(defaultValue)) {
        Read();
    }
    virtual ~PrefsParam() = default;

    T Value() const { return lastValue ? *lastValue : T{}; }
    void SetValue(const T& newValue) {
        if (lastValue && *lastValue == newValue) return;
        SaveValue(newValue);
        if (onChanged) onChanged();
    }
    bool HasValue() const { return PrefsParamText::Has(key); }
    const std::string& Key() const { return key; }

    virtual void SaveValue(const T& newValue) {
        lastValue = newValue;
        PrefsParamText::Store(key, PrefsParamText::Write(newValue));
    }
    // The stored text as T; throws std::invalid_argument when it does not read.
    T ReadValue() const {
        T value{};
        PrefsParamText::Read(PrefsParamText::Stored(key), value);
        return value;
    }
    static std::string GetKey(const std::string& incomingKey) { return Prefix + incomingKey; }

    std::function<void()> onChanged;

private:
    void Read() {
        if (!lastValue && !std::is_same_v<T, std::string>) lastValue = T{};
        if (!PrefsParamText::Has(key)) return;
        try {
            lastValue = ReadValue();
        } catch (const std::exception& error) {
            // The default stays; the bad text stays stored until the next write.
            PrefsParamText::ReportUnreadable(key, PrefsParamText::Stored(key), error);
        }
    }

    std::string key;
    // A string parameter made without a value has none: its first write always stores.
    std::optional<T> lastValue;
};

using BoolParam = PrefsParam<bool>;
using FloatParam = PrefsParam<float>;
using StringParam = PrefsParam<std::string>;

}  // namespace Lumora::TesterGUI::Configuration
