#pragma once

namespace Engine {
class World;
}

namespace App {

// Once per second: the consent platform's panel is answered with "Accept all".
class ConsentAction {
public:
    static constexpr const char* AcceptId = "ConsentDialog/AcceptAll";

    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
};

}  // namespace App
