/*
 * Simulates a social SDK by recording each request and answering from settings on a later frame.
 * App events and settings pass through Accept, which records the call, checks initialisation and
 * writes the log line; logins, graph requests, shares and invites go through Answer, which does
 * not check it. Delayed work waits in scheduled_ until OnFramePhase runs it. mutex_ guards the
 * flags, lists and file, and is not recursive, so it is released before calling a locking method
 * or a caller's callback.
 */
#include "platform/sdk/SocialSdk.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "platform/sdk/SocialSdkSettings.h"

namespace Platform {
namespace {

constexpr const char* SocialAppEventsLogName = "analytics/social_app_events.jsonl";

// Starts as an explicit object so that an empty map gives {} and not null.
nlohmann::ordered_json SocialParametersJson(const SocialSdk::Parameters& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
    return object;
}

// Works on a copy because the caller still writes the full line. {"call":"X","enabled":true}
// becomes {"enabled":true}, and a line holding only "call" becomes empty text, not "{}".
std::string SocialArgumentsText(const nlohmann::ordered_json& line) {
    nlohmann::ordered_json arguments = line;
    arguments.erase("call");
    return arguments.empty() ? std::string() : arguments.dump();
}

}  // namespace

std::filesystem::path SocialSdk::LogFile() const { return world().paths().PersistentDataPath() / SocialAppEventsLogName; }

void SocialSdk::RecordCall(std::string method, std::string arguments) {
    std::lock_guard lock(mutex_);
    calls_.push_back({std::move(method), std::move(arguments)});
}

void SocialSdk::Write(nlohmann::ordered_json line) {
    std::lock_guard lock(mutex_);
    if (!file_) file_ = std::make_unique<JsonLinesFile>(world(), SocialAppEventsLogName, "Social SDK");
    // ordered_json keeps insertion order, so adding the time first puts it at the start of the
    // line.
    nlohmann::ordered_json stamped;
    stamped["time"] = Engine::TextFormat::FormatRoundTrip(world().clock().Now());
    for (auto& [key, value] : line.items()) stamped[key] = value;
    file_->Append(stamped);
}

// Recording comes before the check, so refused calls still show in calls() and CallCount. The
// three steps lock separately; holding mutex_ across them would deadlock.
bool SocialSdk::Accept(std::string_view method, const nlohmann::ordered_json& line) {
    RecordCall(std::string(method), SocialArgumentsText(line));
    if (!IsInitialized()) {
        Engine::Log::Warning("Social SDK: " + std::string(method) + " before Init completed is ignored");
        return false;
    }
    Write(line);
    return true;
}

void SocialSdk::Init(InitOptions options) {
    // The app id and the client token are secrets of the build: never recorded.
    RecordCall("Init", "cookie=" + std::string(options.cookie ? "true" : "false") +
                           ", logging=" + (options.logging ? "true" : "false") +
                           ", status=" + (options.status ? "true" : "false") +
                           ", xfbml=" + (options.xfbml ? "true" : "false") + ", locale=" + options.javascriptSdkLocale);
    {
        std::lock_guard lock(mutex_);
        // A repeated Init has been recorded by now, but it schedules nothing and its callbacks are
        // not kept.
        if (initialized_ || initPending_) return;
        initPending_ = true;
        onHide_ = std::move(options.onHideUnity);
    }
    // Called in frame 10, this becomes due in frame 12.
    scheduled_.Schedule(world().time().frameCount() + 2, [this, done = std::move(options.onInitComplete)] {
        {
            // The inner scope sets the flags and releases the lock before `done` runs, so the
            // callback can log events at once and have them accepted.
            std::lock_guard lock(mutex_);
            initPending_ = false;
            initialized_ = true;
        }
        if (done) done();
    });
}

bool SocialSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

bool SocialSdk::IsLoggedIn() const {
    std::lock_guard lock(mutex_);
    return loggedIn_;
}

void SocialSdk::ActivateApp() { Accept("ActivateApp", {{"call", "ActivateApp"}}); }

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum, const Parameters& parameters) {
    nlohmann::ordered_json line;
    line["call"] = "LogAppEvent";
    line["event"] = std::string(name);
    // Left out when absent, so a sum of zero remains distinguishable from no sum.
    if (valueToSum) line["valueToSum"] = *valueToSum;
    if (!parameters.empty()) line["parameters"] = SocialParametersJson(parameters);
    if (!Accept("LogAppEvent", line)) return;
    // Accept has released the mutex by now. Refused events returned above, so events_ holds
    // accepted ones only.
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), valueToSum, parameters});
}

void SocialSdk::SetDataProcessingOptions(const std::vector<std::string>& options) {
    Accept("SetDataProcessingOptions", {{"call", "SetDataProcessingOptions"}, {"options", options}});
}

