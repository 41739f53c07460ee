#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/json_serializer/Json.h"

namespace Lumora::Serialization::Json {

// A web request body of serialised JSON, posted by default and never put in the address.
struct JsonPayload {
    static constexpr std::string_view ContentType = "application/json";
    static constexpr std::string_view DefaultMethod = "POST";
    static constexpr bool AttachToUri = false;

    std::string text;
    std::vector<std::uint8_t> bytes;  // the text in UTF-8

    template <class T>
    static JsonPayload CreatePostFromObject(const T& value, const Utility::ReflectionUtility* types = nullptr) {
        JsonPayload payload;
        payload.text = Json::SerializeToString(value, false, types);
        payload.bytes.assign(payload.text.begin(), payload.text.end());
        return payload;
    }
};

// An HTTP text body holding a serialised object.
struct JsonHttpContent {
    static constexpr std::string_view MediaType = "application/json";

    std::string body;
    std::string encoding = "utf-8";

    std::string ContentTypeHeader() const { return std::string(MediaType) + "; charset=" + encoding; }

    template <class T>
    static JsonHttpContent FromObject(const T& value, std::string encoding = "utf-8",
                                      const Utility::ReflectionUtility* types = nullptr) {
        return JsonHttpContent{Json::SerializeToString(value, false, types), std::move(encoding)};
    }
};

}  // namespace Lumora::Serialization::Json
