/*
 * Resolves the class of a service, builds the object and reports the outcome of starting and
 * stopping it through callbacks. One initializer is given its class; the other finds it from
 * configuration or a default, so its Initialize has to run before there is a class to create.
 * CreateServiceInstance holds the object and keeps typed pointers into it, which InitializeService
 * and DeinitializeService work through. A synchronous service answers before the call returns,
 * while an asynchronous one answers by raising an event, so its callback is parked in a field
 * until then.
 */
#include "framework/modules/services_facade/CoreServiceInitializer.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/PropertyTree.h"
#include "framework/modules/foundation/ServiceAttributes.h"

namespace Lumora {
namespace {

std::string ShortName(const Utility::TypeInfo* type) {
    if (type == nullptr) return "null";
    // Keeps what follows the last dot: "A.B.Foo" gives "Foo", and a name without a dot comes back
    // whole.
    auto dot = type->fullName.find_last_of('.');
    return dot == std::string::npos ? type->fullName : type->fullName.substr(dot + 1);
}

// The first marked interface among the class's interfaces, in declaration order.
const Utility::TypeInfo* IdentifyingInterface(const Utility::TypeInfo& type) {
    // Direct bases are all tried before the search goes deeper, so a marked interface on the class
    // itself wins over one inherited through an earlier base.
    for (const auto& base : type.bases) {
        if (base.type->IsInterface() && base.type->HasAttribute(ServiceIdentifyingTypeAttribute::Name))
            return base.type;
    }
    for (const auto& base : type.bases) {
        if (const auto* found = IdentifyingInterface(*base.type)) return found;
    }
    return nullptr;
}

}  // namespace

std::string CoreServiceInitializer::ToString() const {
    auto name = [](const Utility::TypeInfo* t) { return t ? t->fullName : std::string("null"); };
    return name(ServiceType()) + " - " + name(ServiceIdentifyingType());
}

// The identifying type is asked first and its value wins whenever the attribute is present, even
// if the service class carries a different one. Null means neither has it.
const std::string* CoreServiceInitializer::ServiceInitializationConfiguration() const {
    if (const auto* identifying = ServiceIdentifyingType()) {
        if (const auto* value = identifying->Attribute(ServiceInitializationConfigurationAttribute::Name)) return value;
    }
    if (const auto* service = ServiceType()) return service->Attribute(ServiceInitializationConfigurationAttribute::Name);
    return nullptr;
}

bool CoreServiceInitializer::FailCoreInitializationOnServiceInitializationFail() const {
    const std::string* value = ServiceInitializationConfiguration();
    // Only the exact text "true" makes a failure fatal; a missing attribute, "True" or an empty
    // value all count as no.
    return value != nullptr && *value == "true";
}

void CoreServiceInitializer::ReadDependencyAttributes() {
    const Utility::TypeInfo* type = ServiceType();
    if (type == nullptr) return;
    // Keeps an absent attribute (nullopt) apart from one that lists names. A name that resolves to
    // no type stays in the list with a null type, so the declaration is not lost.
    auto resolve = [&](std::optional<std::vector<std::string>> names) -> std::optional<std::vector<DeclaredService>> {
        if (!names) return std::nullopt;
        std::vector<DeclaredService> declared;
        for (auto& name : *names) {
            const Utility::TypeInfo* found = types_.GetTypeIncludingFormerNames(name);
            declared.push_back({std::move(name), found});
        }
        return declared;
    };
    RequiredServices = resolve(
        ServiceAttributes::RequiredServices(*type));
    InitializeAfterServices = resolve(ServiceAttributes::InitializeAfterServices(*type));
}

// The instance is held untyped, so the cast starts from the concrete class recorded at creation;
// the result may be a different address from instance_.get(). Null when there is no instance.
void* CoreServiceInitializer::CastInstance(const Utility::TypeInfo& to) const {
    if (!instance_ || instanceType_ == nullptr) return nullptr;
    return Utility::ReflectionUtility::Cast(instance_.get(), *instanceType_, to);
}

void CoreServiceInitializer::CreateServiceInstance() {
    // A held instance is kept, so a repeated call creates nothing until ClearServiceInstance has
    // run.
    if (instance_ || !CanCreateInstance()) return;
    const Utility::TypeInfo* type = ServiceType();
    const Utility::TypeInfo* identifying = ServiceIdentifyingType();
    auto object = types_.CreateInstance(type);
    const Utility::TypeInfo* serviceContract = types_.TypeOf<ICoreService>();
    void* asIdentifying = object && identifying ? Utility::ReflectionUtility::Cast(object.get(), *type, *identifying) : nullptr;
    void* asService = object && serviceContract ? Utility::ReflectionUtility::Cast(object.get(), *type, *serviceContract) : nullptr;
    // The object has to be usable both as its identifying type and as ICoreService. Members are
    // assigned only after this check, so a rejected object leaves the initializer without an
    // instance.
    if (asIdentifying == nullptr || asService == nullptr) {
        Exceptions::Throw(std::invalid_argument("'" + type->fullName + "' is not an implementation of '" +
                                                (identifying ? identifying->fullName : std::string("null")) +
                                                "'. Invalid 'Services Facade Config'."));
        return;
    }
    instance_ = std::move(object);
    instanceType_ = type;
    // service_ and async_ point into the object owned by instance_ and are valid only while it is
    // held, which is why they are reset together.
    service_ = static_cast<ICoreService*>(asService);
    if (const auto* asyncType = types_.TypeOf<IAsyncCoreService>()) {
        async_ = static_cast<IAsyncCoreService*>(Utility::ReflectionUtility::Cast(instance_.get(), *type, *asyncType));
    }
    if (async_ != nullptr) {
        // The callback is taken out of its field before it is called, so a repeated event cannot
        // report twice and the callback may itself start another operation on this initializer.
        subscriptions_.push_back(async_->InitializationSucceeded().Subscribe([this] {
            isServiceInitialized_ = true;
            if (auto done = std::exchange(initializeCallback_, nullptr)) done(true);
        }));
        subscriptions_.push_back(async_->InitializationFailed().Subscribe([this] {
            isServiceInitialized_ = false;
            if (auto done = std::exchange(initializeCallback_, nullptr)) done(false);
        }));
        // Also handles a service that stops on its own: with no callback waiting, only the flag
        // changes.
        subscriptions_.push_back(async_->Deinitialized().Subscribe([this] {
            isServiceInitialized_ = false;
            if (auto done = std::exchange(deinitializeCallback_, nullptr)) done();
        }));
    }
    // The property receives the owning pointer along with the address cast to its own type. If the
    // class does not fit that type, the property is left untouched.
    if (CorePropertyInfo != nullptr && CorePropertyInfo->type != nullptr) {
        if (void* cast = CastInstance(*CorePropertyInfo->type)) CorePropertyInfo->set(instance_, cast);
    }
}

void CoreServiceInitializer::ClearServiceInstance() {
    // The handlers capture this initializer and belong to the instance's events, so they go before
    // the instance does. Nothing here calls Deinitialize; a running service has to be stopped
    // first through DeinitializeService.
    subscriptions_.clear();
    if (instance_ && CorePropertyInfo != nullptr) CorePropertyInfo->clear();
    instance_.reset();
    instanceType_ = nullptr;
    service_ = nullptr;
    async_ = nullptr;
    isServiceInitialized_ = false;
}

void CoreServiceInitializer::InitializeService(std::function<void(bool)> done) {
    // A service that is already running counts as a success and is not initialised a second time.
    if (service_ != nullptr && service_->IsInitialized()) {
        isServiceInitialized_ = true;
        done(true);
        return;
    }
    if (service_ == nullptr) {
        done(false);
        return;
    }
    if (async_ != nullptr) {
        Log::Info("Will initialize service asynchronously: " + ShortName(ServiceIdentifyingType()));
        // Stored before the call because the service may raise its event from inside Initialize.
        initializeCallback_ = std::move(done);
        try {
            service_->Initialize();
        } catch (const std::exception& error) {
            Log::Error("Exception while initializing service '" + ServiceType()->fullName + "':\n" + error.what());
            isServiceInitialized_ = false;
            // If an event was raised before the exception, the field is already empty and the
            // outcome is not reported again.
            if (auto pending = std::exchange(initializeCallback_, nullptr)) pending(false);
        }
        return;
    }
    if (ServiceType()->fullName.find("EditorLoggerConfiguratorService") == std::string::npos)
        Log::Info("Will initialize service synchronously: " + ShortName(ServiceIdentifyingType()));
    bool result = false;
    try {
        service_->Initialize();
        // Returning without an exception is not enough: the service must also say it is
        // initialised. An exception leaves the result false.
        result = service_->IsInitialized();
    } catch (const std::exception& error) {
        Log::Error("Exception while initializing service '" + ServiceType()->fullName + "':\n" + error.what());
    }
    // Set before the callback, which may go on to other work that reads this flag.
    isServiceInitialized_ = result;
    done(result);
}

void CoreServiceInitializer::DeinitializeService(std::function<void()> done) {
    if (service_ == nullptr) {
        done();
        return;
    }
    try {
        // An asynchronous service is told to stop without checking IsInitialized, and done waits
        // for its Deinitialized event, whose handler also lowers the flag.
        if (async_ != nullptr) {
            deinitializeCallback_ = std::move(done);
            service_->Deinitialize();
            return;
        }
        // A service that already stopped itself (the ad service does on quit) has nothing left to stop.
        if (service_->IsInitialized()) service_->Deinitialize();
    } catch (const std::exception& error) {
        Log::Error("Exception while deinitializing service '" + ServiceType()->fullName + "':\n" + error.what());
        // The asynchronous path moved done into the field, so it is taken back here; the
        // synchronous path never stored it and still holds it.
        if (auto pending = std::exchange(deinitializeCallback_, nullptr)) done = std::move(pending);
    }
    // Reached by the synchronous path and after an exception: a service that failed to stop still
    // counts as stopped, so the caller can carry on.
    isServiceInitialized_ = false;
    if (done) done();
}

TypeCoreServiceInitializer::TypeCoreServiceInitializer(const Utility::ReflectionUtility& types,
                                                       const Utility::TypeInfo& serviceType)
    : CoreServiceInitializer(types), serviceType_(&serviceType) {
    const auto* identifying = IdentifyingInterface(serviceType);
    // A class without a marked interface is identified by itself.
    serviceIdentifyingType_ = identifying != nullptr ? identifying : &serviceType;
}

TypeConfigurableCoreServiceInitializer::TypeConfigurableCoreServiceInitializer(
    const Utility::ReflectionUtility& types, const Utility::TypeInfo* serviceIdentifyingType, const PropertyTree& config)
    : CoreServiceInitializer(types), serviceIdentifyingType_(serviceIdentifyingType), config_(config) {
    // Implementation and Initialize dereference this type without checking, so null is refused at
    // construction.
    if (serviceIdentifyingType == nullptr) throw std::invalid_argument("serviceIdentifyingType");
}

// The configured flag only decides whether an unknown name is logged: a missing default is passed
// over silently, while a type that does not fit is logged either way.
const Utility::TypeInfo* TypeConfigurableCoreServiceInitializer::Implementation(std::string_view name,
                                                                                bool configured) const {
    const Utility::TypeInfo* type = types_.GetTypeIncludingFormerNames(name);
    if (type == nullptr) {
        if (configured)
            Log::Error("The reflected type " + std::string(name) +
                           " was not found in Assembly. This might have happened because of namespace change. Please "
                           "verify your 'Services Facade Config'");
        return nullptr;
    }
    // Only a creatable class that implements the interface may be started under it.
    if (type->IsAbstract() || !Utility::ReflectionUtility::InheritsOrImplements(*type, *serviceIdentifyingType_)) {
        Log::Error("The type " + std::string(name) + " is not an implementation of '" +
                       serviceIdentifyingType_->fullName + "'. Please verify your 'Services Facade Config'");
        return nullptr;
    }
    return type;
}

void TypeConfigurableCoreServiceInitializer::Initialize() {
    auto key = ServiceTypeKeyAttribute::Read(*serviceIdentifyingType_);
    if (!key) {
        Log::Error("Cannot Initialize Service of type " + serviceIdentifyingType_->fullName +
                       ". No 'ServiceTypeKeyAttribute' found on it.");
        return;
    }
    std::string configured;
    if (auto leaf = config_.GetProperty(key->TypeKey)) configured = leaf->Value();
    // A missing property, an empty value and the text "null" all mean nothing was chosen.
    if (!configured.empty() && configured != "null") serviceType_ = Implementation(configured, true);
    // Also the fallback when the configured name was rejected. With "null" configured and "A.B" as
    // the default, the step above is skipped and A.B is looked up here.
    if (serviceType_ == nullptr && !key->DefaultType.empty()) serviceType_ = Implementation(key->DefaultType, false);
    // Dependencies are declared on the implementing class, so they can be read only once it is
    // known.
    if (serviceType_ != nullptr) ReadDependencyAttributes();
}

}  // namespace Lumora
