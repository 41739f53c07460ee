#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/foundation/SmartProperty.h"
#include "framework/modules/json_serializer/JsonObjectType.h"
#include "framework/modules/json_serializer/JsonUtility.h"

namespace Lumora::Serialization::Json {

// A parsed leaf: the text plus the JSON kind it was read as, so a number
// is written back unquoted. A plain SmartProperty<std::string> counts as text.
class JsonProperty final : public SmartProperty<std::string> {
public:
    // For a reader that has already found the text to be a literal of its kind.
    struct CheckedLiteral {};

    JsonProperty(std::string value, JsonObjectType type) : SmartProperty(std::move(value)), objectType_(type) {
        literal_ = StillALiteral();
    }
    JsonProperty(std::string_view value, JsonObjectType type, CheckedLiteral)
        : SmartProperty(std::string(value)), objectType_(type), literal_(type != JsonObjectType::String) {}

    JsonObjectType ObjectType() const { return objectType_; }
    bool EnquoteValue() const { return objectType_ == JsonObjectType::String; }
    // True while a bare kind's text still is that literal, so the writer may
    // copy it raw; kept up to date by every change, so an edited leaf can never
    // break the document.
    bool IsLiteral() const { return literal_; }

    // A merged value brings its kind along, so a text never lands in a number slot.
    bool UpdateFrom(const SmartProperty<std::string>& other) override {
        const auto* json = dynamic_cast<const JsonProperty*>(&other);
        objectType_ = json != nullptr ? json->objectType_ : JsonObjectType::String;
        const bool changed = SmartProperty::Update(other.Value());
        literal_ = StillALiteral();
        return changed;
    }
    // The silent store, keeping the literal flag in step.
    bool Update(std::string value) {
        const bool changed = SmartProperty::Update(std::move(value));
        literal_ = StillALiteral();
        return changed;
    }

    std::shared_ptr<SmartProperty<std::string>> Clone() const override { return std::make_shared<JsonProperty>(*this); }

protected:
    void ValueChange() override { literal_ = StillALiteral(); }

private:
    bool StillALiteral() const {
        switch (objectType_) {
            case JsonObjectType::Number: return JsonUtility::IsValidJsonNumber(storedValue);
            case JsonObjectType::Boolean: return storedValue == "true" || storedValue == "false";
            case JsonObjectType::Null: return storedValue == "null";
            default: return false;
        }
    }

    JsonObjectType objectType_;
    bool literal_;
};

}  // namespace Lumora::Serialization::Json