void SocialSdk::SetAutoLogAppEventsEnabled(bool enabled) {
    Accept("SetAutoLogAppEventsEnabled", {{"call", "SetAutoLogAppEventsEnabled"}, {"enabled", enabled}});
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    Accept("SetAdvertiserTrackingEnabled", {{"call", "SetAdvertiserTrackingEnabled"}, {"enabled", enabled}});
}

// Schedules the reply for the next frame, so a callback does not run inside the request that
// passed it. `login` marks requests whose success also signs the player in.
void SocialSdk::Answer(std::string_view kind, AnswerCallback callback, bool login) {
    // `kind` is copied into a string because the view may not outlive this call.
    scheduled_.Schedule(world().time().frameCount() + 1, [this, kind = std::string(kind), callback = std::move(callback),
                                                          login] {
        // Read when the reply is due, so a settings change made after the request still affects
        // it.
        const auto& settings = world().GetSystem<SocialSdkSettings>();
        SocialSdkAnswer answer;
        switch (settings.answer) {
            // An error or a cancellation fills in only its own field and leaves the login state as
            // it was.
            case SocialSdkSettings::Answer::Error: answer.error = settings.errorText; break;
            case SocialSdkSettings::Answer::Cancelled: answer.cancelled = true; break;
            case SocialSdkSettings::Answer::Success:
                answer.userId = settings.userId;
                answer.postId = settings.postId;
                answer.requestId = settings.requestId;
                answer.recipients = settings.recipients;
                answer.resultDictionary = {{"kind", kind}};
                // Spliced in without escaping, which holds while the callers pass plain literals:
                // "API" gives {"kind":"API"}.
                answer.rawResult = R"({"kind":")" + kind + R"("})";
                if (login) {
                    answer.accessToken = settings.accessToken;
                    answer.authenticationToken = settings.authenticationToken;
                    answer.expirationTime =
                        Engine::TextFormat::FormatRoundTrip(world().clock().Now().AddDays(60));
                    answer.permissions = {"public_profile"};
                    // The guard ends with this block, so the callback below runs unlocked and may
                    // call IsLoggedIn or LogOut.
                    std::lock_guard lock(mutex_);
                    loggedIn_ = true;
                }
                // Only graph requests fill the list, with the raw text as its single element.
                if (kind == "API") answer.resultList = {answer.rawResult};
                break;
        }
        if (callback) callback(answer);
    });
}

// Both login methods reply with the kind "LogIn"; the requested permissions are recorded but do
// not affect the answer.
void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, AnswerCallback callback) {
    RecordCall("LogInWithReadPermissions", nlohmann::json(permissions).dump());
    Answer("LogIn", std::move(callback), true);
}

void SocialSdk::LogInWithPublishPermissions(const std::vector<std::string>& permissions, AnswerCallback callback) {
    RecordCall("LogInWithPublishPermissions", nlohmann::json(permissions).dump());
    Answer("LogIn", std::move(callback), true);
}

void SocialSdk::LogOut() {
    RecordCall("LogOut", {});
    std::lock_guard lock(mutex_);
    loggedIn_ = false;
}

void SocialSdk::API(std::string_view query, int httpMethod, const std::map<std::string, std::string>& formData,
                    AnswerCallback callback) {
    RecordCall("API", nlohmann::json{{"query", std::string(query)}, {"method", httpMethod}, {"form", formData}}.dump());
    Answer("API", std::move(callback), false);
}

void SocialSdk::ShareLink(std::string_view link, std::string_view title, std::string_view description,
                          AnswerCallback callback) {
    RecordCall("ShareLink", nlohmann::json{{"link", std::string(link)},
                                           {"title", std::string(title)},
                                           {"description", std::string(description)}}
                                .dump());
    Answer("ShareLink", std::move(callback), false);
}

void SocialSdk::AppRequest(std::string_view message, AnswerCallback callback) {
    RecordCall("AppRequest", nlohmann::json{{"message", std::string(message)}}.dump());
    Answer("AppRequest", std::move(callback), false);
}

// Copies the handler under the lock and calls it outside, so it may call back into the SDK.
// Without a handler from Init, nothing happens.
void SocialSdk::SimulateHide(bool hidden) {
    std::function<void(bool)> onHide;
    {
        std::lock_guard lock(mutex_);
        onHide = onHide_;
    }
    if (onHide) onHide(hidden);
}

// Delayed replies and the completion of Init run from here, so neither arrives while frames stand
// still.
void SocialSdk::OnFramePhase(Engine::FramePhase) { scheduled_.RunDue(world().time().frameCount()); }

// Returns a copy, so the caller can go through it while other threads add events.
std::vector<SocialSdk::AppEvent> SocialSdk::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<SocialSdk::Call> SocialSdk::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// Counts refused calls as well, and needs the exact recorded name: "LogIn" does not match
// "LogInWithReadPermissions".
std::size_t SocialSdk::CallCount(std::string_view method) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const Call& call : calls_) count += call.method == method ? 1 : 0;
    return count;
}

}  // namespace Platform
