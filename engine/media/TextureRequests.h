#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/media/Texture.h"

namespace Engine {

// One texture asked for by address; read once it is done.
class TextureRequest {
public:
    const std::string& uri() const { return uri_; }
    bool isDone() const { return done_; }
    // The decoded picture; null while running and when loading failed.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Empty on success.
    const std::string& error() const { return error_; }

private:
    friend class TextureRequests;
    std::string uri_;
    std::int64_t startFrame_ = 0;
    bool done_ = false;
    std::shared_ptr<Texture> texture_;
    std::string error_;
};

// Texture downloads of a world. Local "file://" addresses only: the file is
// read and decoded (PNG or JPEG) in a later frame than the request's, never
// inside the call, as a network request would be.
class TextureRequests : public WorldSystem {
public:
    explicit TextureRequests(World& world) : WorldSystem(world) {}

    std::shared_ptr<TextureRequest> GetTexture(std::string uri);
    std::size_t PendingCount() const { return pending_.size(); }

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::AfterTime); }
    void OnFramePhase(FramePhase phase) override;

private:
    static void Complete(TextureRequest& request);

    std::vector<std::shared_ptr<TextureRequest>> pending_;
};

}  // namespace Engine
