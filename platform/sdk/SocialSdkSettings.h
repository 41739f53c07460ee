#pragma once
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Platform {

// How the simulated social SDK answers logins, graph requests, shares and
// invites: `world.GetSystem<SocialSdkSettings>()`. Success with the fixed
// fields below by default.
class SocialSdkSettings final : public Engine::WorldSystem {
public:
    enum class Answer { Success, Error, Cancelled };

    explicit SocialSdkSettings(Engine::World& world) : WorldSystem(world) {}

    Answer answer = Answer::Success;
    std::string errorText = "Simulated social SDK error";
    std::string userId = "sim_user_0001";
    std::string accessToken = "sim-access-token-0001";
    std::string authenticationToken = "sim-authentication-token-0001";
    std::string postId = "sim_post_0001";
    std::string requestId = "sim_request_0001";
    std::vector<std::string> recipients{"sim_friend_0001"};
};

}  // namespace Platform
