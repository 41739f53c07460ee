/*
 * Reads panel settings from a JSON resource and turns a device DPI into a panel scale. Loading
 * checks the name, then that the resource exists, then parses into a fresh object, which is
 * returned only if everything was read and the values pass the final check. Keys that are absent
 * keep their defaults and unknown keys are skipped.
 */
#include "engine/docui/PanelSettings.h"

#include <cmath>

#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/storage/Resources.h"

namespace Engine::DocUi {

float PanelSettings::ScaleFor(float deviceDpi) const {
    // Written as negated comparisons so that NaN is caught too; otherwise 320 over 160 gives 2.
    if (!(deviceDpi > 0.0f) || !(referenceDpi > 0.0f) || !std::isfinite(deviceDpi / referenceDpi)) return 1.0f;
    return deviceDpi / referenceDpi;
}

std::shared_ptr<PanelSettings> PanelSettings::Load(const Resources& resources, std::string_view resourceName) {
    const std::string what = "PanelSettings: \"" + std::string(resourceName) + "\" ";
    if (!Resources::IsPlainName(resourceName)) {
        Log::Error(what + "refused (not a plain relative name)");
        return nullptr;
    }
    if (!resources.Find(resourceName)) {
        Log::Error(what + "not found");
        return nullptr;
    }
    const auto text = resources.LoadText(resourceName);
    if (!text) return nullptr;  // the read failure is logged
    auto settings = std::make_shared<PanelSettings>();
    Json::JsonReader reader(*text);
    std::string_view key;
    bool fine = reader.BeginObject();
    while (fine && reader.NextKey(key)) {
        Json::JsonReader::Number number;
        // A failed number read sets fine to false and falls through to the last branch, which
        // names both number keys again so that SkipValue cannot overwrite that failure.
        if (key == "name") fine = reader.ReadString(settings->name);
        else if (key == "sortingOrder" && (fine = reader.ReadNumber(number))) settings->sortingOrder = static_cast<float>(number.AsDouble());
        else if (key == "referenceDpi" && (fine = reader.ReadNumber(number))) settings->referenceDpi = static_cast<float>(number.AsDouble());
        else if (key != "sortingOrder" && key != "referenceDpi") fine = reader.SkipValue();
    }
    // Text after the closing brace makes the reader fail, which the next check picks up.
    if (fine) reader.ExpectEnd();
    // The reader's own error is reported first; "bad values" is left for JSON that parsed but
    // holds an unusable number.
    if (!fine || reader.Failed() || !std::isfinite(settings->sortingOrder) || !(settings->referenceDpi > 0.0f)) {
        Log::Error(what + "refused: " + (reader.Failed() ? reader.Error() : std::string("bad values")));
        return nullptr;
    }
    return settings;
}

}  // namespace Engine::DocUi
