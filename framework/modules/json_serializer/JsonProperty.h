#pragma once
#include <memory>
#include <string>

#include "framework/modules/foundation/SmartProperty.h"
#include "framework/modules/json_serializer/JsonObjectType.h"

namespace Lumora::Serialization::Json {

// A parsed leaf: the text plus the JSON kind it was read as, so a number
// is written back unquoted. A plain SmartProperty<std::string> counts as text.
class JsonProperty final : public SmartProperty<std::string> {
public:
    JsonProperty(std::string value, JsonObjectType type) : SmartProperty(std::move(value)), objectType_(type) {}

    JsonObjectType ObjectType() const { return objectType_; }
    bool EnquoteValue() const { return objectType_ == JsonObjectType::String; }

    // A merged value brings its kind along, so a text never lands in a number slot.
    bool UpdateFrom(const SmartProperty<std::string>& other) override {
        const auto* json = dynamic_cast<const JsonProperty*>(&other);
        objectType_ = json != nullptr ? json->objectType_ : JsonObjectType::String;
        return Update(other.Value());
    }

    std::shared_ptr<SmartProperty<std::string>> Clone() const override { return std::make_shared<JsonProperty>(*this); }

private:
    JsonObjectType objectType_;
};

}  // namespace Lumora::Serialization::Json
