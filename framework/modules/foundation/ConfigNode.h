#pragma once
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "framework/modules/foundation/IExternalUpdateController.h"
#include "framework/modules/foundation/IExternalUpdateNotifier.h"

namespace Lumora::Config {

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

}  // namespace Lumora::Config
