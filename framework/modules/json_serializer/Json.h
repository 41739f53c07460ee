#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/PropertyTree.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/JsonDeserializer.h"
#include "framework/modules/json_serializer/JsonParser.h"
#include "framework/modules/json_serializer/JsonSerializer.h"
#include "framework/modules/json_serializer/JsonUtility.h"
#include "framework/modules/json_serializer/StringNullTreatment.h"

namespace Lumora::Serialization::Json {

// The framework's JSON facade. `types` resolves the runtime types of
// polymorphic values ("core_InstanceType"); every call names the registry it
// reads and writes with, as Config and ConfigTools do.
class Json {
public:
    template <class T>
    static std::string SerializeToString(const T& value, const Utility::ReflectionUtility& types,
                                         bool prettyPrint = false) {
        std::string out;
        JsonWriteContext context{out, &types};
        JsonSerializer::Write(value, context, TopLevelAttributes<T>());
        return prettyPrint ? JsonUtility::PrettyPrintJson(out) : out;
    }

    template <class T>
    static std::shared_ptr<PropertyTree> SerializeToPropertyTree(const T& value, const Utility::ReflectionUtility& types) {
        return GetPropertyTreeFromJson(SerializeToString(value, types));
    }

    // Throws InvalidJsonFormatException for malformed text.
    static std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view input) {
        return JsonParser::ParseJsonToPropertyTree(input);
    }
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint = false) {
        std::string out = JsonParser::GetJsonFromPropertyTree(tree);
        return prettyPrint ? JsonUtility::PrettyPrintJson(out) : out;
    }

    // A new T from text; malformed text throws InvalidJsonFormatException.
    template <class T>
    static std::shared_ptr<T> DeserializeFromString(std::string_view input, const Utility::ReflectionUtility& types,
                                                    StringNullTreatment treatment = StringNullTreatment::Default) {
        auto tree = GetPropertyTreeFromJson(input);
        if (!tree) {
            Log::Error("Can't deserialize as object");
            return nullptr;
        }
        return DeserializeFromPropertyTree<T>(*tree, types, treatment);
    }

    // A new T from a tree; a type tag naming a registered subtype of a
    // polymorphic T is honoured.
    template <class T>
    static std::shared_ptr<T> DeserializeFromPropertyTree(const PropertyTree& tree, const Utility::ReflectionUtility& types,
                                                          StringNullTreatment treatment = StringNullTreatment::Default) {
        JsonReadContext context{treatment, &types};
        std::shared_ptr<T> result;
        JsonDeserializer::ReadTree(result, tree, TopLevelAttributes<T>(), context);
        return result;
    }

    // The untyped form: an object of a registered type, nothing when the type
    // cannot be created or read.
    static std::shared_ptr<void> DeserializeFromPropertyTree(const Utility::TypeInfo& type, const PropertyTree& tree,
                                                             const Utility::ReflectionUtility& types,
                                                             StringNullTreatment treatment = StringNullTreatment::Default) {
        if (type.factory == nullptr || type.readJson == nullptr) {
            Log::Error("Type '" + type.fullName + "' cannot be deserialized.");
            return nullptr;
        }
        JsonReadContext context{treatment, &types};
        auto object = type.factory();
        type.readJson(object.get(), tree, context);
        return object;
    }

    // Fills an existing object from a tree: missing members keep their values.
    template <class T>
    static void PopulateFromPropertyTree(T& target, const PropertyTree& tree, const Utility::ReflectionUtility& types,
                                         StringNullTreatment treatment = StringNullTreatment::Default) {
        JsonReadContext context{treatment, &types};
        JsonDeserializer::ReadTree(target, tree, TopLevelAttributes<T>(), context);
    }

    static std::string Enquote(std::string_view text) { return JsonUtility::Enquote(text); }
    static std::string Escape(std::string_view text) { return JsonUtility::Escape(text); }

private:
    // The root of a document may carry a tag when its type is polymorphic.
    template <class T>
    static constexpr FieldAttributes TopLevelAttributes() {
        FieldAttributes attributes{};
        attributes.encodeInstanceType = std::is_polymorphic_v<T>;
        return attributes;
    }
};

}  // namespace Lumora::Serialization::Json
