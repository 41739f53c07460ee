/*
 * Advances a playback clock each update and stops it at the duration; disabling goes through the
 * same Stop.
 */
#include "engine/fx/TimelinePlayer.h"

#include "engine/core/World.h"

namespace Engine {

void TimelinePlayer::Play() {
    ++playCount_;
    state_ = State::Playing;
}

void TimelinePlayer::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void TimelinePlayer::Stop() {
    if (state_ == State::Stopped) return;
    // State and time are reset before the event, so a handler that calls Play keeps it playing.
    state_ = State::Stopped;
    time_ = 0.0;
    stopped.Invoke();
}

void TimelinePlayer::OnEnable() {
    if (playOnAwake_) Play();
}

void TimelinePlayer::OnDisable() { Stop(); }

void TimelinePlayer::Update() {
    if (state_ != State::Playing) return;
    time_ += world().time().deltaTime();
    if (time_ >= duration_) Stop();
}

}  // namespace Engine
