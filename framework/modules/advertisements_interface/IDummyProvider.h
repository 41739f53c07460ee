#pragma once

namespace Lumora::Advertisements {

// Marks simulated providers: created only when the configuration asks for them.
class IDummyProvider {
public:
    virtual ~IDummyProvider() = default;
};

}  // namespace Lumora::Advertisements
