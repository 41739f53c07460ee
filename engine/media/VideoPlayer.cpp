/*
 * Drives a clip through preparing, playing and ending, with Update as the place where time moves
 * and events are raised. Prepare and Play merely change state; the next Update runs
 * FinishPreparing, which settles length and size or fails. From then on Update advances time_,
 * ends or wraps the pass, and lets Paint fill the target when the frame number changes.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "engine/media/Mp4Header.h"
#include "engine/storage/FileUtility.h"
#include "engine/text/Convert.h"

#include <cmath>

namespace Engine {

void VideoPlayer::SetUrl(std::filesystem::path file) {
    url_ = std::move(file);
    state_ = State::Idle;
    playing_ = false;
    time_ = 0;
    frame_ = -1;
}

void VideoPlayer::Prepare() {
    // A player that is Preparing or Prepared is left as it is, so calling again reloads nothing; a
    // Failed one may try again.
    if (state_ == State::Idle || state_ == State::Failed) state_ = State::Preparing;
}

void VideoPlayer::Play() {
    if (state_ == State::Prepared) {
        playing_ = true;
        return;
    }
    playWhenPrepared_ = true;
    Prepare();
}

void VideoPlayer::Stop() {
    playing_ = false;
    playWhenPrepared_ = false;
    time_ = 0;
    frame_ = -1;
}

void VideoPlayer::FinishPreparing() {
    auto fail = [&](const std::string& message) {
        state_ = State::Failed;
        playWhenPrepared_ = false;
        Log::Error("VideoPlayer: " + message);
        if (errorReceived) errorReceived(*this, message);
    };
    if (!FileUtility::FileExists(url_)) return fail("cannot open " + url_.string());
    // Fallbacks come first: the default duration and the target's present size. A sidecar then
    // overrides them key by key, and the MP4 header is asked for a length when no sidecar can be
    // read.
    length_ = defaultDuration_;
    width_ = target_ ? target_->Width() : 0;
    height_ = target_ ? target_->Height() : 0;
    auto sidecarPath = url_;
    sidecarPath += ".video.json";
    if (auto sidecar = FileUtility::ReadText(sidecarPath)) {
        Json::Tree facts;
        if (auto parsed = Json::Parse(sidecar.value, facts); !parsed || !facts.is_object())
            return fail("broken sidecar " + sidecarPath.string() + ": " + parsed.error);
        auto number = [&](const char* key, double fallback) {
            auto found = facts.find(key);
            return found != facts.end() && found->is_number() ? found->get<double>() : fallback;
        };
        length_ = number("duration", length_);
        // Saturating, so an absurd size in the file fails the range check below.
        width_ = TextFormat::SaturatingToInt32(number("width", width_));
        height_ = TextFormat::SaturatingToInt32(number("height", height_));
    } else if (auto seconds = Mp4Header::ReadDuration(url_)) {
        length_ = *seconds;
    }
    // The negated comparison also refuses NaN, for which length_ > 0 is false; infinity needs the
    // second test.
    if (!(length_ > 0) || !std::isfinite(length_)) return fail("no duration for " + url_.string());
    if (width_ < 0 || height_ < 0 || width_ > Texture::kMaxDimension || height_ > Texture::kMaxDimension)
        return fail("frame size out of range for " + url_.string());
    state_ = State::Prepared;
    if (prepareCompleted) prepareCompleted(*this);
    // Tested after the event because its handler may have called SetUrl, which changes the state,
    // or Stop, which clears the flag.
    if (playWhenPrepared_ && state_ == State::Prepared) {
        playWhenPrepared_ = false;
        playing_ = true;
    }
}

void VideoPlayer::Paint() {
    // At 30 frames a second, 0.05 s gives floor(1.5) = frame 1; at 0.06 s it is still frame 1, so
    // nothing is painted.
    auto frame = static_cast<std::int64_t>(std::floor(time_ * kFrameRate));
    if (frame == frame_) return;
    frame_ = frame;
    if (!target_) return;
    if (target_->Width() != width_ || target_->Height() != height_) target_->Resize(width_, height_);
    // The grey level wraps: frame 255 is white and frame 256 is black again.
    auto shade = static_cast<std::uint8_t>(frame % 256);
    target_->Fill({shade, shade, shade, 255});
}

void VideoPlayer::Update(double deltaSeconds) {
    if (state_ == State::Preparing) {
        FinishPreparing();
        if (playing_) Paint();  // the first frame shows as playback starts
        return;
    }
    if (!playing_ || !(deltaSeconds > 0)) return;
    time_ += deltaSeconds;
    // At most one end per frame: a clip shorter than a frame (or a tiny
    // duration in a sidecar) must not spin here, and subtracting a length
    // far below the clock's precision would never bring the time back.
    if (time_ >= length_) {
        if (looping_) {
            // With a length of 2 s and a time of 5.5 s, 1.5 s remain, and the event below is
            // raised once for the passes skipped.
            time_ = std::fmod(time_, length_);
        } else {
            time_ = length_;
            playing_ = false;
        }
        if (loopPointReached) loopPointReached(*this);
    }
    // Asked again because reaching the end, or the handler just called, may have stopped playback;
    // the last painted frame then stays.
    if (playing_) Paint();
}

}  // namespace Engine
