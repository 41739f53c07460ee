#include "framework/modules/cross_promotion/networking/NetworkContext.h"

#include <functional>

#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::WaterfallSource {

namespace {

// The set-up keeps the context through a holder: requests still on their way
// when the set-up goes keep their own reference.
struct NetworkContextHolder {
    std::shared_ptr<NetworkContext> context = std::make_shared<NetworkContext>();
};

}  // namespace

std::shared_ptr<NetworkContext> NetworkContext::Current() {
    if (!Core::IsSetUp()) return nullptr;
    return Core::SetUpShared<NetworkContextHolder>().context;
}

Engine::Net::HttpClient& NetworkContext::Client() {
    // Answers complete tasks on the network thread; their awaits resume on the main thread.
    std::call_once(clientMade_, [this] {
        client_ = std::make_unique<Engine::Net::HttpClient>([](std::function<void()> fn) { fn(); });
    });
    return *client_;
}

void NetworkContext::EndRetrying(const std::string& url) {
    auto it = retrying_.find(url);
    if (it == retrying_.end()) return;
    if (--it->second <= 0) retrying_.erase(it);
}

}  // namespace Lumora::CrossPromo::WaterfallSource
