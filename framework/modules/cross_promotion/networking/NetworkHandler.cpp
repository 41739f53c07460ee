/*
 * Sends cross-promotion HTTP requests as coroutines and repeats failed ones in timed windows. The
 * retrying POST and the tracking GET each have their own loop, but share the steps beneath:
 * Transmit puts one request on the wire, ClassifyNetworkResponse sorts the result, NetworkWait
 * spaces the attempts and WindowUsedUp decides whether another window follows. Offline flag,
 * counters, time-outs and replay list sit in the set-up's NetworkContext, which must exist before
 * a retrying request starts. An answered GET also starts a replay, which sends a held address
 * through the same GET path.
 */
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"

#include <array>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine/net/HttpTypes.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/cross_promotion/networking/NetworkContext.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::WaterfallSource {
namespace {

using Engine::Net::HttpError;
using Engine::Net::HttpRequest;
using Engine::Net::HttpResponse;

// Answer only means that a status came back: 404 and 503 are Answers too, and the callers judge
// them.
enum class NetworkOutcome { Answer, NoConnection, TimedOut, OtherError };

// Status 0 without an error counts as OtherError. As an Answer it would pass for delivered in
// GetAsync, since 0 is below 400.
NetworkOutcome ClassifyNetworkResponse(const HttpResponse& response) {
    switch (response.error) {
    case HttpError::None: return response.status == 0 ? NetworkOutcome::OtherError : NetworkOutcome::Answer;
    // Refused, reset, unresolved, or a body cut short.
    case HttpError::ConnectionFailed: return NetworkOutcome::NoConnection;
    // A cancelled transfer takes the time-out path, so the retry loops mark the set-up offline and
    // try again.
    case HttpError::Timeout:
    case HttpError::Cancelled: return NetworkOutcome::TimedOut;
    default: return NetworkOutcome::OtherError;
    }
}

std::string NetworkErrorText(const HttpResponse& response) {
    if (response.error == HttpError::None) return "no answer";
    std::string text = Engine::Net::HttpErrorName(response.error);
    if (!response.errorMessage.empty()) text += " (" + response.errorMessage + ")";
    return text;
}

// Throws instead of returning null, so the retrying paths can use the context unchecked; inside
// their coroutines the exception fails the returned task.
std::shared_ptr<NetworkContext> RequireNetworkContext() {
    auto context = NetworkContext::Current();
    if (!context) throw std::logic_error("Cross-promotion requests need a framework set-up");
    return context;
}

double NetworkNow() {
    Engine::TaskScheduler* scheduler = Engine::TaskScheduler::Current();
    if (scheduler == nullptr) throw std::logic_error("Cross-promotion requests run on the main thread");
    return scheduler->Now();
}

// Adding 0.5 before the cast rounds to the nearest millisecond: 0.5 s gives 500.5, cut to 500.
Engine::Task<void> NetworkWait(double seconds) { return Engine::Delay(static_cast<int>(seconds * 1000.0 + 0.5)); }

// One request on the wire; its answer is handled on the main thread.
Engine::Task<HttpResponse> TransmitOn(std::shared_ptr<NetworkContext> context, Engine::Net::HttpClient& client,
                                      HttpRequest request) {
    // Null when SendOnceAsync runs outside a set-up; the request then keeps the time-outs it came
    // with and is not counted.
    if (context) {
        request.timeoutMs = context->timeoutMs;
        request.connectTimeoutMs = context->connectTimeoutMs;
        ++context->inFlight;
        ++context->sent;
    }
    // A redirect thus comes back as an ordinary 3xx answer, which GetAsync counts as delivered and
    // PostAsync tries again.
    request.followRedirects = false;
    Engine::TaskCompletionSource<HttpResponse> answered;
    // The callback may run on the network thread, so it only hands over the response through its
    // own copy of the completion source. The counters are left to the code after the await.
    client.Send(std::move(request), [answered](const HttpResponse& response) { answered.TrySetResult(response); });
    HttpResponse response = co_await answered.Task();
    if (context) --context->inFlight;
    co_return response;
}

// The client is fetched before the context is moved away, as the evaluation order of arguments is
// not fixed. TransmitOn holds the client by reference only; the context in its coroutine frame
// owns the client and keeps it alive.
Engine::Task<HttpResponse> Transmit(std::shared_ptr<NetworkContext> context, HttpRequest request) {
    Engine::Net::HttpClient& client = context->Client();
    return TransmitOn(std::move(context), client, std::move(request));
}

// The window ran out: after a server error the request gives up (false);
// otherwise the next window follows the cool-off (true).
Engine::Task<bool> WindowUsedUp(std::string logPrefix, int attempt, bool serverErrorSeen) {
    if (serverErrorSeen) {
        Log::ErrorFormat("{0} Could not retrieve data from the server after {1} attempts. No further attempts will be "
                         "made.",
                         logPrefix, attempt);
        co_return false;
    }
    Log::InfoFormat("{0} Could not retrieve data from the server after {1} attempts. Waiting {2} seconds to try again.",
                    logPrefix, attempt, NetworkHandler::CoolOffSeconds);
    // The stop flag is not read during this wait; a cancelled request notices it when the caller's
    // loop opens the next window.
    co_await NetworkWait(NetworkHandler::CoolOffSeconds);
    co_return true;
}

// Outside a set-up there is nothing to replay.
Engine::Routine NoReplayRoutine() { co_return; }

HttpRequest JsonPost(const std::string& address, const std::string& payload) {
    HttpRequest request;
    request.method = "POST";
    request.url = address;
    request.body = payload;
    request.contentType = "application/json";
    return request;
}

// Marks the address as still trying for as long as its GET runs.
class RetryingAddress {
public:
    // The parameter url has been moved from, hence url_. Marks are counted per address, so two
    // GETs of one address keep it marked until both have ended.
    RetryingAddress(std::shared_ptr<NetworkContext> context, std::string url)
        : context_(std::move(context)), url_(std::move(url)) {
        context_->BeginRetrying(url_);
    }
    // Runs on every way out of GetAsync, exceptions included; a mark left behind would bar the
    // address from replay.
    ~RetryingAddress() { context_->EndRetrying(url_); }
    RetryingAddress(const RetryingAddress&) = delete;
    RetryingAddress& operator=(const RetryingAddress&) = delete;

private:
    std::shared_ptr<NetworkContext> context_;
    std::string url_;
};

}  // namespace

NetworkHandler::NetworkHandler() = default;

// Outside a set-up the static getters answer false, null or 0 and the setters do nothing, while
// the retrying requests throw.
bool NetworkHandler::Offline() {
    auto context = NetworkContext::Current();
    return context && context->offline.load();
}

void NetworkHandler::SetOffline(bool value) {
    if (auto context = NetworkContext::Current()) context->offline.store(value);
}

void NetworkHandler::SetTimeouts(int timeoutMs, int connectTimeoutMs) {
    if (auto context = NetworkContext::Current()) {
        context->timeoutMs = timeoutMs;
        context->connectTimeoutMs = connectTimeoutMs;
    }
}

TrackingUrlPolicy* NetworkHandler::TrackingPolicy() {
    auto context = NetworkContext::Current();
    return context ? &context->policy : nullptr;  // the set-up keeps it alive
}

std::size_t NetworkHandler::CachedRequestCount() {
    auto context = NetworkContext::Current();
    return context ? context->replay.Count() : 0;
}

int NetworkHandler::RequestsSent() {
    auto context = NetworkContext::Current();
    return context ? context->sent : 0;
}

int NetworkHandler::RequestsInFlight() {
    auto context = NetworkContext::Current();
    return context ? context->inFlight : 0;
}

std::string NetworkHandler::BuildAddress(const std::string& serverUrl, const std::string& apiRoute) {
    const std::size_t schemeEnd = serverUrl.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0)
        throw std::invalid_argument("Invalid server address '" + serverUrl + "': no scheme");
    const std::size_t authorityEnd = serverUrl.find_first_of("/?#", schemeEnd + 3);
    const std::string origin = serverUrl.substr(0, authorityEnd);
    if (origin.size() == schemeEnd + 3) throw std::invalid_argument("Invalid server address '" + serverUrl + "': no host");
    std::string suffix;  // the query and fragment stay
    if (authorityEnd != std::string::npos) {
        const std::size_t query = serverUrl.find_first_of("?#", authorityEnd);
        if (query != std::string::npos) suffix = serverUrl.substr(query);
    }
    std::string path = apiRoute;
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return origin + path + suffix;
}

// One pass of the outer loop is a window, one pass of the inner loop an attempt. If connections
// fail at once, attempts start at 0, 0.5, 1.5, 3.5, 7.5 and 15.5 s; the next check, at 31.5 s, is
// past the 30 s window. The shared state lets the stop flag outlive a handler destroyed while its
// request runs.
Engine::Task<std::string> NetworkHandler::PostAsync(std::shared_ptr<State> state, std::string serverUrl,
                                                    std::string apiRoute, std::string payload, std::string logPrefix,
                                                    bool returnEarly) {
    // Fetched once and kept, so a request that outlives its set-up does not touch the flags and
    // counters of a later one.
    auto context = RequireNetworkContext();
    const std::string address = BuildAddress(serverUrl, apiRoute);
    const std::string maskedAddress = TrackingUrlPolicy::MaskIdentifiers(address);
    const std::string maskedPayload = TrackingUrlPolicy::MaskIdentifiers(payload);
    Log::InfoFormat("{0} Sent at {1}, payload -> {2}.", logPrefix, TrackingUrlPolicy::MaskIdentifiers(serverUrl),
                    maskedPayload);
    for (;;) {
        if (state->stopDownload.load()) {
            Log::InfoFormat("{0} The request has been cancelled.", logPrefix);
            co_return std::string();
        }
        const double windowStart = NetworkNow();
        double window = RetryWindowSeconds;
        double delay = FirstRetryDelaySeconds;
        int attempt = 0;
        bool serverErrorSeen = false;
        while (NetworkNow() - windowStart < window) {
            // With server errors answered at once from the start, the twelfth attempt begins at
            // 1023.5 s and is followed by a wait of 1024 s; the check at 2047.5 s then ends the
            // request.
            if (serverErrorSeen) window = ServerErrorWindowSeconds;
            ++attempt;
            if (attempt > 1) Log::InfoFormat("{0} Querying {1} on retry attempt {2}.", logPrefix, maskedAddress, attempt);
            // Each attempt builds a new request, because Transmit moves the one it gets into the
            // client.
            const HttpResponse response = co_await Transmit(context, JsonPost(address, payload));
            const NetworkOutcome outcome = ClassifyNetworkResponse(response);
            if (outcome == NetworkOutcome::NoConnection || outcome == NetworkOutcome::TimedOut) {
                context->offline.store(true);
                Log::InfoFormat(outcome == NetworkOutcome::NoConnection ? "{0} No connection to the server."
                                                                        : "{0} The request has timed out.",
                                logPrefix);
                // Comes after the offline flag is set and before the wait, so an early return
                // still records the lost connection but costs no delay.
                if (returnEarly) co_return std::string();
                co_await NetworkWait(delay);
                delay *= 2;
                continue;
            }
            if (outcome == NetworkOutcome::OtherError) {
                context->offline.store(true);
                Log::WarningFormat("{0} Unknown error: {1}.", logPrefix, NetworkErrorText(response));
                co_return std::string();
            }
            // Any status, even 503, shows that the server was reached, so the flag clears before
            // the status is judged.
            context->offline.store(false);
            const long status = response.status;
            if (status >= 400 && status < 500) {
                const std::array<Log::FormatArg, 4> args{logPrefix, status, maskedPayload,
                                                         TrackingUrlPolicy::MaskIdentifiers(response.body)};
                Log::ErrorFormat("{0} Request failed with status code {1}. No retry attempts will be made. Request "
                                 "sent:{2}. Response received:{3}",
                                 std::span<const Log::FormatArg>(args));
                co_return std::string();
            }
            if (status >= 500) {
                const std::array<Log::FormatArg, 5> args{logPrefix, status, maskedPayload,
                                                         TrackingUrlPolicy::MaskIdentifiers(response.body), delay};
                Log::ErrorFormat("{0} Request failed with status code {1}. This failure is eligible for retry attempts. "
                                 "Request sent:{2}. Response received:{3}. Waiting {4} seconds to retry.",
                                 std::span<const Log::FormatArg>(args));
                serverErrorSeen = true;
                co_await NetworkWait(delay);
                delay *= 2;
                continue;
            }
            // Tested before the 2xx range, which would otherwise take in 204 and log it as a JSON
            // response.
            if (status == 204) {
                Log::InfoFormat("{0} Queue request was successful, but no content has been received.", logPrefix);
                co_return std::string();
            }
            if (status >= 200 && status < 300) {
                Log::InfoFormat("{0} JSON RESPONSE {1}", logPrefix, TrackingUrlPolicy::MaskIdentifiers(response.body));
                co_return response.body;
            }
            // Statuses below 200 and 3xx end up here. They leave serverErrorSeen as it was, so
            // without a 5xx in this window the request goes on after the cool-off.
            const std::array<Log::FormatArg, 4> args{logPrefix, attempt, status, delay};
            Log::WarningFormat("{0} Could not fetch data from server on attempt {1}. Http return code: {2}. Waiting {3} "
                               "seconds to retry.",
                               std::span<const Log::FormatArg>(args));
            co_await NetworkWait(delay);
            delay *= 2;
        }
        if (!co_await WindowUsedUp(logPrefix, attempt, serverErrorSeen)) co_return std::string();
    }
}

