#pragma once

namespace Lumora::Config {

// Objects that accept in-place updates when the configuration is patched.
class IExternalUpdateController {
public:
    virtual ~IExternalUpdateController() = default;
    virtual bool WantsExternalUpdates() const = 0;
};

}  // namespace Lumora::Config
