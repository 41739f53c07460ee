/*
 * Pairs a serialised JSON text with the charset name that its Content-Type header announces.
 */
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "framework/modules/json_serializer/Json.h"

namespace Lumora::Serialization::Json {

// An HTTP text body holding a serialised object.
struct JsonHttpContent {
    static constexpr std::string_view MediaType = "application/json";

    std::string body;
    std::string encoding = "utf-8";

    // The default encoding gives "application/json; charset=utf-8".
    std::string ContentTypeHeader() const { return std::string(MediaType) + "; charset=" + encoding; }

    template <class T>
    static JsonHttpContent FromObject(const T& value, const Utility::ReflectionUtility& types,
                                      std::string encoding = "utf-8") {
        // The serializer is not told the encoding: another name changes the header, not the bytes
        // in body.
        return JsonHttpContent{Json::SerializeToString(value, types), std::move(encoding)};
    }
};

}  // namespace Lumora::Serialization::Json
