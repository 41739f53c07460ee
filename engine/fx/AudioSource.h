#pragma once
// A sound source: a clip named by its resource id, volume, loop and mute.
// Nothing is heard; what was played is recorded for tests. A source that
// plays on awake starts whenever it is enabled and stops when disabled, so
// for looping music "enabled" means "playing". A clip of known length ends by
// itself unless it loops.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class AudioSource final : public Component {
public:
    struct PlayRecord {
        // Kept in the world's name table: recording a play copies no text.
        std::string_view clip;
        float volume = 1.0f;
        bool oneShot = false;
    };

    AudioSource() = default;
    explicit AudioSource(std::string clip, float clipLength = 0.0f)
        : clip_(std::move(clip)), clipLength_(clipLength) {}
    AudioSource(const AudioSource& other)
        : Component(other), clip_(other.clip_), clipLength_(other.clipLength_), volume_(other.volume_),
          loop_(other.loop_), mute_(other.mute_), playOnAwake_(other.playOnAwake_) {}

    const std::string& clip() const { return clip_; }
    // `length` in seconds; 0 when unknown (then it plays until stopped).
    void SetClip(std::string clip, float length = 0.0f);
    float volume() const { return volume_; }
    void SetVolume(float value);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    void Play();
    void Stop();
    // Plays a clip over whatever plays, at volume x volumeScale.
    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_; }

    // The last MaxKeptPlays plays, oldest first.
    static constexpr std::size_t MaxKeptPlays = 64;
    const std::vector<PlayRecord>& plays() const { return plays_; }
    void ClearRecord() { plays_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Record(const std::string& clip, float volume, bool oneShot);

    std::string clip_;
    float clipLength_ = 0.0f;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    float playedFor_ = 0.0f;
    std::vector<PlayRecord> plays_;
};

}  // namespace Engine
