#pragma once
#include "engine/core/Event.h"
#include "framework/modules/foundation/IExternalUpdateController.h"
#include "framework/modules/foundation/IExternalUpdateNotifier.h"

namespace Lumora::Config {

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
