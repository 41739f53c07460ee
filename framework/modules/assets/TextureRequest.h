/*
 * Carries one texture load from its arguments to its result, and turns the raise hooks overridden
 * here into events that hand listeners the request.
 */
#pragma once
#include <memory>

#include "framework/modules/assets/AssetRequest.h"
#include "framework/modules/assets/ITextureRequest.h"
#include "framework/modules/assets/TextureLoadArgs.h"

namespace Lumora::Assets {

class TextureRequest : public AssetRequest, public ITextureRequest {
public:
    TextureRequest() = default;
    explicit TextureRequest(std::shared_ptr<ITextureLoadArgs> args) : args_(std::move(args)) {
        // A null pointer is replaced by default arguments, so readers can use them without a null
        // test. The Assets:: prefix is needed because the method TextureLoadArgs hides the type of
        // the same name inside this class.
        if (!args_) args_ = std::make_shared<Assets::TextureLoadArgs>();
    }

    // Null until SetLoadedTexture has stored a texture.
    const std::shared_ptr<Engine::Texture>& LoadedTexture() const override { return texture_; }
    void SetLoadedTexture(std::shared_ptr<Engine::Texture> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<ITextureLoadArgs>& TextureLoadArgs() const override { return args_; }
    Engine::Event<ITextureRequest&>& ProgressUpdated() override { return progressUpdated_; }
    Engine::Event<ITextureRequest&>& Finished() override { return finished_; }

protected:
    void RaiseProgressUpdated() override { progressUpdated_.Invoke(*this); }
    void RaiseFinished() override { finished_.Invoke(*this); }

private:
    std::shared_ptr<Engine::Texture> texture_;
    std::shared_ptr<ITextureLoadArgs> args_ = std::make_shared<Assets::TextureLoadArgs>();
    Engine::Event<ITextureRequest&> progressUpdated_;
    Engine::Event<ITextureRequest&> finished_;
};

}  // namespace Lumora::Assets
