#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Game {

// One picture slot of the reel display.
class Slot : public Engine::Component {
public:
    Engine::Ref<Engine::Image> foodImage;
    Engine::Ref<Engine::RectTransform> rectTransform;

    void SetFoodImage(const std::string& sprite) {
        if (foodImage) foodImage->SetSprite(sprite);
    }
};

}  // namespace Game
