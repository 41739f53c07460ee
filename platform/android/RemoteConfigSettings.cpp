/*
 * Holds the remote values and decides how each fetch is answered: at once, held back, as a failure
 * or not at all. Values are loaded lazily on first need, and every field is guarded by one mutex.
 * Methods that call the listener copy what they need under the lock and release it before the
 * call, which goes through the Java bridge. Fetch records an answer and Send delivers it, while
 * PushUpdate changes the values and tells the listener directly.
 */
#include "platform/android/RemoteConfigSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Resources.h"
#include "platform/android/RemoteConfigResultStandIn.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {
namespace {

// A text value stays as it is; any other JSON value is kept as its JSON text,
// so a configuration diff can be written either way.
bool ReadRemoteConfigValues(const std::string& text, std::map<std::string, std::string>& values, std::string& error) {
    try {
        const nlohmann::json data = nlohmann::json::parse(text);
        if (!data.is_object()) {
            error = "not a JSON object";
            return false;
        }
        std::map<std::string, std::string> read;
        // For example {"a": "5", "b": 5, "c": true} is read as "5", "5" and "true".
        for (const auto& [key, value] : data.items()) read[key] = value.is_string() ? value.get<std::string>() : value.dump();
        // Replaced only after the whole text was read, so a failure leaves the caller's map as it
        // was.
        values = std::move(read);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

RemoteConfigSettings::RemoteConfigSettings(Engine::World& world) : WorldSystem(world) {}

void RemoteConfigSettings::LoadValuesOnce() const {
    if (loaded_) return;
    // Set before reading, so a failed load isn't tried again and its error is logged once.
    loaded_ = true;
    std::string error;
    const std::filesystem::path local = world().paths().PersistentDataPath() / FileName;
    std::error_code ec;
    // With the error code this doesn't throw; a path that can't be examined counts as absent, and
    // the packaged resource is used.
    if (std::filesystem::exists(local, ec)) {
        std::ifstream file(local, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // An unreadable local file is logged and then replaced by the packaged values.
        if (ReadRemoteConfigValues(text.str(), values_, error)) return;
        Engine::Log::Error("Remote config platform: " + local.string() + " could not be read: " + error);
    }
    Engine::Resources resources(world().paths().DataPath() / "resources");
    std::optional<std::string> packaged = resources.LoadText(ResourceName);
    if (!packaged) {
        Engine::Log::Error(std::string("Remote config platform: no resource ") + ResourceName + "; it holds no values");
        return;
    }
    if (!ReadRemoteConfigValues(*packaged, values_, error))
        Engine::Log::Error(std::string("Remote config platform: ") + ResourceName + " could not be read: " + error);
}

std::map<std::string, std::string> RemoteConfigSettings::Values() const {
    std::lock_guard lock(mutex_);
    LoadValuesOnce();
    return values_;
}

void RemoteConfigSettings::SetValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(mutex_);
    // Keeps a later lazy load from overwriting the values set here.
    loaded_ = true;
    values_ = std::move(values);
}

void RemoteConfigSettings::SetValue(const std::string& key, std::string value) {
    std::lock_guard lock(mutex_);
    // Loading must come first: a later load replaces the whole map and would lose this key.
    LoadValuesOnce();
    values_[key] = std::move(value);
}

void RemoteConfigSettings::FailNextFetches(int count) {
    std::lock_guard lock(mutex_);
    // Replaces the remaining count and doesn't add to it: 2 followed by 1 leaves one failure.
    failNext_ = count;
}

RemoteConfigSettings::Mode RemoteConfigSettings::AnswerMode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

void RemoteConfigSettings::SetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    // Answers already held stay held after a change of mode, until ReleaseHeldAnswers.
    mode_ = mode;
}

bool RemoteConfigSettings::ReportsReadiness() const {
    std::lock_guard lock(mutex_);
    return reportsReadiness_;
}

void RemoteConfigSettings::SetReportsReadiness(bool reports) {
    std::lock_guard lock(mutex_);
    reportsReadiness_ = reports;
}

void RemoteConfigSettings::SetListener(std::shared_ptr<Java::JavaProxy> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

std::shared_ptr<Java::JavaProxy> RemoteConfigSettings::Listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

int RemoteConfigSettings::FetchCount() const {
    std::lock_guard lock(mutex_);
    return fetches_;
}

void RemoteConfigSettings::Fetch() {
    std::optional<FetchAnswer> answer;
    {
        std::lock_guard lock(mutex_);
        ++fetches_;
        // Leaves before the failure count is touched, so an unanswered fetch is counted but uses
        // up no set failure.
        if (mode_ == Mode::NeverAnswer) return;
        // A failure leaves the answer empty and lastFetched_ unchanged, so the next success is
        // compared with the last successful fetch.
        if (failNext_ > 0) {
            --failNext_;
        } else {
            LoadValuesOnce();
            // "fetched" tells whether the values differ from the last fetch's.
            answer = FetchAnswer{!lastFetched_ || *lastFetched_ != values_, values_};
            // The answer is fixed when the fetch comes, even if it is then held: values changed
            // later don't alter it.
            lastFetched_ = values_;
        }
        if (mode_ == Mode::HoldUntilReleased) {
            held_.push_back(std::move(answer));
            return;
        }
    }
    // Sent outside the lock, because Send calls Listener, which takes the same non-recursive
    // mutex.
    Send(answer);
}

void RemoteConfigSettings::Send(const std::optional<FetchAnswer>& answer) const {
    // Looked up at sending time, so a held answer goes to the listener set by then; without one it
    // is dropped.
    auto listener = Listener();
    if (!listener) return;
    auto& bridge = world().GetSystem<Java::JavaBridge>();
    if (!answer) {
        bridge.CallProxy(listener, "FetchFailed", {});
        return;
    }
    bridge.CallProxy(listener, "FetchSucceeded",
                     {Java::JavaValue(RemoteConfigResultStandIn::Make(answer->fetched, answer->entries, std::nullopt))});
}

void RemoteConfigSettings::ReleaseHeldAnswers() {
    std::vector<std::optional<FetchAnswer>> held;
    {
        std::lock_guard lock(mutex_);
        // Moved out under the lock; fetches held while these are being sent wait for the next
        // release.
        held = std::exchange(held_, {});
    }
    for (const auto& answer : held) Send(answer);
}

std::size_t RemoteConfigSettings::HeldAnswerCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void RemoteConfigSettings::PushUpdate(const std::map<std::string, std::string>& changed,
                                      const std::vector<std::string>& removed) {
    std::shared_ptr<Java::JavaProxy> listener;
    {
        std::lock_guard lock(mutex_);
        LoadValuesOnce();
        for (const auto& [key, value] : changed) values_[key] = value;
        // Removal comes after writing, so a key in both arguments ends up removed.
        for (const std::string& key : removed) values_.erase(key);
        // lastFetched_ isn't updated by a push, so the next fetch reports "fetched" as true if the
        // values now differ from it.
        listener = listener_;
    }
    if (!listener) return;
    world().GetSystem<Java::JavaBridge>().CallProxy(
        listener, "UpdateValues", {Java::JavaValue(RemoteConfigResultStandIn::Make(true, changed, removed))});
}

}  // namespace Platform::Android
