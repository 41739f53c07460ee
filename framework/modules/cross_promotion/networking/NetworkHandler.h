#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/tasks/Task.h"
#include "engine/time/Routine.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/json_serializer/Json.h"

namespace Lumora::CrossPromo {
class TrackingUrlPolicy;
}

namespace Lumora::CrossPromo::WaterfallSource {

class NetworkContext;

// All HTTP traffic of cross-promotion: the JSON queries of the campaign and
// More Games sources and the tracking pings. A request retries in windows of
// 30 s with delays from 0.5 s doubling, 30 s apart; once the server answered
// with a server error the window is 1800 s and the request then gives up.
// Windows and delays run on the world's real time. Create one handler per
// request; the client, the offline flag and the replay list belong to the
// framework set-up. Main thread.
class NetworkHandler {
public:
    static constexpr double RetryWindowSeconds = 30.0;
    static constexpr double ServerErrorWindowSeconds = 1800.0;
    static constexpr double CoolOffSeconds = 30.0;
    static constexpr double FirstRetryDelaySeconds = 0.5;
    static constexpr float ReplayPauseSeconds = 0.5f;

    NetworkHandler();

    // The answer body, or empty on failure. The payload is written compact
    // as JSON to serverUrl with its path replaced by apiRoute. An unusable
    // server address fails the task. With returnEarly a missing connection or
    // a time-out ends the request at once.
    template <class T>
        requires Record<T>
    Engine::Task<std::string> SendJsonPostAsync(std::string serverUrl, std::string apiRoute, const T& payload,
                                                std::string logPrefix, bool returnEarly = false) {
        return PostAsync(state_, std::move(serverUrl), std::move(apiRoute), Serialize(payload), std::move(logPrefix),
                         returnEarly);
    }
    // One attempt; leaves Offline alone.
    template <class T>
        requires Record<T>
    Engine::Task<std::string> SendJsonPostAsyncNoRetries(std::string serverUrl, std::string apiRoute, const T& payload,
                                                         std::string logPrefix) {
        return PostOnceAsync(std::move(serverUrl), std::move(apiRoute), Serialize(payload), std::move(logPrefix));
    }
    // Whether the tracking address was delivered (redirects are not followed:
    // a redirect counts as delivered). Refused addresses are never requested.
    Engine::Task<bool> SendGetAsync(std::string url, std::string logPrefix);
    // One request on a client of the caller's, with the set-up's time-outs and
    // redirects not followed; counted as on the wire like the handler's own.
    static Engine::Task<Engine::Net::HttpResponse> SendOnceAsync(std::shared_ptr<Engine::Net::HttpClient> client,
                                                                 Engine::Net::HttpRequest request);
    // The requests of this handler stop at their next retry window.
    void CancelRequests() { state_->stopDownload.store(true); }

    // True after a request failed for want of a connection or by time-out
    // (and after other POST errors); false again once any answer arrives.
    static bool Offline();
    static void SetOffline(bool value);
    // Sends the newest replay address that is not still retrying, waits for
    // it and 0.5 s of real time. Started on the engine host after every answer.
    static Engine::Routine CachedRequestsConsumerRoutine();

    // The set-up's client time-outs (15 s in all, 10 s to connect by default).
    static void SetTimeouts(int timeoutMs, int connectTimeoutMs);
    // The set-up's tracking-address policy; null outside a set-up.
    static TrackingUrlPolicy* TrackingPolicy();
    static std::size_t CachedRequestCount();
    // Requests sent whose answer the main thread has not handled yet.
    static int RequestsInFlight();
    // Requests sent in this set-up, retries included.
    static int RequestsSent();

    // serverUrl with its path replaced by the route; throws std::invalid_argument
    // for an address without scheme and host.
    static std::string BuildAddress(const std::string& serverUrl, const std::string& apiRoute);

private:
    struct State {
        std::atomic<bool> stopDownload{false};
    };

    template <class T>
    static std::string Serialize(const T& payload) {
        const Utility::ReflectionUtility plainRecords;  // no type tags to resolve
        return Serialization::Json::Json::SerializeToString(payload, plainRecords);
    }
    static Engine::Task<std::string> PostAsync(std::shared_ptr<State> state, std::string serverUrl, std::string apiRoute,
                                               std::string payload, std::string logPrefix, bool returnEarly);
    static Engine::Task<std::string> PostOnceAsync(std::string serverUrl, std::string apiRoute, std::string payload,
                                                   std::string logPrefix);
    static Engine::Task<bool> GetAsync(std::shared_ptr<State> state, std::string url, std::string logPrefix);
    static Engine::Routine ReplayRoutine(std::shared_ptr<NetworkContext> context);
    static void StartReplay(const std::shared_ptr<NetworkContext>& context);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Lumora::CrossPromo::WaterfallSource
