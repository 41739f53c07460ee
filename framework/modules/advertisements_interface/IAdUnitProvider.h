#pragma once
#include <memory>
#include <string>

#include "framework/modules/advertisements_interface/IAdState.h"

namespace Lumora::Advertisements {

// An ad provider for the format whose result interface is T; it answers
// Prepare and Show through its state changes.
template <class T>
class IAdUnitProvider : public virtual IAdState {
public:
    // The result of the running or last show.
    virtual std::shared_ptr<T> CurrentResult() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void Prepare(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual bool IsReady() const = 0;
    // What the loaded ad is expected to earn per impression.
    virtual double ExpectedRevenue() const = 0;
};

}  // namespace Lumora::Advertisements
