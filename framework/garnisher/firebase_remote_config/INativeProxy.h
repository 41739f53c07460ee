#pragma once
#include <memory>

#include "framework/garnisher/firebase_remote_config/IFirebaseFetchCallbacksHandler.h"

namespace Lumora::Firebase {

// A platform listener, bound to the object that receives its callbacks. It
// holds that object weakly: a late answer to a gone object is dropped.
template <class T>
class INativeProxy {
public:
    virtual ~INativeProxy() = default;
    virtual void Build(std::weak_ptr<IFirebaseFetchCallbacksHandler<T>> handler) = 0;
};

}  // namespace Lumora::Firebase