// Takes no shared state, so CancelRequests does not reach it. Every outcome but a 2xx answer is
// logged and becomes an empty string.
Engine::Task<std::string> NetworkHandler::PostOnceAsync(std::string serverUrl, std::string apiRoute,
                                                        std::string payload, std::string logPrefix) {
    auto context = RequireNetworkContext();
    const std::string address = BuildAddress(serverUrl, apiRoute);
    const HttpResponse response = co_await Transmit(context, JsonPost(address, payload));
    // For the logs only; a 2xx answer returns the unmasked body.
    const std::string body = TrackingUrlPolicy::MaskIdentifiers(response.body);
    switch (ClassifyNetworkResponse(response)) {
    case NetworkOutcome::NoConnection: Log::InfoFormat("{0} No connection to the server.", logPrefix); break;
    case NetworkOutcome::TimedOut: Log::WarningFormat("{0} The request has timed out.", logPrefix); break;
    case NetworkOutcome::OtherError:
        Log::ErrorFormat("{0} Request failed due to unknown error {1} Status code {2}", logPrefix,
                         NetworkErrorText(response), response.status);
        break;
    case NetworkOutcome::Answer:
        if (response.status >= 200 && response.status < 300) co_return response.body;
        if (response.status >= 500)
            Log::WarningFormat("{0} Request failed due to server error {1} Status code {2}", logPrefix, body,
                               response.status);
        else if (response.status >= 400)
            Log::ErrorFormat("{0} Request failed due to request error {1} Status code {2}", logPrefix, body,
                             response.status);
        else
            Log::ErrorFormat("{0} Request failed due to unknown error {1} Status code {2}", logPrefix, body,
                             response.status);
        break;
    }
    co_return std::string();
}

Engine::Task<HttpResponse> NetworkHandler::SendOnceAsync(std::shared_ptr<Engine::Net::HttpClient> client,
                                                         HttpRequest request) {
    // The client stays alive until its answer is in.
    HttpResponse response = co_await TransmitOn(NetworkContext::Current(), *client, std::move(request));
    co_return response;
}

Engine::Task<bool> NetworkHandler::SendGetAsync(std::string url, std::string logPrefix) {
    return GetAsync(state_, std::move(url), std::move(logPrefix));
}

