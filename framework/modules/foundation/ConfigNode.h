#pragma once
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace Lumora::Config {

// Objects that accept in-place updates when the configuration is patched.
class IExternalUpdateController {
public:
    virtual ~IExternalUpdateController() = default;
    virtual bool WantsExternalUpdates() const = 0;
};

// Objects told after a patch changed their content.
class IExternalUpdateNotifier {
public:
    virtual ~IExternalUpdateNotifier() = default;
    // Runs OnContentExternallyUpdated, then raises UpdatedExternally.
    virtual void NotifyUpdatedExternally() = 0;
    virtual Engine::Event<>& UpdatedExternally() = 0;
};

// Base of the modules' typed configuration nodes. A node class declares its
// key as `static constexpr std::string_view ConfigKey` and answers it from Key().
class ConfigNode : public IExternalUpdateController, public IExternalUpdateNotifier {
public:
    bool useThisConfig = true;

    virtual std::string_view Key() const = 0;
    virtual bool SupportsCache() const { return true; }
    virtual bool IsValid() const { return true; }
    virtual bool Validate() { return false; }
    bool WantsExternalUpdates() const override { return true; }
    virtual void OnWillSerialize() {}
    virtual void OnDeserialization() {}
    virtual void OnOwnerContainerUpdated() {}
    virtual void OnContentExternallyUpdated() {}

    void NotifyUpdatedExternally() override {
        OnContentExternallyUpdated();
        updatedExternally_.Invoke();
    }
    Engine::Event<>& UpdatedExternally() override { return updatedExternally_; }

    ENGINE_FIELDS(ConfigNode, useThisConfig)

private:
    Engine::Event<> updatedExternally_;
};

// Base of plain node objects whose key is their type's assembly-qualified
// name ("Namespace.Type, Module"), taken from the type registry.
class JsonConfigNode : public IExternalUpdateController, public IExternalUpdateNotifier {
public:
    bool WantsExternalUpdates() const override { return true; }
    virtual void OnContentExternallyUpdated() {}
    void NotifyUpdatedExternally() override {
        OnContentExternallyUpdated();
        updatedExternally_.Invoke();
    }
    Engine::Event<>& UpdatedExternally() override { return updatedExternally_; }

private:
    Engine::Event<> updatedExternally_;
};

}  // namespace Lumora::Config
