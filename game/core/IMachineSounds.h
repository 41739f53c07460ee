#pragma once

namespace Game {

// The sounds the audio manager silences when the sound setting goes off:
// the machines' (the production registry) and the drones' hover. Found in
// the scene by interface; each is optional.
class IMachineSounds {
public:
    virtual ~IMachineSounds() = default;
    virtual void DisableAllMachinesSounds() = 0;
};

class IDroneHoverSounds {
public:
    virtual ~IDroneHoverSounds() = default;
    virtual void EnableOrDisableDroneHoverSounds(bool enable) = 0;
};

}  // namespace Game
