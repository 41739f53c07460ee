/*
 * Keeps texture requests in pending_ and settles them from the frame phase, never inside
 * GetTexture. The caller and the queue share one request object, so the caller sees the result on
 * the object it already holds. After completion the queue lets go of its share.
 */
#include "engine/media/TextureRequests.h"

#include <algorithm>
#include <string_view>

#include "engine/core/World.h"
#include "engine/storage/FileUtility.h"

namespace Engine {

std::shared_ptr<TextureRequest> TextureRequests::GetTexture(std::string uri) {
    auto request = std::make_shared<TextureRequest>();
    request->uri_ = std::move(uri);
    request->startFrame_ = world().time().frameCount();
    pending_.push_back(request);
    return request;
}

void TextureRequests::OnFramePhase(FramePhase) {
    const std::int64_t frame = world().time().frameCount();
    std::vector<std::shared_ptr<TextureRequest>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A request made in frame 7 stays queued while the count reads 7 and is taken once it
        // reads 8.
        if ((*it)->startFrame_ < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Loading waits until the scan is over, so PendingCount() no longer counts the requests being
    // completed.
    for (const auto& request : due) Complete(*request);
}

void TextureRequests::Complete(TextureRequest& request) {
    constexpr std::string_view fileScheme = "file://";
    // Set before the outcome is known: each early return below then leaves a finished request with
    // an error and no texture.
    request.done_ = true;
    if (!request.uri_.starts_with(fileScheme)) {
        request.error_ = "Unsupported address: " + request.uri_;
        return;
    }
    const std::filesystem::path path = request.uri_.substr(fileScheme.size());
    auto bytes = FileUtility::ReadBytes(path);
    if (!bytes) {
        request.error_ = "Cannot read " + path.string();
        return;
    }
    auto texture = std::make_shared<Texture>();
    if (!texture->LoadImage(bytes.value)) {
        request.error_ = "Not a PNG or JPEG picture: " + path.string();
        return;
    }
    request.texture_ = std::move(texture);
}

}  // namespace Engine
