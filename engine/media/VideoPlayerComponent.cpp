/*
 * Ties a VideoPlayer to a scene component: its callbacks become component events, and the world's
 * frame time drives it.
 */
#include "engine/media/VideoPlayerComponent.h"

#include "engine/core/World.h"

namespace Engine {

VideoPlayerComponent::VideoPlayerComponent() {
    player_.loopPointReached = [this](VideoPlayer&) { loopPointReached_.Invoke(*this); };
    player_.errorReceived = [this](VideoPlayer&, const std::string& message) { errorReceived_.Invoke(*this, message); };
}

void VideoPlayerComponent::SetUrl(std::string value) {
    url_ = std::move(value);
    constexpr std::string_view fileScheme = "file://";
    std::string path = url_.starts_with(fileScheme) ? url_.substr(fileScheme.size()) : url_;
    player_.SetUrl(path);
    // An address set under another source is stored but not started.
    if (source_ == VideoSource::Url && !url_.empty()) player_.Play();
}

void VideoPlayerComponent::OnDisable() {
    // Read before Pause, which clears the flag that OnEnable needs for resuming.
    resumeOnEnable_ = player_.IsPlaying();
    player_.Pause();
}

void VideoPlayerComponent::OnEnable() {
    if (resumeOnEnable_) player_.Play();
    resumeOnEnable_ = false;
}

void VideoPlayerComponent::Update() { player_.Update(world().time().deltaTime()); }

}  // namespace Engine
