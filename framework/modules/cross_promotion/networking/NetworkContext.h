#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/net/HttpClient.h"
#include "framework/modules/cross_promotion/networking/CachedRequests.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"

namespace Lumora::CrossPromo::WaterfallSource {

// What every cross-promotion request of one framework set-up shares: the
// HTTP client, the offline flag, the replay list and the tracking policy.
// Kept per set-up so a new world starts online with an empty list.
// Main thread, except the offline flag and the client.
class NetworkContext {
public:
    static constexpr int DefaultTimeoutMs = 15000;
    static constexpr int DefaultConnectTimeoutMs = 10000;

    // The set-up's context, made on first use; null outside a set-up.
    static std::shared_ptr<NetworkContext> Current();

    // Made on first use: its network thread starts with it.
    Engine::Net::HttpClient& Client();

    std::atomic<bool> offline{false};
    int timeoutMs = DefaultTimeoutMs;
    int connectTimeoutMs = DefaultConnectTimeoutMs;
    CachedRequests replay;
    TrackingUrlPolicy policy;
    // Requests on the wire whose answer has not yet been handled on the main thread.
    int inFlight = 0;
    // Requests sent so far.
    int sent = 0;

    // An address whose own GET is still trying.
    bool IsRetrying(const std::string& url) const { return retrying_.contains(url); }
    void BeginRetrying(const std::string& url) { ++retrying_[url]; }
    void EndRetrying(const std::string& url);

private:
    std::once_flag clientMade_;
    std::unique_ptr<Engine::Net::HttpClient> client_;
    std::map<std::string, int> retrying_;
};

}  // namespace Lumora::CrossPromo::WaterfallSource
