#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/modules/cross_promotion/networking/api_connector/ApiGetRequest.h"
#include "framework/modules/json_serializer/Json.h"

namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking {

// A GET whose answer is read as a T by the framework's JSON reader.
template <class T>
class JsonApiGetRequest : public ApiGetRequest {
public:
    JsonApiGetRequest(std::string url, const Route& route, const std::map<std::string, std::string>& additionalRequestHeaders = {})
        : ApiGetRequest(std::move(url), route) {
        Headers()["accept"] = "application/json";
        for (const auto& [name, value] : additionalRequestHeaders) Headers()[name] = value;
    }

    const std::map<std::string, std::string>& RequestHeaders() { return Headers(); }

    // The answer read as a T once succeeded; a default T otherwise. Malformed text throws.
    T Data() const {
        if (!HasSucceeded) return T{};
        const Utility::ReflectionUtility plainRecords;
        auto value = Serialization::Json::Json::DeserializeFromString<T>(Text(), plainRecords);
        return value ? std::move(*value) : T{};
    }
    Engine::Task<T> SendAsync() {
        co_await ApiGetRequest::SendAsync();
        co_return Data();
    }
    void Send(std::function<void(T)> callback) {
        if (!callback) throw std::invalid_argument("Cannot be null:callback");
        ApiGetRequest::Send([this, callback = std::move(callback)](const ApiGetRequest&) { callback(Data()); });
    }
};

}  // namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking
