#pragma once
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/JsonConfigNode.h"
#include "framework/modules/foundation/PropertyTree.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/InvalidJsonFormatException.h"
#include "framework/modules/json_serializer/JsonDeserializer.h"
#include "framework/modules/json_serializer/JsonParser.h"
#include "framework/modules/json_serializer/JsonSerializer.h"

namespace Lumora::Config {

// The live configuration: a tree from which modules read typed nodes by key.
// A node read twice while someone holds it is the same object; Update merges
// a patch and then updates the held nodes in place.
class Config : public PropertyTree {
public:
    // Takes over the tree's content (no copy). `types` resolves type tags in
    // nodes and the keys of plain nodes; a configuration cannot do without it.
    Config(PropertyTree&& tree, const Utility::ReflectionUtility& types) : PropertyTree(std::move(tree)), types_(&types) {}

    // The node at `key`, a "/"-path like any tree look-up.
    template <class T>
    std::shared_ptr<T> GetDeserializedPropertyTree(std::string_view key);
    template <class T>
    std::shared_ptr<T> GetConfigNode(std::string_view key) { return GetDeserializedPropertyTree<T>(key); }
    // For a node whose key is its registered assembly-qualified name.
    template <class T>
    std::shared_ptr<T> GetConfigNode();
    template <class T>
    std::optional<std::string> GetConfigNodeKey() const;

    // Merges the patch, then updates every held node the patch reaches, in
    // place, and runs its update hook. A node whose update or hook fails is
    // put back as it was, with the error logged; the others still follow.
    void Update(const PropertyTree& patch) override { Update(patch, {}); }
    // The same, but the held nodes under the top-level keys `rereadKeys` are
    // read again in place from the live tree: a member no longer there takes
    // its constructor default, and a node whose section is gone is reset to
    // its defaults and stays the one node of its key.
    void Update(const PropertyTree& patch, const std::vector<std::string>& rereadKeys);
    void ClearWeakReferences();
    // The registry that resolves type tags and typed node keys.
    const Utility::ReflectionUtility* Types() const { return types_; }

private:
    struct Cached {
        std::string key;
        std::weak_ptr<PropertyTree> tree;
        std::weak_ptr<void> object;
        const std::type_info* type = &typeid(void);
        void (*update)(void* object, const PropertyTree& patch, Serialization::Json::JsonReadContext& context) = nullptr;
        void (*notify)(void* object) = nullptr;
        std::string (*snapshot)(const void* object, const Utility::ReflectionUtility* types) = nullptr;
        void (*restore)(void* object, const std::string& snapshot, Serialization::Json::JsonReadContext& context) = nullptr;
        // Constructor defaults, then the whole tree (none: defaults only).
        void (*reread)(void* object, const PropertyTree* tree, Serialization::Json::JsonReadContext& context) = nullptr;
        // The object as a polymorphic base, for a dynamic_cast where the registry knows neither type.
        IExternalUpdateNotifier* (*notifier)(void* object) = nullptr;
    };

    template <class T>
    static Cached Describe(const std::shared_ptr<T>& object) {
        Cached cached;
        cached.object = object;
        cached.type = &typeid(T);
        cached.update = [](void* o, const PropertyTree& patch, Serialization::Json::JsonReadContext& context) {
            T& node = *static_cast<T*>(o);
            if constexpr (std::is_base_of_v<IExternalUpdateController, T>) {
                if (!node.WantsExternalUpdates()) return;
            }
            Serialization::Json::JsonDeserializer::ReadTree(node, patch, {}, context);
        };
        cached.notify = [](void* o) {
            if constexpr (std::is_base_of_v<IExternalUpdateNotifier, T>) {
                T& node = *static_cast<T*>(o);
                if constexpr (std::is_base_of_v<IExternalUpdateController, T>) {
                    if (!node.WantsExternalUpdates()) return;
                }
                node.NotifyUpdatedExternally();
            }
        };
        if constexpr (Record<T>) {
            cached.snapshot = [](const void* o, const Utility::ReflectionUtility* types) {
                std::string out;
                Serialization::Json::JsonWriteContext context{out, types};
                Serialization::Json::JsonSerializer::Write(*static_cast<const T*>(o), context, {});
                return out;
            };
            cached.restore = [](void* o, const std::string& text, Serialization::Json::JsonReadContext& context) {
                Serialization::Json::JsonReadContext fresh = context;
                fresh.patch = false;
                fresh.restoring = true;
                auto tree = Serialization::Json::JsonParser::ParseJsonToPropertyTree(text);
                Serialization::Json::JsonDeserializer::ReadTree(*static_cast<T*>(o), *tree, {}, fresh);
            };
            if constexpr (std::is_default_constructible_v<T>) {
                cached.reread = [](void* o, const PropertyTree* tree, Serialization::Json::JsonReadContext& context) {
                    T& node = *static_cast<T*>(o);
                    if constexpr (std::is_base_of_v<IExternalUpdateController, T>) {
                        if (!node.WantsExternalUpdates()) return;
                    }
                    Serialization::Json::JsonReadContext fresh = context;
                    fresh.patch = false;
                    fresh.restoring = true;
                    // Field by field, so the node's own events and subscribers stay.
                    std::string defaults;
                    Serialization::Json::JsonWriteContext write{defaults, context.types};
                    Serialization::Json::JsonSerializer::Write(T{}, write, {});
                    auto defaultTree = Serialization::Json::JsonParser::ParseJsonToPropertyTree(defaults);
                    Serialization::Json::JsonDeserializer::ReadTree(node, *defaultTree, {}, fresh);
                    if (tree != nullptr) Serialization::Json::JsonDeserializer::ReadTree(node, *tree, {}, fresh);
                };
            }
        }
        if constexpr (std::is_base_of_v<IExternalUpdateNotifier, T>) {
            cached.notifier = [](void* o) -> IExternalUpdateNotifier* { return static_cast<T*>(o); };
        }
        return cached;
    }

