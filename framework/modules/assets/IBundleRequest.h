/*
 * Extends the general asset request with the loaded bundle and two events that pass the request
 * itself to their listeners.
 */
#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/media/AssetBundle.h"
#include "framework/modules/assets/IAssetRequest.h"

namespace Lumora::Assets {

class IBundleRequest : public virtual IAssetRequest {
public:
    virtual const std::shared_ptr<Engine::AssetBundle>& Bundle() const = 0;
    virtual Engine::Event<IBundleRequest&>& ProgressUpdated() = 0;
    virtual Engine::Event<IBundleRequest&>& Finished() = 0;
};

}  // namespace Lumora::Assets
