/*
 * Records attribution calls in memory and appends the sends made after the start to a JSON-lines
 * file, then feeds the listener one configured answer. The public setters and event methods turn
 * their arguments into JSON and go through Record, which decides under mutex_ whether the call
 * counts as sent. startSDK flips started_ and schedules Answer for the next frame; OnFramePhase
 * runs it once that frame comes. The mutex is not recursive, so a method that needs it releases it
 * before calling Record or the listener.
 */
#include "platform/sdk/AttributionSdk.h"

#include <stdexcept>
#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/DateTimeFormat.h"
#include "platform/device/DeviceSeed.h"
#include "platform/sdk/AttributionSdkSettings.h"

namespace Platform {
namespace {

constexpr const char* AttributionLogName = "analytics/attribution.jsonl";

// Starts from an explicit object, so an empty map gives {} and not null.
nlohmann::ordered_json AttributionMapJson(const AttributionSdk::StringMap& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object;
}

// The integer test has to precede is_number, which is true for integers as well: 3 stays an int64
// while 3.5 becomes a double. Arrays and nested objects have no case of their own and are kept as
// compact JSON text, so [1, 2] becomes the string "[1,2]".
AttributionValue AttributionValueFromJson(const nlohmann::json& value) {
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

}  // namespace

// The candidate id is fetched here but written to the prefs only when getAppsFlyerId finds none
// stored, so an existing id wins.
AttributionSdk::AttributionSdk(Engine::World& world)
    : WorldSystem(world), newDeviceId_(world.GetSystem<DeviceSeed>().GuidFor(DeviceIdPrefsKey)) {}

AttributionSdk::~AttributionSdk() = default;

std::filesystem::path AttributionSdk::LogFile() const { return world().paths().PersistentDataPath() / AttributionLogName; }

// isSend is false for configuration calls, which therefore stay out of the file even after the
// start. Must be called without mutex_ held.
void AttributionSdk::Record(std::string method, nlohmann::ordered_json arguments, bool isSend) {
    std::lock_guard lock(mutex_);
    const bool sent = isSend && started_;
    // Copies both values, because the file line below moves from them.
    calls_.push_back({method, arguments, sent});
    if (!sent) return;
    if (!file_) file_ = std::make_unique<JsonLinesFile>(world(), AttributionLogName, "Attribution SDK");
    nlohmann::ordered_json line;
    line["time"] = Engine::TextFormat::FormatRoundTrip(world().clock().Now());
    line["call"] = std::move(method);
    // A call without arguments passes null and gets no "arguments" member at all.
    if (!arguments.is_null()) line["arguments"] = std::move(arguments);
    file_->Append(line);
}

void AttributionSdk::initSDK(std::string_view devKey, std::string_view appId, IConversionDataListener* listener) {
    {
        // This scope ends before Record, which locks the same mutex and would otherwise deadlock.
        std::lock_guard lock(mutex_);
        listener_ = listener;
    }
    Record("initSDK", {{"devKey", std::string(devKey)}, {"appId", std::string(appId)}}, false);
}

void AttributionSdk::setIsDebug(bool debug) { Record("setIsDebug", {{"debug", debug}}, false); }

void AttributionSdk::enableTCFDataCollection(bool enabled) {
    Record("enableTCFDataCollection", {{"enabled", enabled}}, false);
}

void AttributionSdk::startSDK() {
    {
        std::lock_guard lock(mutex_);
        if (started_) {
            // Pushed directly because Record would lock mutex_ again; the repeated start still
            // shows up in calls() and CallCount, marked not sent.
            calls_.push_back({"startSDK", nullptr, false});
            Engine::Log::Warning("Attribution SDK: already started; the second start is ignored");
            return;
        }
        // Set before Record so that the start itself counts as sent and becomes the first line
        // this object writes.
        started_ = true;
    }
    Record("startSDK", nullptr, true);
    // A start in frame 10 is answered in frame 11, after startSDK has returned to its caller.
    answers_.Schedule(world().time().frameCount() + 1, [this] { Answer(); });
}

void AttributionSdk::setCustomerUserId(std::string_view id) {
    Record("setCustomerUserId", {{"customerUserId", std::string(id)}}, true);
}

void AttributionSdk::setAppInviteOneLinkID(std::string_view oneLinkId) {
    Record("setAppInviteOneLinkID", {{"oneLinkId", std::string(oneLinkId)}}, true);
}

void AttributionSdk::updateServerUninstallToken(std::string_view token) {
    Record("updateServerUninstallToken", {{"token", std::string(token)}}, true);
}

void AttributionSdk::sendEvent(std::string_view eventName, const StringMap& eventValues) {
    Record("sendEvent", {{"eventName", std::string(eventName)}, {"eventValues", AttributionMapJson(eventValues)}}, true);
}

void AttributionSdk::logAdRevenue(const AdRevenueRecord& record, const StringMap& additionalParameters) {
    Record("logAdRevenue",
           {{"monetizationNetwork", record.monetizationNetwork},
            {"mediationNetwork", record.mediationNetwork},
            {"currencyIso4217Code", record.currencyIso4217Code},
            {"eventRevenue", record.eventRevenue},
            {"additionalParameters", AttributionMapJson(additionalParameters)}},
           true);
}

void AttributionSdk::setAdditionalData(const StringMap& customData) {
    Record("setAdditionalData", {{"customData", AttributionMapJson(customData)}}, true);
}

std::string AttributionSdk::getAppsFlyerId() {
    std::lock_guard lock(mutex_);
    if (!deviceId_) {
        Engine::Prefs& prefs = world().prefs();
        // An empty stored value is treated like a missing one and replaced. After the first call
        // the id comes from deviceId_ and the prefs are not read again.
        if (!prefs.HasKey(DeviceIdPrefsKey) || prefs.GetString(DeviceIdPrefsKey).empty()) {
            prefs.SetString(DeviceIdPrefsKey, newDeviceId_);
            prefs.Save();
        }
        deviceId_ = prefs.GetString(DeviceIdPrefsKey);
    }
    return *deviceId_;
}

AttributionDictionary AttributionSdk::CallbackStringToDictionary(std::string_view json) {
    // With exceptions turned off, bad text yields a discarded value, so broken JSON and valid JSON
    // of another kind, such as [1], end in the same invalid_argument. The message quotes at most
    // 80 characters of the text.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        throw std::invalid_argument("callback data is not a JSON object: " + std::string(json.substr(0, 80)));
    // nlohmann's object sorts its keys; read the members again in text order.
    AttributionDictionary result;
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(json);
    for (const auto& [key, value] : ordered.items()) result.Set(key, AttributionValueFromJson(value));
    return result;
}

void AttributionSdk::RemoveListener(const IConversionDataListener* listener) {
    std::lock_guard lock(mutex_);
    // Compares first, so an old listener that goes away late does not detach a newer one set by
    // initSDK.
    if (listener_ == listener) listener_ = nullptr;
}

void AttributionSdk::OnFramePhase(Engine::FramePhase) { answers_.RunDue(world().time().frameCount()); }

void AttributionSdk::Answer() {
    IConversionDataListener* listener = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Read when the answer is due, not at the start, so a listener set in between still gets
        // it. The lock is dropped before the callback, which may then call back into this class.
        listener = listener_;
    }
    if (listener == nullptr) return;
    const auto& settings = world().GetSystem<AttributionSdkSettings>();
    switch (settings.answer) {
        case AttributionSdkSettings::Answer::Organic: listener->onConversionDataSuccess(settings.organicData); break;
        case AttributionSdkSettings::Answer::NonOrganic: listener->onConversionDataSuccess(settings.nonOrganicData); break;
        case AttributionSdkSettings::Answer::Failure: listener->onConversionDataFail(settings.failureMessage); break;
        // Goes down the success path on purpose: the listener receives text that
        // CallbackStringToDictionary rejects.
        case AttributionSdkSettings::Answer::Malformed: listener->onConversionDataSuccess(settings.malformedData); break;
        case AttributionSdkSettings::Answer::Silent: break;
    }
}

}  // namespace Platform

namespace Platform {

std::vector<AttributionSdk::Call> AttributionSdk::calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can walk it while other threads go on recording.
    return calls_;
}

std::size_t AttributionSdk::CallCount(std::string_view method) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    // Counts unsent calls too: one sendEvent before the start and one after it give 2.
    for (const Call& call : calls_) count += call.method == method ? 1 : 0;
    return count;
}

bool AttributionSdk::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

}  // namespace Platform
