/*
 * Turns a signature request into JSON text, using an empty type registry because the record's type
 * is known at compile time.
 */
#include "framework/garnisher/cross_promotion_waterfall_source/model/SignRequest.h"

#include "framework/modules/json_serializer/Json.h"

namespace Lumora::CrossPromo::WaterfallSource {

std::string SignRequest::ToString() const {
    const Utility::ReflectionUtility plainRecords;  // no type tags to resolve
    return Serialization::Json::Json::SerializeToString(*this, plainRecords);
}

}  // namespace Lumora::CrossPromo::WaterfallSource
