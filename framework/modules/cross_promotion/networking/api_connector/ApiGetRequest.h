#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/net/HttpTypes.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "framework/modules/cross_promotion/networking/api_connector/Route.h"

namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking {

// A GET of url + "/" + route over the set-up's HTTP client, sent once.
// Callbacks run on the main thread, and never after the request is gone.
class ApiGetRequest {
public:
    static constexpr const char* LOGPrefix = "[ApiConnector]";

    ApiGetRequest(std::string url, const Route& route);
    virtual ~ApiGetRequest();
    ApiGetRequest(const ApiGetRequest&) = delete;
    ApiGetRequest& operator=(const ApiGetRequest&) = delete;

    // Sends, and calls back with this request once done; a second call warns
    // and calls back at once when done. Throws std::invalid_argument for an empty callback.
    void Send(std::function<void(const ApiGetRequest&)> requestCallback);
    // Sends and waits (on this thread, without yielding, with BlockThread),
    // then judges the outcome into HasSucceeded. A second call only warns.
    Engine::Task<void> SendAsync();

    bool HasSucceeded = false;
    bool BlockThread = false;

    bool IsDone() const;
    long ResponseCode() const;
    bool IsSent() const { return sent_; }
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }
    std::string Error() const;
    std::string DownloadHandlerError() const { return {}; }
    std::string Text() const;
    const std::string& Url() const { return url_; }
    // Seconds for the whole exchange; 0 for no limit. Negative values throw std::out_of_range ("value").
    int Timeout() const { return timeoutSeconds_; }
    void SetTimeout(int value);

protected:
    std::map<std::string, std::string>& Headers() { return headers_; }

private:
    struct Exchange {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        Engine::Net::HttpResponse response;
        Engine::TaskCompletionSource<void> completed;
    };
    void Start();
    bool JudgeOutcome() const;
    void WarnAlreadySent() const;

    std::string url_;
    std::map<std::string, std::string> headers_;
    int timeoutSeconds_ = 0;
    bool sent_ = false;
    std::shared_ptr<Exchange> exchange_ = std::make_shared<Exchange>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking
