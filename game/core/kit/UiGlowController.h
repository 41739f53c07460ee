#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/kit/ImageMaterialCopy.h"

#include <string_view>

namespace Game {

// A pulsing glow on an image (0 to 60 and back every 1.6 s), switched on and
// off by the managers.
class UiGlowController : public Engine::Component {
public:
    static constexpr std::string_view GlowProperty = "_Glow";
    static constexpr float GlowPeak = 60.0f;
    static constexpr float GlowHalfTime = 0.8f;

    Engine::Ref<Engine::Image> image;

    void Awake() override;
    // Restarts the pulse from 0; a second call does not stack a second pulse.
    void StartGlow();
    void StopGlow();
    bool IsGlowing() const;

private:
    Engine::Material* Material();

    ImageMaterialCopy own_;
};

}  // namespace Game
