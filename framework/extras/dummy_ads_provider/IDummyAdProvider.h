/*
 * Adds switches to the ordinary provider interface that decide how simulated prepares and shows
 * turn out.
 */
#pragma once
#include <memory>

#include "framework/modules/advertisements_interface/IAdUnitProvider.h"

namespace Lumora::Advertisements::DummyProvider {

class DummyAdConfiguration;

// The run-time knobs of a simulated provider.
template <class T>
class IDummyAdProvider : public virtual IAdUnitProvider<T> {
public:
    virtual void SetConfiguration(std::shared_ptr<DummyAdConfiguration> config) = 0;
    virtual void SetFailPrepare(bool prepareFail) = 0;
    // This and SetShowWillFail are opposite views of one setting in DummyProviderBase, where the
    // later call wins.
    virtual void SetShowWillSucceed(bool showSuccess) = 0;
    virtual void SetShowWillFail(bool showFailed) = 0;
    virtual void Reset() = 0;
};

}  // namespace Lumora::Advertisements::DummyProvider
