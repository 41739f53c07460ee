/*
 * Builds one-shot HTTP requests, hands them to the client's transport and reports how they ended.
 * Create takes the content type and method from the payload, and a caller may change them until
 * Send copies the settings into a transport request. The transport's answer becomes a WebResponse,
 * which is stored first, then announced through the events and last through the callback.
 */
#include "framework/modules/foundation/WebRequest.h"

#include "framework/modules/foundation/CoreWebClient.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/foundation/WebEventDispatch.h"
#include "framework/modules/foundation/UrlEncodedPayload.h"

namespace Lumora::Web {
namespace {

// Owns a copy of the JSON text, so the caller's payload may go away before the request is sent.
class JsonRequestPayload : public IWebRequestPayload {
public:
    explicit JsonRequestPayload(std::string text) : text_(std::move(text)) {}
    std::string ContentType() const override { return std::string(Serialization::Json::JsonPayload::ContentType); }
    std::string DefaultMethod() const override { return std::string(Serialization::Json::JsonPayload::DefaultMethod); }
    bool AttachToUri() const override { return Serialization::Json::JsonPayload::AttachToUri; }
    const std::string& Text() const override { return text_; }

private:
    std::string text_;
};

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::shared_ptr<IWebRequestPayload> payload) {
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->Url = std::move(url);
    request->Payload = payload ? std::move(payload) : std::make_shared<UrlEncodedPayload>();
    request->ContentType = request->Payload->ContentType();
    request->Method = request->Payload->DefaultMethod();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, const Serialization::Json::JsonPayload& payload) {
    return Create(std::move(url), std::make_shared<JsonRequestPayload>(payload.text));
}

std::string WebRequest::FullUrl() const {
    if (Payload && Payload->AttachToUri()) return Url + Payload->Text();
    return Url;
}

void WebRequest::SetHeader(std::string name, std::string value) {
    // Names are compared with their case: "Accept" and "accept" stay two headers.
    for (auto& [existing, current] : headers_) {
        if (existing == name) {
            current = std::move(value);
            return;
        }
    }
    headers_.emplace_back(std::move(name), std::move(value));
}

bool WebRequest::Send(SendCallback callback) {
    // Test and set are one atomic step, so two threads cannot both send; the flag is not cleared
    // afterwards.
    if (sent_.exchange(true)) return false;
    callback_ = std::move(callback);
    Engine::Net::HttpRequest request;
    request.url = FullUrl();
    request.method = Method;
    request.headers = headers_;
    if (!Authorization.empty()) request.headers.emplace_back("Authorization", Authorization);
    request.contentType = ContentType;
    // FullUrl has already placed the other kind of payload in the address.
    if (Payload && !Payload->AttachToUri()) request.body = Payload->Text();
    request.timeoutMs = Timeout;
    request.connectTimeoutMs = Timeout;
    request.automaticDecompression = AutomaticDecompression;
    request.maxBodyBytes = MaxResponseBytes;
    // Holding self keeps the request alive while the transport works, even if its creator has
    // dropped it.
    CoreWebClient::Transport().Send(std::move(request), [self = shared_from_this()](const Engine::Net::HttpResponse& r) {
        WebResponse response;
        response.code = static_cast<std::int32_t>(r.status);
        response.success = r.Ok();
        response.text = r.body;
        if (!response.success)
            response.message = r.error != Engine::Net::HttpError::None ? r.errorMessage
                                                                       : "the server answered " + std::to_string(r.status);
        self->FinalizeRequest(std::move(response));
    });
    return true;
}

void WebRequest::FinalizeRequest(WebResponse response) {
    // Stored before the events, because their handlers read it through Response().
    response_ = std::move(response);
    Raise(response_.success ? succeeded_ : failed_);
    Raise(executed_);
    if (callback_) {
        if (DispatchEventsInMainThread)
            Utility::ThreadUtility::ExecuteOnMainThread([self = shared_from_this()] { self->callback_(*self); });
        else
            callback_(*this);
    }
}

// A queued call refers to an event inside this request, so the shared pointer must travel with it.
void WebRequest::Raise(Engine::SyncEvent<>& event) { RaiseWebEvent(event, DispatchEventsInMainThread, shared_from_this()); }

}  // namespace Lumora::Web
