#include "engine/fx/AudioSource.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

void AudioSource::SetClip(std::string clip, float length) {
    clip_ = std::move(clip);
    clipLength_ = std::max(0.0f, length);
}

void AudioSource::SetVolume(float value) { volume_ = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", name());
        return;
    }
    if (clip_.empty()) {
        Log::Warning("Audio source has no clip to play", name());
        return;
    }
    playing_ = true;
    playedFor_ = 0.0f;
    Record(clip_, volume_, false);
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", name());
        return;
    }
    if (clip.empty()) {
        Log::Warning("PlayOneShot was given no clip", name());
        return;
    }
    Record(clip, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), true);
}

void AudioSource::Record(const std::string& clip, float volume, bool oneShot) {
    // A long session plays thousands of sounds: the oldest record makes room.
    const PlayRecord play{world().names().Intern(clip), volume, oneShot};
    if (plays_.size() < MaxKeptPlays) {
        // Room for all at the first play, rather than growing step by step.
        if (plays_.empty()) plays_.reserve(MaxKeptPlays);
        plays_.push_back(play);
        return;
    }
    std::rotate(plays_.begin(), plays_.begin() + 1, plays_.end());
    plays_.back() = play;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() { playing_ = false; }

void AudioSource::Update() {
    if (!playing_ || loop_ || clipLength_ <= 0.0f) return;
    // Sound runs on real time: the game's time scale does not stretch it.
    playedFor_ += world().time().unscaledDeltaTime();
    if (playedFor_ >= clipLength_) playing_ = false;
}

}  // namespace Engine
