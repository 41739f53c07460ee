/*
 * Holds the switch and the texts that AttributionSdk reads when its answer falls due, so a change
 * made before that frame still takes effect.
 */
#pragma once
#include <string>

#include "engine/core/WorldSystem.h"

namespace Platform {

// How the simulated attribution SDK answers its start:
// `world.GetSystem<AttributionSdkSettings>()`. Organic by default.
class AttributionSdkSettings final : public Engine::WorldSystem {
public:
    // Organic, NonOrganic and Malformed reach the success callback, Failure the failure callback,
    // and Silent neither.
    enum class Answer { Organic, NonOrganic, Failure, Malformed, Silent };

    explicit AttributionSdkSettings(Engine::World& world) : WorldSystem(world) {}

    Answer answer = Answer::Organic;
    std::string organicData = R"({"af_status":"Organic"})";
    std::string nonOrganicData = R"({"af_status":"Non-organic","media_source":"sim_network","campaign":"sim_campaign"})";
    std::string failureMessage = "Simulated conversion data failure";
    std::string malformedData = R"({"af_status":)";
};

}  // namespace Platform
