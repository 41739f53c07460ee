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
    static JsonPayload CreatePostFromObject(const T& value, const Utility::ReflectionUtility& types) {
        JsonPayload payload;
        payload.text = Json::SerializeToString(value, types);
        payload.bytes.assign(payload.text.begin(), payload.text.end());
        return payload;
    }
};

}  // namespace Lumora::Serialization::Json
