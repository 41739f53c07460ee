#pragma once
// The framework's simulated ads started in a restaurant a test has launched,
// for the offers' videos; stopped again before the world goes.
#include "app/SimulatedAdModes.h"
#include "engine/testing/TestWorld.h"
#include "framework/garnisher/orvex_facade/Orvex.h"
#include "framework/modules/advertisements_interface/IRewardedController.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "tests/support/SimulatedAdsRestaurant.h"

namespace Game::Testing {

class RvAds {
public:
    using Mode = App::SimulatedAdModes::Mode;
    // Long enough for a shown video to close by itself and answer.
    static constexpr float AnswerSeconds = 9.0f;

    explicit RvAds(Engine::Testing::TestWorld& world, Mode mode = Mode::None) : world_(world) {
        TestSupport::StartFrameworkWithAds(world, mode);
    }
    ~RvAds() {
        if (::Core::World() == &world_) Lumora::FrameworkBoot::Quit(world_);
    }
    RvAds(const RvAds&) = delete;
    RvAds& operator=(const RvAds&) = delete;

    // Switches and, for a mode with ads, plays on until a video is ready.
    void SetMode(Mode mode) {
        TestSupport::SimulatedAds(world_).SetMode(mode);
        world_.StepFrames(3);
        for (int i = 0; mode != Mode::None && i < 100 && !Lumora::Orvex::RewardedController()->IsReady(); ++i)
            world_.Advance(0.1f);
    }
    // Ends the video on screen (manual mode) with or without its reward; false when none shows.
    bool Watch() { return TestSupport::SimulatedAds(world_).Finish(App::SimulatedAdModes::Outcome::Reward); }
    bool Cancel() { return TestSupport::SimulatedAds(world_).Finish(App::SimulatedAdModes::Outcome::Cancel); }
    // The bridge answering a watched video once more.
    static void AnswerAgain() { Lumora::Orvex::VideoSuccessEvent.Invoke(); }

private:
    Engine::Testing::TestWorld& world_;
};

}  // namespace Game::Testing
