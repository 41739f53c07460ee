/*
 * Builds a momentary picture of the supply trucks in view: List picks spline followers by name
 * prefix and projected position, Text prints what List returns, and Find searches a list the
 * caller already holds. Nothing is kept between calls, so a Truck describes only the moment List
 * ran, and a pointer from Find is good only while the searched vector lives unchanged.
 */
#include "app/autoplay/SupplyTrucks.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"

namespace App {
namespace {

// A truck standing this close to an end of its road is parked there (a food truck stops just short of its end).
constexpr double ParkedWithin = 0.02;

}  // namespace

std::vector<SupplyTrucks::Truck> SupplyTrucks::List(Engine::World& world) {
    std::vector<Truck> trucks;
    const Engine::Camera* camera = Engine::Camera::main(world);
    if (camera == nullptr) return trucks;
    const auto& screen = world.GetSystem<Engine::CameraSystem>();
    for (const Engine::SplineFollower* follower : world.FindObjectsOfType<Engine::SplineFollower>()) {
        const Engine::GameObject& object = follower->gameObject();
        const std::string_view name = object.name();
        if (!name.starts_with(FoodTruckPrefix) && !name.starts_with(TankerPrefix)) continue;
        const Engine::Vector3 point = camera->WorldToScreenPoint(object.transform().position());
        // A point with negative z lies behind the camera, yet its x and y could still fall inside
        // the screen. The screen's edges count as inside.
        if (point.z < 0.0f || point.x < 0.0f || point.y < 0.0f || point.x > static_cast<float>(screen.screenWidth()) ||
            point.y > static_cast<float>(screen.screenHeight()))
            continue;
        const double along = follower->GetPercent();
        // Both halves matter: a truck queued at 0.5 has speed 0 but is on its way, and so is one
        // still moving at 0.99.
        const bool parked = follower->speed() == 0.0f && (along <= ParkedWithin || along >= 1.0 - ParkedWithin);
        const Engine::Transform* parent = object.transform().parent();
        // The parent's name puts a slash before the truck's, which a search for "/SupplyTruck0"
        // relies on; a truck without a parent gets no slash.
        trucks.push_back({(parent ? parent->gameObject().name() + "/" : std::string()) + object.name(), {point.x, point.y}, parked});
    }
    return trucks;
}

std::string SupplyTrucks::Text(Engine::World& world) {
    std::string text;
    for (const Truck& truck : List(world)) {
        text += "truck " + truck.name + " at " + std::to_string(std::lround(truck.point.x)) + ' ' +
                std::to_string(std::lround(truck.point.y)) + (truck.parked ? " parked\n" : " on its way\n");
    }
    return text;
}

const SupplyTrucks::Truck* SupplyTrucks::Find(const std::vector<Truck>& trucks, std::string_view name) {
    for (const Truck& truck : trucks)
        if (std::string_view(truck.name).ends_with(name)) return &truck;
    return nullptr;
}

}  // namespace App