// Uses the windows and delays of PostAsync but reports delivery instead of a body: 204, 302 and
// 500 give true, 404 gives false, and 503 is tried again.
Engine::Task<bool> NetworkHandler::GetAsync(std::shared_ptr<State> state, std::string url, std::string logPrefix) {
    auto context = RequireNetworkContext();
    // Replays pass through here as well, so a held address is checked against the policy in force
    // when it is sent.
    if (!context->policy.CheckAndWarn(url)) co_return false;
    const RetryingAddress retrying(context, url);
    for (;;) {
        // An address held by an earlier window may still be on the replay list. Returning drops
        // its mark, so a later replay can pick it up.
        if (state->stopDownload.load()) co_return false;
        const double windowStart = NetworkNow();
        double window = RetryWindowSeconds;
        double delay = FirstRetryDelaySeconds;
        int attempt = 0;
        bool serverErrorSeen = false;
        while (NetworkNow() - windowStart < window) {
            if (serverErrorSeen) window = ServerErrorWindowSeconds;
            ++attempt;
            HttpRequest request;
            request.url = url;
            const HttpResponse response = co_await Transmit(context, std::move(request));
            const NetworkOutcome outcome = ClassifyNetworkResponse(response);
            if (outcome == NetworkOutcome::NoConnection || outcome == NetworkOutcome::TimedOut) {
                context->offline.store(true);
                // Held for replay while this loop goes on trying; the mark made above keeps a
                // replay from sending it in parallel.
                context->replay.AddRequest(url);
                if (outcome == NetworkOutcome::NoConnection)
                    Log::InfoFormat("{0} No connection to the server.", logPrefix);
                else
                    Log::WarningFormat("{0} The request has timed out.", logPrefix);
                co_await NetworkWait(delay);
                delay *= 2;
                continue;
            }
            // Unlike PostAsync, this fails the task and leaves the offline flag alone.
            // ReplayRoutine logs the exception for replays; other callers find it in their task.
            if (outcome == NetworkOutcome::OtherError)
                throw std::runtime_error(logPrefix + " Tracking request to " + TrackingUrlPolicy::MaskIdentifiers(url) +
                                         " failed: " + NetworkErrorText(response));
            context->offline.store(false);
            const long status = response.status;
            // Answered for good: this address needs no replay, and the replay goes on with the others.
            if (status <= 500) context->replay.Remove(url);
            // Must run while this address is still marked: after a 503 it may be on the list, and
            // the replay has to pass over it.
            StartReplay(context);
            if (status < 400 || status == 500) co_return true;
            if (status < 500) co_return false;
            serverErrorSeen = true;
            co_await NetworkWait(delay);
            delay *= 2;
        }
        if (!co_await WindowUsedUp(logPrefix, attempt, serverErrorSeen)) co_return false;
    }
}

Engine::Routine NetworkHandler::CachedRequestsConsumerRoutine() {
    auto context = NetworkContext::Current();
    if (!context) return NoReplayRoutine();
    return ReplayRoutine(std::move(context));
}

// The routine runs on the host, so the GET that started it does not wait for the replay. Without a
// host the list stays as it is.
void NetworkHandler::StartReplay(const std::shared_ptr<NetworkContext>& context) {
    auto host = Core::EngineHost();
    if (!host) return;
    host->StartRoutine(ReplayRoutine(context));
}

// Replays at most one address per run. The list drains by chaining: when the GET made here is
// answered, it calls StartReplay again for the next address.
Engine::Routine NetworkHandler::ReplayRoutine(std::shared_ptr<NetworkContext> context) {
    const std::string url =
        context->replay.ConsumeRequest([&context](const std::string& held) { return context->IsRetrying(held); });
    if (url.empty()) co_return;
    // With a state of its own, the replay is out of reach of any handler's CancelRequests.
    Engine::Task<bool> replayed = GetAsync(std::make_shared<State>(), url, "[Cached]");
    // A named wait: g++ 12 destroys a capturing lambda in a co_await expression twice.
    Engine::Until replayEnded([replayed] { return replayed.IsCompleted(); });
    co_await replayEnded;
    // The stored exception has to be rethrown to read its message. The catch turns it into a log
    // line, so a failed replay still reaches the pause below.
    if (replayed.IsFaulted()) {
        try {
            std::rethrow_exception(replayed.Exception());
        } catch (const std::exception& error) {
            Log::WarningFormat("[Cached] Replay of a tracking request failed: {0}", std::string(error.what()));
        }
    }
    co_await Engine::RealSeconds(ReplayPauseSeconds);
}

}  // namespace Lumora::CrossPromo::WaterfallSource