    // The tree at the path, or null (no warning for a missing section).
    std::shared_ptr<PropertyTree> FindTree(std::string_view key) const;
    // `announce`: log that the section is missing (not when it exists but failed to read).
    template <class T>
    std::shared_ptr<T> DefaultNode(std::string_view key, bool announce = true);
    // The cached object as a T (its own type or a base of it), else null.
    template <class T>
    std::shared_ptr<T> CachedAs(const std::shared_ptr<void>& object, const Cached& cached) const;

    const Utility::ReflectionUtility* types_;
    std::map<const PropertyTree*, Cached> deserializedObjectsReferences_;
    std::map<std::string, Cached, std::less<>> defaultObjectsReferences_;
};

template <class T>
std::shared_ptr<T> Config::CachedAs(const std::shared_ptr<void>& object, const Cached& cached) const {
    if (*cached.type == typeid(T)) return std::static_pointer_cast<T>(object);
    const Utility::TypeInfo* from = types_->TypeOf(*cached.type);
    const Utility::TypeInfo* to = types_->template TypeOf<T>();
    if (from != nullptr && to != nullptr) {
        void* cast = Utility::ReflectionUtility::Cast(object.get(), *from, *to);
        return cast == nullptr ? nullptr : std::shared_ptr<T>(object, static_cast<T*>(cast));
    }
    // Node types the registry does not hold are still related through their virtual bases.
    if constexpr (std::is_polymorphic_v<T>) {
        if (cached.notifier != nullptr) {
            if (T* cast = dynamic_cast<T*>(cached.notifier(object.get()))) return std::shared_ptr<T>(object, cast);
        }
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> Config::DefaultNode(std::string_view key, bool announce) {
    if (auto it = defaultObjectsReferences_.find(key); it != defaultObjectsReferences_.end()) {
        if (auto alive = it->second.object.lock()) {
            if (auto node = CachedAs<T>(alive, it->second)) return node;
        }
    }
    if constexpr (std::is_abstract_v<T>) {
        Log::Error("Cannot create a default config node of abstract type '" +
                   Utility::ReflectionUtility::DisplayName(typeid(T), types_) + "' for key " + std::string(key));
        return nullptr;
    } else {
    if (announce) Log::Info("Could not find property tree data under " + std::string(key) + ". Defaulting values!");
    auto node = std::make_shared<T>();
    Cached cached = Describe(node);
    cached.key = std::string(key);
    defaultObjectsReferences_.insert_or_assign(std::string(key), std::move(cached));
    return node;
    }
}

template <class T>
std::shared_ptr<T> Config::GetDeserializedPropertyTree(std::string_view key) {
    const std::shared_ptr<PropertyTree> tree = FindTree(key);
    if (!tree) return DefaultNode<T>(key);
    bool cacheResult = true;
    if (auto it = deserializedObjectsReferences_.find(tree.get()); it != deserializedObjectsReferences_.end()) {
        auto alive = it->second.object.lock();
        if (alive && it->second.tree.lock() == tree) {
            if (auto node = CachedAs<T>(alive, it->second)) return node;
            Log::Error("Requested property tree as type '" + Utility::ReflectionUtility::DisplayName(typeid(T), types_) +
                       "' is incompatible with instance cache (type '" +
                       Utility::ReflectionUtility::DisplayName(*it->second.type, types_) +
                       "'). This error might be caused because an incorrect type or property tree key was "
                       "selected for getting a deserialized property tree from Config.");
            cacheResult = false;
        }
    }
    if constexpr (std::is_abstract_v<T>) {
        return DefaultNode<T>(key, false);
    } else {
    try {
        auto node = std::make_shared<T>();
        Serialization::Json::JsonReadContext context{Serialization::Json::StringNullTreatment::Default, types_};
        context.forConfig = true;
        Serialization::Json::JsonDeserializer::ReadTree(*node, *tree, {}, context);
        if (cacheResult) {
            Cached cached = Describe(node);
            cached.key = std::string(key);
            cached.tree = tree;
            deserializedObjectsReferences_.insert_or_assign(tree.get(), std::move(cached));
        }
        return node;
    } catch (const Serialization::Json::InvalidJsonFormatException& error) {
        Log::Error(std::string("Json deserialization exception.\n") + error.what());
        return DefaultNode<T>(key, false);
    } catch (const std::exception& error) {
        Log::Error("Error while deserializing config for key " + std::string(key) + ":\n" +
                   Utility::ReflectionUtility::DisplayName(typeid(error), nullptr) + "\n" + error.what() +
                   "\n. Defaulting values");
        return DefaultNode<T>(key, false);
    }
    }
}

template <class T>
std::optional<std::string> Config::GetConfigNodeKey() const {
    if constexpr (std::is_base_of_v<JsonConfigNode, T>) {
        if (const auto* type = types_->template TypeOf<T>()) return type->AssemblyQualifiedName();
    }
    return std::nullopt;
}

template <class T>
std::shared_ptr<T> Config::GetConfigNode() {
    auto key = GetConfigNodeKey<T>();
    if (!key) {
        Log::Error("Unable to retrieve config node key for config node of type '" +
                           Utility::ReflectionUtility::DisplayName(typeid(T), types_) +
                           "'. Please provide config node explicitly for this type.");
        return nullptr;
    }
    return GetDeserializedPropertyTree<T>(*key);
}

}  // namespace Lumora::Config
