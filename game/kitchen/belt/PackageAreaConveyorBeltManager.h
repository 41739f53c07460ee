#pragma once
#include "engine/core/Component.h"

namespace Game {

// Marks the packing area's conveyor; one per scene, the first registered wins.
class PackageAreaConveyorBeltManager : public Engine::Component {
public:
    static inline PackageAreaConveyorBeltManager* packageAreaConveyorBeltManager = nullptr;

    void Awake() override {
        if (packageAreaConveyorBeltManager == nullptr) packageAreaConveyorBeltManager = this;
    }
    void OnDestroy() override {
        if (packageAreaConveyorBeltManager == this) packageAreaConveyorBeltManager = nullptr;
    }
};

}  // namespace Game
