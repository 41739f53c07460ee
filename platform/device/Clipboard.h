#pragma once
#include <string>

#include "engine/core/WorldSystem.h"

namespace Platform {

// The system clipboard: the last text put on it (`world.GetSystem<Clipboard>()`).
class Clipboard final : public Engine::WorldSystem {
public:
    explicit Clipboard(Engine::World& world) : WorldSystem(world) {}

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

private:
    std::string text_;
};

}  // namespace Platform
