/*
 * Extends the general asset request with the loaded texture, its load arguments and two events.
 */
#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/media/Texture.h"
#include "framework/modules/assets/IAssetRequest.h"
#include "framework/modules/assets/ITextureLoadArgs.h"

namespace Lumora::Assets {

// The virtual base lets a class inherit IAssetRequest along several paths and still hold one copy.
class ITextureRequest : public virtual IAssetRequest {
public:
    virtual const std::shared_ptr<Engine::Texture>& LoadedTexture() const = 0;
    virtual const std::shared_ptr<ITextureLoadArgs>& TextureLoadArgs() const = 0;
    virtual Engine::Event<ITextureRequest&>& ProgressUpdated() = 0;
    virtual Engine::Event<ITextureRequest&>& Finished() = 0;
};

}  // namespace Lumora::Assets
