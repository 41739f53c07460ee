/*
 * Turns a signature answer into JSON text through a local, empty type registry, so no shared
 * registry has to be passed in.
 */
#include "framework/garnisher/cross_promotion_waterfall_source/model/SignResponse.h"

#include "framework/modules/json_serializer/Json.h"

namespace Lumora::CrossPromo::WaterfallSource {

std::string SignResponse::ToString() const {
    const Utility::ReflectionUtility plainRecords;  // no type tags to resolve
    return Serialization::Json::Json::SerializeToString(*this, plainRecords);
}

}  // namespace Lumora::CrossPromo::WaterfallSource
