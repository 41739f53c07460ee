#pragma once
#include <memory>
#include <string>

#include "framework/garnisher/firebase_remote_config/INativeProxy.h"

namespace Lumora::Firebase {

// A listener for platforms without one: binds nothing.
class DummyProxy final : public INativeProxy<std::string> {
public:
    void Build(std::weak_ptr<IFirebaseFetchCallbacksHandler<std::string>>) override {}
};

}  // namespace Lumora::Firebase
