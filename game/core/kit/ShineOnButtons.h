#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/kit/ImageMaterialCopy.h"

#include <string_view>

namespace Game {

// A shine that sweeps over a button every 2.15 s while it is enabled.
class ShineOnButtons : public Engine::Component {
public:
    static constexpr std::string_view ShineProperty = "_ShineLocation";
    static constexpr float SweepDelay = 1.8f;
    static constexpr float SweepTime = 0.35f;

    Engine::Ref<Engine::Image> image;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Material* ShineMaterial() const;
    void Sweep();

    ImageMaterialCopy own_;
};

}  // namespace Game
