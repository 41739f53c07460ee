#pragma once
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/log/Log.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/JsonConfigNode.h"
#include "framework/modules/foundation/PropertyTree.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/InvalidJsonFormatException.h"
#include "framework/modules/json_serializer/JsonDeserializer.h"

namespace Lumora::Config {

// The live configuration: a tree from which modules read typed nodes by key.
// A node read twice while someone holds it is the same object; Update merges
// a patch and then updates the held nodes in place.
class Config : public PropertyTree {
public:
    Config() = default;
    // Takes over the tree's content (no copy). `types` resolves type tags in nodes.
    explicit Config(PropertyTree&& tree, const Utility::ReflectionUtility* types = nullptr)
        : PropertyTree(std::move(tree)), types_(types) {}

    template <class T>
    std::shared_ptr<T> GetDeserializedPropertyTree(std::string_view key);
    template <class T>
    std::shared_ptr<T> GetConfigNode(std::string_view key) { return GetDeserializedPropertyTree<T>(key); }
    // For a node whose key is its registered assembly-qualified name.
    template <class T>
    std::shared_ptr<T> GetConfigNode();
    template <class T>
    std::optional<std::string> GetConfigNodeKey() const;

    void Update(const PropertyTree& patch) override;
    void ClearWeakReferences();
    // The registry that resolves type tags and typed node keys.
    const Utility::ReflectionUtility* Types() const { return types_; }

private:
    struct Cached {
        std::weak_ptr<PropertyTree> tree;
        std::weak_ptr<void> object;
        const std::type_info* type = &typeid(void);
        void (*update)(void* object, const PropertyTree& patch, Serialization::Json::JsonReadContext& context) = nullptr;
        void (*notify)(void* object) = nullptr;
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
        return cached;
    }

    template <class T>
    std::shared_ptr<T> DefaultNode(std::string_view key);

    const Utility::ReflectionUtility* types_ = nullptr;
    std::map<const PropertyTree*, Cached> deserializedObjectsReferences_;
    std::map<std::string, Cached, std::less<>> defaultObjectsReferences_;
};

template <class T>
std::shared_ptr<T> Config::DefaultNode(std::string_view key) {
    if (auto it = defaultObjectsReferences_.find(key); it != defaultObjectsReferences_.end()) {
        if (*it->second.type == typeid(T)) {
            if (auto alive = it->second.object.lock()) return std::static_pointer_cast<T>(alive);
        }
    }
    Engine::Log::Info("Could not find property tree data under " + std::string(key) + ". Defaulting values!");
    auto node = std::make_shared<T>();
    defaultObjectsReferences_.insert_or_assign(std::string(key), Describe(node));
    return node;
}

template <class T>
std::shared_ptr<T> Config::GetDeserializedPropertyTree(std::string_view key) {
    const Entry* entry = FindLocal(key);
    if (entry == nullptr || !entry->tree) return DefaultNode<T>(key);
    const std::shared_ptr<PropertyTree>& tree = entry->tree;
    bool cacheResult = true;
    if (auto it = deserializedObjectsReferences_.find(tree.get()); it != deserializedObjectsReferences_.end()) {
        auto alive = it->second.object.lock();
        if (alive && it->second.tree.lock() == tree) {
            if (*it->second.type == typeid(T)) return std::static_pointer_cast<T>(alive);
            Engine::Log::Error("Requested property tree as type '" + Utility::ReflectionUtility::DisplayName(typeid(T), types_) +
                               "' is incompatible with instance cache (type '" +
                               Utility::ReflectionUtility::DisplayName(*it->second.type, types_) +
                               "'). This error might be caused because an incorrect type or property tree key was "
                               "selected for getting a deserialized property tree from Config.");
            cacheResult = false;
        }
    }
    try {
        auto node = std::make_shared<T>();
        Serialization::Json::JsonReadContext context{Serialization::Json::StringNullTreatment::Default, types_};
        context.forConfig = true;
        Serialization::Json::JsonDeserializer::ReadTree(*node, *tree, {}, context);
        if (cacheResult) {
            Cached cached = Describe(node);
            cached.tree = tree;
            deserializedObjectsReferences_.insert_or_assign(tree.get(), std::move(cached));
        }
        return node;
    } catch (const Serialization::Json::InvalidJsonFormatException& error) {
        Engine::Log::Error(std::string("Json deserialization exception.\n") + error.what());
        return DefaultNode<T>(key);
    } catch (const std::exception& error) {
        Engine::Log::Error("Error while deserializing config for key " + std::string(key) + ":\n" +
                           Utility::ReflectionUtility::DisplayName(typeid(error), nullptr) +
                           "\n" + error.what() + "\n. Defaulting values");
        return DefaultNode<T>(key);
    }
}

template <class T>
std::optional<std::string> Config::GetConfigNodeKey() const {
    if constexpr (std::is_base_of_v<JsonConfigNode, T>) {
        if (types_ != nullptr) {
            if (const auto* type = types_->template TypeOf<T>()) return type->AssemblyQualifiedName();
        }
    }
    return std::nullopt;
}

template <class T>
std::shared_ptr<T> Config::GetConfigNode() {
    auto key = GetConfigNodeKey<T>();
    if (!key) {
        Engine::Log::Error("Unable to retrieve config node key for config node of type '" +
                           Utility::ReflectionUtility::DisplayName(typeid(T), types_) +
                           "'. Please provide config node explicitly for this type.");
        return nullptr;
    }
    return GetDeserializedPropertyTree<T>(*key);
}

}  // namespace Lumora::Config
