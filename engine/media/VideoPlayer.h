#pragma once
#include "engine/media/Texture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// Stand-in for a video player: it decodes nothing, but keeps the timing of a
// real one. The clip's length and size come from a sidecar
// "<file>.video.json" ({"duration": seconds, "width": w, "height": h}) or,
// without one, from an MP4's movie header, else from DefaultDuration. Playing paints one flat frame per
// 1/FrameRate seconds into the target texture. Events are raised from
// Update, i.e. on the main loop, never from inside the call that caused them.
class VideoPlayer {
public:
    static constexpr double kFrameRate = 30.0;

    void SetUrl(std::filesystem::path file);
    const std::filesystem::path& Url() const { return url_; }
    void SetTargetTexture(std::shared_ptr<Texture> texture) { target_ = std::move(texture); }
    const std::shared_ptr<Texture>& TargetTexture() const { return target_; }
    void SetLooping(bool looping) { looping_ = looping; }
    bool IsLooping() const { return looping_; }
    void SetDefaultDuration(double seconds) { defaultDuration_ = seconds; }

    // Prepare loads the clip's facts; the prepared (or error) event follows on the next Update.
    void Prepare();
    // Plays from the current time, preparing first when needed.
    void Play();
    void Pause() { playing_ = false; }
    void Stop();  // back to the start; stays prepared

    bool IsPrepared() const { return state_ == State::Prepared; }
    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }
    double Length() const { return length_; }
    std::int64_t Frame() const { return frame_; }

    // Advances the clip by a frame's time; raises the events that are due.
    void Update(double deltaSeconds);

    std::function<void(VideoPlayer&)> prepareCompleted;
    std::function<void(VideoPlayer&)> loopPointReached;  // the end of a pass, at most once per Update
    std::function<void(VideoPlayer&, const std::string&)> errorReceived;

private:
    enum class State { Idle, Preparing, Prepared, Failed };
    void FinishPreparing();
    void Paint();

    std::filesystem::path url_;
    std::shared_ptr<Texture> target_;
    bool looping_ = false;
    double defaultDuration_ = 10.0;
    State state_ = State::Idle;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    double time_ = 0;
    double length_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::int64_t frame_ = -1;
};

}  // namespace Engine
