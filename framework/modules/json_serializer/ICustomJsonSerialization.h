#pragma once
#include <memory>

#include "framework/modules/foundation/PropertyTree.h"

namespace Lumora::Serialization::Json {

// A type that chooses its own JSON form.
class ICustomJsonSerialization {
public:
    virtual ~ICustomJsonSerialization() = default;
    virtual std::shared_ptr<PropertyTree> Serialize() const = 0;
    virtual void Deserialize(const PropertyTree& tree) = 0;
};

}  // namespace Lumora::Serialization::Json
