#pragma once
// A test world with the framework set up (engine host and logger, every
// severity admitted) for cross-promotion tests. Its clock holds still while a
// request is on the wire, so what a test measures is simulated time alone.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"

namespace Tests {

class CrossPromoWorld {
public:
    using NetworkHandler = Lumora::CrossPromo::WaterfallSource::NetworkHandler;

    // `extraNodes`: configuration members added to the world's own; `crossPromoMembers`: to node "CrossPromo".
    explicit CrossPromoWorld(const std::string& extraNodes = {}, const std::string& crossPromoMembers = {}) {
        Lumora::Utility::ThreadUtility::Reset();
        Lumora::Utility::ThreadUtility::SetMainThreadId();
        Lumora::Host::Application::CacheRuntimeValues(world.paths());
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFrameworkTypes(*types);
        const std::string config =
            R"({"diagnostics":{"throwExceptions":"false"},)"
            // The set-up's own service asks for no queue: the tests count every request.
            R"("CrossPromo":{"prepareQueuesOnInit":false)" +
            (crossPromoMembers.empty() ? std::string() : "," + crossPromoMembers) + "}," +
            // Nor do the ad layer's controllers (their cross-promotion providers would ask for the
            // queues); a show tries the cross-promotion provider first.
            R"("AdvertisementsConfigNode":{"adUnitConfigs":[)" + AdUnitEntry("IBannerAdResult") + "," +
            AdUnitEntry("IInterstitialAdResult") + "," + AdUnitEntry("IRewardedAdResult") + "," +
            AdUnitEntry("IMoreGamesAdResult") + "]}," +
            R"("Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, Lumora.LoggerConfigurator":)"
            R"({"releaseBuildFilterSettings":{"typeFilter":7}})" +
            (extraNodes.empty() ? std::string() : "," + extraNodes) + "}";
        Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        Core::SetUp({&world, types, root, Lumora::Utility::CryptographyUtility::MD5(config)});
    }
    ~CrossPromoWorld() {
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        Lumora::Utility::ThreadUtility::Reset();
        std::filesystem::remove_all(root);
    }
    CrossPromoWorld(const CrossPromoWorld&) = delete;
    CrossPromoWorld& operator=(const CrossPromoWorld&) = delete;

    double Now() const { return world.time().realtimeSinceStartup(); }
    static std::string AdUnitEntry(const std::string& resultType) {
        return R"({"adUnitResultType":")" + resultType +
               R"(","selectorType":"Lumora.Advertisements.Selectors.CrossPromoFirstSelector`1","autoPrepare":false})";
    }

    // One frame of 1/60 s; first the answers of requests on the wire are
    // awaited with the clock standing (frames of no time).
    void StepFrame() {
        AwaitAnswers();
        world.StepFrame();
        Lumora::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        NoteSends();
        AwaitAnswers();
    }
    // Frames until `done` holds or `seconds` of simulated time have passed; false when it never held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double limit = Now() + seconds;
        while (!done()) {
            if (Now() >= limit) return false;
            StepFrame();
        }
        return true;
    }
    void Advance(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // The simulated times at which requests were sent (one entry per request).
    const std::vector<double>& SendTimes() const { return sendTimes_; }

    Engine::Testing::TestWorld world;

private:
    void AwaitAnswers() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (NetworkHandler::RequestsInFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            world.Step(0.0f);
            NoteSends();
        }
    }
    void NoteSends() {
        for (int sent = NetworkHandler::RequestsSent(); seen_ < sent; ++seen_) sendTimes_.push_back(Now());
    }

    std::filesystem::path root = Engine::Testing::MakeTemporaryFolder("cross-promo");
    std::vector<double> sendTimes_;
    int seen_ = 0;
};

}  // namespace Tests
