#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/time/Routine.h"

namespace Engine {
class Texture;
}

namespace Lumora::CrossPromo::InteractiveIconsUI {

// Loads one icon's picture from local storage into a texture, through an
// engine-driven routine of the engine host; the completion is told whether a
// texture came. Dropping the display stops the load.
class IconDisplay {
public:
    using Completion = std::function<void(bool loaded)>;

    IconDisplay(std::string id, std::string assetPath, Completion onLoaded);
    ~IconDisplay();
    IconDisplay(const IconDisplay&) = delete;
    IconDisplay& operator=(const IconDisplay&) = delete;

    const std::string& Id() const { return id_; }
    const std::string& AssetPath() const { return assetPath_; }
    // A texture is loaded.
    bool IsReady() const;
    // The load has ended, with or without a texture.
    bool LoadFinished() const;
    // The loaded texture; before that, the warning "Texture has not been loaded yet." and null.
    std::shared_ptr<Engine::Texture> Tex() const;
    // Lets go of the picture (the icon is unloaded).
    void DestroyTexture();

private:
    struct LoadState;
    static Engine::Routine Load(std::shared_ptr<LoadState> state, std::string uri);

    std::string id_;
    std::string assetPath_;
    std::shared_ptr<LoadState> state_;
    Engine::RoutineHandle routine_;
};

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
