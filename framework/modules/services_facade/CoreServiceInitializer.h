#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "framework/modules/foundation/IAsyncCoreService.h"
#include "framework/modules/foundation/ICoreService.h"
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// A settable static property of the facade: filled with the service whose
// identifying type is the property's type, cleared with the instances.
struct CoreProperty {
    std::string name;
    const Utility::TypeInfo* type = nullptr;
    // `cast` points at the object as the property's type.
    std::function<void(const std::shared_ptr<void>& object, void* cast)> set;
    std::function<void()> clear;
};

// A declared dependency: the name as written and the type it names (none
// when no registered type has that name).
struct DeclaredService {
    std::string name;
    const Utility::TypeInfo* type = nullptr;
};

// One service of the host: its type, its instance and its declared dependencies.
class CoreServiceInitializer {
public:
    explicit CoreServiceInitializer(const Utility::ReflectionUtility& types) : types_(types) {}
    virtual ~CoreServiceInitializer() = default;
    CoreServiceInitializer(const CoreServiceInitializer&) = delete;
    CoreServiceInitializer& operator=(const CoreServiceInitializer&) = delete;

    virtual const Utility::TypeInfo* ServiceType() const = 0;
    virtual const Utility::TypeInfo* ServiceIdentifyingType() const = 0;
    // Resolves the service type and reads its dependency attributes.
    virtual void Initialize() = 0;
    virtual void CreateServiceInstance();
    virtual void ClearServiceInstance();
    // "<service type> - <identifying type>".
    std::string ToString() const;

    bool CanCreateInstance() const { return ServiceType() != nullptr; }
    // The attribute on the identifying type, else on the service type.
    const std::string* ServiceInitializationConfiguration() const;
    bool FailCoreInitializationOnServiceInitializationFail() const;

    // Starts the service; `done` gets its outcome, now or when it reports.
    void InitializeService(std::function<void(bool)> done);
    // Stops it; `done` runs when it has stopped.
    void DeinitializeService(std::function<void()> done);

    const std::shared_ptr<void>& ServiceInstance() const { return instance_; }
    ICoreServiceBase* Service() const { return service_; }
    IAsyncCoreService* AsyncService() const { return async_; }
    bool IsServiceInitialized() const { return isServiceInitialized_; }
    // The instance as T, or nothing.
    void* CastInstance(const Utility::TypeInfo& to) const;

    const CoreProperty* CorePropertyInfo = nullptr;
    std::optional<std::vector<DeclaredService>> RequiredServices;
    std::optional<std::vector<DeclaredService>> InitializeAfterServices;

protected:
    void ReadDependencyAttributes();

    const Utility::ReflectionUtility& types_;

private:
    std::shared_ptr<void> instance_;
    const Utility::TypeInfo* instanceType_ = nullptr;
    ICoreServiceBase* service_ = nullptr;
    IAsyncCoreService* async_ = nullptr;
    bool isServiceInitialized_ = false;
    std::function<void(bool)> initializeCallback_;
    std::function<void()> deinitializeCallback_;
    std::vector<Engine::Subscription> subscriptions_;
};

// A service found by discovery: the class itself.
class TypeCoreServiceInitializer : public CoreServiceInitializer {
public:
    TypeCoreServiceInitializer(const Utility::ReflectionUtility& types, const Utility::TypeInfo& serviceType);
    const Utility::TypeInfo* ServiceType() const override { return serviceType_; }
    const Utility::TypeInfo* ServiceIdentifyingType() const override { return serviceIdentifyingType_; }
    void Initialize() override { ReadDependencyAttributes(); }

private:
    const Utility::TypeInfo* serviceType_;
    const Utility::TypeInfo* serviceIdentifyingType_;
};

// A service behind a configuration-keyed interface: the implementation named
// in configuration, else the interface's default.
class TypeConfigurableCoreServiceInitializer : public CoreServiceInitializer {
public:
    TypeConfigurableCoreServiceInitializer(const Utility::ReflectionUtility& types,
                                           const Utility::TypeInfo* serviceIdentifyingType, const PropertyTree& config);
    const Utility::TypeInfo* ServiceType() const override { return serviceType_; }
    const Utility::TypeInfo* ServiceIdentifyingType() const override { return serviceIdentifyingType_; }
    void Initialize() override;

private:
    const Utility::TypeInfo* Implementation(std::string_view name, bool configured) const;

    const Utility::TypeInfo* serviceType_ = nullptr;
    const Utility::TypeInfo* serviceIdentifyingType_;
    const PropertyTree& config_;
};

}  // namespace Lumora
