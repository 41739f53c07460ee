#pragma once
// Plays a timed sequence of a set duration (the intro): Play, Pause, Stop,
// the current time, and a `stopped` event when it ends or is stopped. Runs on
// scaled time in its Update; at the end it stops and its time returns to 0.
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace Engine {

class TimelinePlayer final : public Component {
public:
    enum class State { Stopped, Playing, Paused };

    TimelinePlayer() = default;
    explicit TimelinePlayer(float duration) : duration_(duration) {}
    TimelinePlayer(const TimelinePlayer& other) = default;

    float duration() const { return duration_; }
    void SetDuration(float value) { duration_ = value; }
    double time() const { return time_; }
    void SetTime(double value) { time_ = value; }
    State state() const { return state_; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    void Play();
    void Pause();
    void Stop();
    int playCount() const { return playCount_; }

    SceneEvent<> stopped;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float duration_ = 0.0f;
    double time_ = 0.0;
    State state_ = State::Stopped;
    bool playOnAwake_ = false;
    int playCount_ = 0;
};

}  // namespace Engine
