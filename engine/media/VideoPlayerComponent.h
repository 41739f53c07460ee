#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/media/Texture.h"
#include "engine/media/VideoPlayer.h"

namespace Engine {

enum class VideoSource : std::uint8_t { VideoClip, Url };
enum class VideoAudioOutputMode : std::uint8_t { None, AudioSource, Direct };

// The video player as a scene component: advanced by every frame's scaled
// time. With an address source, setting the address starts playing it (the
// player plays on its own, as on awake); the end of each pass is raised once.
class VideoPlayerComponent final : public Component {
public:
    VideoPlayerComponent();
    // The player's callbacks point at this component: a copy would call into the original.
    VideoPlayerComponent(const VideoPlayerComponent&) = delete;

    VideoSource source() const { return source_; }
    void SetSource(VideoSource value) { source_ = value; }
    const std::string& url() const { return url_; }
    // Plays the file at once when the source is an address; "file://" addresses are read as local paths.
    void SetUrl(std::string value);
    const std::shared_ptr<Texture>& targetTexture() const { return player_.TargetTexture(); }
    void SetTargetTexture(std::shared_ptr<Texture> texture) { player_.SetTargetTexture(std::move(texture)); }
    VideoAudioOutputMode audioOutputMode() const { return audioOutputMode_; }
    void SetAudioOutputMode(VideoAudioOutputMode value) { audioOutputMode_ = value; }
    bool isLooping() const { return player_.IsLooping(); }
    void SetLooping(bool value) { player_.SetLooping(value); }

    void Play() { player_.Play(); }
    void Pause() { player_.Pause(); }
    void Stop() { player_.Stop(); }
    bool isPlaying() const { return player_.IsPlaying(); }
    double time() const { return player_.Time(); }
    double length() const { return player_.Length(); }
    // The stand-in under the component (for its default duration and frame count).
    VideoPlayer& player() { return player_; }

    // The end of a pass; with looping once per pass.
    Event<VideoPlayerComponent&>& loopPointReached() { return loopPointReached_; }
    Event<VideoPlayerComponent&, const std::string&>& errorReceived() { return errorReceived_; }

    void Update() override;
    // A disabled player holds its frame; enabled again it goes on where it was.
    void OnDisable() override;
    void OnEnable() override;

private:
    VideoPlayer player_;
    VideoSource source_ = VideoSource::VideoClip;
    VideoAudioOutputMode audioOutputMode_ = VideoAudioOutputMode::Direct;
    std::string url_;
    bool resumeOnEnable_ = false;
    Event<VideoPlayerComponent&> loopPointReached_;
    Event<VideoPlayerComponent&, const std::string&> errorReceived_;
};

}  // namespace Engine
