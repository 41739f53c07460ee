#pragma once
#include <cstdint>
#include <string>

#include "framework/modules/assets/AssetRequestState.h"

namespace Lumora::Assets {

// What a caller sees of a running or finished asset request.
class IAssetRequest {
public:
    virtual ~IAssetRequest() = default;

    virtual AssetRequestState State() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool IsSuccessful() const = 0;
    virtual const std::string& Error() const = 0;
    virtual void SetError(std::string error) = 0;
    virtual std::int32_t StatusCode() const = 0;
    virtual void SetStatusCode(std::int32_t code) = 0;
    virtual float Progress() const = 0;
    virtual void CancelDownload() = 0;
};

}  // namespace Lumora::Assets
