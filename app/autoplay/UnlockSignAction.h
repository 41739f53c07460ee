#pragma once

namespace Engine {
class World;
}

namespace App {

// Once a second: a machine's unlock sign that would sell is tapped.
class UnlockSignAction {
public:
    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
};

}  // namespace App
