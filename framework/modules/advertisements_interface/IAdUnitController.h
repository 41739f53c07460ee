#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/modules/advertisements_interface/IAdStateChangeEvents.h"
#include "framework/modules/advertisements_interface/IAdUnitControllerBase.h"
#include "framework/modules/advertisements_interface/IAdUnitProvider.h"

namespace Lumora::Advertisements {

// The typed controller of the format whose result interface is T.
template <class T>
class IAdUnitController : public virtual IAdUnitControllerBase, public virtual IAdStateChangeEvents<T> {
public:
    using ProviderPtr = std::shared_ptr<IAdUnitProvider<T>>;
    using PrepareCallback = std::function<void(bool)>;
    using ResultCallback = std::function<void(const std::shared_ptr<T>&)>;

    using IAdUnitControllerBase::Prepare;
    using IAdUnitControllerBase::Show;

    virtual ProviderPtr CurrentProvider() const = 0;
    // The callback fires once: true when an ad got ready, false at the next failed prepare.
    virtual void Prepare(PrepareCallback prepareCallback, const std::string& placement) = 0;
    // The callback fires once, with the result of the next finished show.
    virtual void Show(ResultCallback resultCallback, const std::string& placement) = 0;
    virtual void Prepare(PrepareCallback prepareCallback) = 0;
    virtual void Show(ResultCallback resultCallback) = 0;
    virtual bool IsReady() const = 0;
    // Told every prepare outcome; stays subscribed.
    virtual Engine::Event<bool>& AvailabilityChanged() = 0;
    virtual const std::vector<ProviderPtr>& Providers() const = 0;
};

}  // namespace Lumora::Advertisements
