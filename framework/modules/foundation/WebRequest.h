#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/modules/foundation/IWebRequestPayload.h"
#include "framework/modules/json_serializer/JsonPayload.h"

namespace Lumora::Web {

struct WebResponse {
    std::string text;     // the body
    std::string message;  // the error text, empty on success
    std::int32_t code = 0;  // the HTTP status, 0 when no answer arrived
    bool success = false;
};

// A general HTTP request over the framework's transport. Send runs it off the
// main thread; it finishes once with Succeeded or Failed, then Executed,
// handed to the main thread when DispatchEventsInMainThread is set.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static inline std::atomic<bool> DispatchEventsToMainThreadByDefault{false};
    static constexpr std::int32_t DefaultTimeoutMs = 10000;
    // The most answer text kept (after decompression); a longer answer fails.
    static constexpr std::size_t DefaultMaxResponseBytes = 16u << 20;
    using SendCallback = std::function<void(const WebRequest&)>;

    // No payload: an empty form payload.
    static std::shared_ptr<WebRequest> Create(std::string url, std::shared_ptr<IWebRequestPayload> payload = nullptr);
    static std::shared_ptr<WebRequest> Create(std::string url, const Serialization::Json::JsonPayload& payload);

    // The address with the payload appended when the payload belongs in it.
    std::string FullUrl() const;
    void SetHeader(std::string name, std::string value);
    // False (and nothing sent) when called twice.
    bool Send(SendCallback callback = {});

    std::string Url;
    std::string ContentType;
    std::string Method;
    std::int32_t Timeout = DefaultTimeoutMs;
    std::string Authorization;
    bool AutomaticDecompression = true;
    std::size_t MaxResponseBytes = DefaultMaxResponseBytes;
    bool DispatchEventsInMainThread = DispatchEventsToMainThreadByDefault.load();
    std::shared_ptr<IWebRequestPayload> Payload;

    // Read after Executed.
    const WebResponse& Response() const { return response_; }
    bool Sent() const { return sent_.load(); }

    Engine::SyncEvent<>& Succeeded() { return succeeded_; }
    Engine::SyncEvent<>& Failed() { return failed_; }
    Engine::SyncEvent<>& Executed() { return executed_; }

private:
    WebRequest() = default;
    void FinalizeRequest(WebResponse response);
    void Raise(Engine::SyncEvent<>& event);

    std::vector<std::pair<std::string, std::string>> headers_;
    SendCallback callback_;
    WebResponse response_;
    std::atomic<bool> sent_{false};
    Engine::SyncEvent<> succeeded_;
    Engine::SyncEvent<> failed_;
    Engine::SyncEvent<> executed_;
};

}  // namespace Lumora::Web
