/*
 * Sends one HTTP GET through the current network context and turns the response into a success
 * flag, a body and an error text. Start hands the client a completion that fills the shared
 * Exchange under its mutex, then wakes a blocked waiter and completes the task. Send and SendAsync
 * both continue from that task or wait and let JudgeOutcome decide. The completion co-owns the
 * Exchange, so a late response still has a place to go when the request is gone. Address, headers
 * and timeout are read once in Start, so changing them after sending has no effect.
 */
#include "framework/modules/cross_promotion/networking/api_connector/ApiGetRequest.h"

#include <stdexcept>
#include <utility>

#include "framework/modules/cross_promotion/networking/NetworkContext.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking {

using Engine::Net::HttpError;

ApiGetRequest::ApiGetRequest(std::string url, const Route& route) : url_(std::move(url) + "/" + route.ToString()) {}

// The continuations share this flag and test it before they touch the request. It is a plain bool,
// so the request must be destroyed on the thread that runs them.
ApiGetRequest::~ApiGetRequest() { *alive_ = false; }

bool ApiGetRequest::IsDone() const {
    std::lock_guard lock(exchange_->mutex);
    return exchange_->finished;
}

long ApiGetRequest::ResponseCode() const {
    std::lock_guard lock(exchange_->mutex);
    return exchange_->response.status;
}

std::string ApiGetRequest::Text() const {
    std::lock_guard lock(exchange_->mutex);
    return exchange_->response.body;
}

std::string ApiGetRequest::Error() const {
    std::lock_guard lock(exchange_->mutex);
    const Engine::Net::HttpResponse& response = exchange_->response;
    if (!exchange_->finished) return {};
    // A transport error takes precedence over the status. With no such error, status 404 gives
    // "HTTP/1.1 404" and 200 gives an empty text.
    if (response.error != HttpError::None)
        return response.errorMessage.empty() ? Engine::Net::HttpErrorName(response.error) : response.errorMessage;
    if (response.status >= 400) return "HTTP/1.1 " + std::to_string(response.status);
    return {};
}

void ApiGetRequest::SetTimeout(int value) {
    if (value < 0) throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'value')");
    timeoutSeconds_ = value;
}

void ApiGetRequest::WarnAlreadySent() const {
    Log::WarningFormat("{0} Request has already been sent. To see if the request has been finished check {1} property.",
                       LOGPrefix, "IsDone");
}

void ApiGetRequest::Start() {
    auto context = NetworkContext::Current();
    // Thrown before sent_ is set, so a request tried too early can still be sent later.
    if (!context) throw std::logic_error("An API request needs a framework set-up");
    sent_ = true;
    Engine::Net::HttpRequest request;
    request.url = url_;
    for (const auto& [name, value] : headers_) request.headers.emplace_back(name, value);
    request.timeoutMs = timeoutSeconds_ * 1000;
    request.connectTimeoutMs = context->connectTimeoutMs;
    // Counted before Send, since the completion may come at any moment after it and lowers the
    // count again.
    ++context->inFlight;
    ++context->sent;
    // Captures the context and not the request, so the count also falls for a request destroyed in
    // mid-flight.
    exchange_->completed.Task().ContinueWith([context](const Engine::Task<void>&) { --context->inFlight; });
    context->Client().Send(std::move(request), [exchange = exchange_](const Engine::Net::HttpResponse& response) {
        {
            std::lock_guard lock(exchange->mutex);
            // Response and flag change under one lock: whoever sees finished as true also sees the
            // whole response.
            exchange->response = response;
            exchange->finished = true;
        }
        exchange->done.notify_all();
        exchange->completed.TrySetResult();
    });
}

void ApiGetRequest::Send(std::function<void(const ApiGetRequest&)> requestCallback) {
    if (!requestCallback) throw std::invalid_argument("Cannot be null:requestCallback");
    if (sent_) {
        WarnAlreadySent();
        // The earlier verdict in HasSucceeded stands. While the first exchange is still running,
        // the new callback is not stored.
        if (IsDone()) requestCallback(*this);
        return;
    }
    Start();
    exchange_->completed.Task().ContinueWith(
        [this, alive = alive_, requestCallback = std::move(requestCallback)](const Engine::Task<void>&) {
            if (!*alive) return;
            HasSucceeded = JudgeOutcome();
            requestCallback(*this);
        });
}

Engine::Task<void> ApiGetRequest::SendAsync() {
    if (sent_) {
        WarnAlreadySent();
        co_return;
    }
    Start();
    // Copies in the coroutine frame outlive the request, which may be destroyed while this is
    // suspended.
    const std::shared_ptr<bool> alive = alive_;
    const std::shared_ptr<Exchange> exchange = exchange_;
    if (BlockThread) {
        std::unique_lock lock(exchange->mutex);
        // The predicate covers a response that came before the wait as well as spurious wake-ups.
        // The completion has to run on another thread, as this one is blocked.
        exchange->done.wait(lock, [&exchange] { return exchange->finished; });
    } else {
        co_await exchange->completed.Task();
    }
    if (!*alive) co_return;
    HasSucceeded = JudgeOutcome();
    if (HasSucceeded)
        Log::InfoFormat("{0} Api get request succeeded with code {1}. Full Url: {2}.", LOGPrefix, ResponseCode(), url_);
}

// Reads the response directly because the mutex is not recursive: calling Error() or
// ResponseCode() from here would deadlock.
bool ApiGetRequest::JudgeOutcome() const {
    std::lock_guard lock(exchange_->mutex);
    const Engine::Net::HttpResponse& response = exchange_->response;
    if (!exchange_->finished) {
        Log::ErrorFormat("{0} Request has not finished yet.", LOGPrefix);
        return false;
    }
    const std::string message = response.errorMessage.empty() ? Engine::Net::HttpErrorName(response.error)
                                                              : response.errorMessage;
    // Tested before the general error check, which would otherwise report it as a connection
    // failure.
    if (response.error == HttpError::BodyTooLarge) {
        Log::ErrorFormat("{0} The request succeeded in communicating with the server, but encountered an error while "
                         "processing the data. Error: {1}.",
                         LOGPrefix, message);
        return false;
    }
    if (response.error != HttpError::None) {
        Log::ErrorFormat("{0} A connection error occured during a network call. Error: {1}", LOGPrefix, message);
        return false;
    }
    if (response.status >= 400) {
        Log::ErrorFormat("{0} The request succeeded in communicating with the server, but received an error defined by "
                         "connection protocol. Error: {1}.",
                         LOGPrefix, "HTTP/1.1 " + std::to_string(response.status));
        return false;
    }
    return true;
}

}  // namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking
