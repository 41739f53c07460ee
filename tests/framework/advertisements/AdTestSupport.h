/*
 * Lets ad tests run the real service against providers whose answers they script. A test sets its
 * options, calls the start method with an ads configuration and its own provider types, then
 * reaches the running providers through a controller and reports states on them. Providers record
 * the calls they get, and the log capture holds the messages, so both can be checked afterwards.
 * The framework is shared state outside the fixture, so it has to be taken down between set-ups
 * and before the world it was given goes away.
 */
#pragma once
// Scripted providers and a framework started from a test configuration, for
// the ad layer's tests. Providers answer only as a test scripts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements/AdvertisementsTypes.h"
#include "framework/modules/advertisements/StateEventBase.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/advertisements_interface/IAdUnitProvider.h"
#include "framework/modules/advertisements_interface/IDummyProvider.h"
#include "framework/modules/advertisements_interface/InterstitialAdResult.h"
#include "framework/modules/advertisements_interface/RewardedAdResult.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/EngineConsoleOutput.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ILoggerOutputConfig.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"

namespace AdTests {

namespace Ads = Lumora::Advertisements;
using Ads::AdState;

// A provider of format T whose answers the test scripts; N tells classes apart.
template <class T, class Result, int N>
class ScriptedProvider : public Ads::StateEventBase, public virtual Ads::IAdUnitProvider<T> {
public:
    // Null until the first show; each show then replaces it with a new result for its placement.
    std::shared_ptr<T> CurrentResult() override { return result; }
    void Initialize() override { ++initializeCalls; }
    void Deinitialize() override { ++deinitializeCalls; }
    // Loading, as a provider tells it; the script answers (or not).
    void Prepare(const std::string& placement) override {
        prepareCalls.push_back(placement);
        // Set before the script runs, so a script that reports Ready at once leaves Ready as the
        // last state, not Preparing.
        SetState(AdState::Preparing);
        if (onPrepare) onPrepare(*this);
    }
    void Show(const std::string& placement) override {
        showCalls.push_back(placement);
        result = std::make_shared<Result>(placement);
        // The result already exists here, so the script can fill it in before reporting.
        if (onShow) onShow(*this);
    }
    bool IsReady() const override { return ready; }
    double ExpectedRevenue() const override { return 0.0; }

    // Reports a state as a provider would; Ready makes it ready, a show un-ready.
    void Report(AdState newState) {
        // The flag changes before the state is reported, so a listener that asks whether the ad is
        // ready gets the new answer. States not named here leave the flag alone.
        if (newState == AdState::Ready) ready = true;
        if (newState == AdState::WillShow || newState == AdState::PrepareFailed) ready = false;
        SetState(newState);
    }
    // This and the silent variant below pass a state on by another route and do not touch the
    // ready flag; a test that needs it changed sets it itself.
    void ReportProperty(AdState newState) { SetStateProperty(newState); }
    void ReportSilently(AdState newState) { SetStateWithoutNotify(newState); }

    bool ready = false;
    int initializeCalls = 0;
    int deinitializeCalls = 0;
    std::vector<std::string> prepareCalls;
    std::vector<std::string> showCalls;
    std::shared_ptr<T> result;
    // Either script may stay empty; the call is then recorded but gets no answer.
    std::function<void(ScriptedProvider&)> onPrepare;
    std::function<void(ScriptedProvider&)> onShow;
};

using RewardedA = ScriptedProvider<Ads::IRewardedAdResult, Ads::RewardedAdResult, 0>;
using RewardedB = ScriptedProvider<Ads::IRewardedAdResult, Ads::RewardedAdResult, 1>;
using InterstitialA = ScriptedProvider<Ads::IInterstitialAdResult, Ads::InterstitialAdResult, 0>;

// A simulated provider (carries the marker).
class DummyRewarded : public ScriptedProvider<Ads::IRewardedAdResult, Ads::RewardedAdResult, 9>,
                      public virtual Ads::IDummyProvider {};

constexpr const char* TestModule = "Lumora.AdvertisementsTests";

// P must derive from both the state event base and the unit provider interface for T, since both
// are registered as its bases. The given name gets the Lumora.Tests. prefix, so a configuration
// has to use the full form.
template <class P, class T>
void RegisterProvider(Lumora::Utility::ReflectionUtility& types, const std::string& name) {
    Lumora::Utility::RegisterType<P>(types, "Lumora.Tests." + name, TestModule)
        .template Base<Ads::StateEventBase>()
        .template Base<Ads::IAdUnitProvider<T>>();
}

// The information lines reach the capture too (warnings and errors come through the built-in output).
class EveryAdLine : public Lumora::FilteredLogger::Config::ILoggerOutputConfig {
public:
    const std::vector<Lumora::FilteredLogger::Config::CategoryConfig>* Categories() override { return nullptr; }
    // Lets information messages through, which tests need when they count such lines.
    Lumora::FilteredLogger::Severity TypeFilter() const override { return Lumora::FilteredLogger::Severity::Info; }
    Lumora::FilteredLogger::Config::OutputProvider OutputProviderType() const override {
        return {Lumora::FilteredLogger::Output::EngineConsoleOutput::FullName,
                [] { return std::make_shared<Lumora::FilteredLogger::Output::EngineConsoleOutput>(); }};
    }
    bool DisableBuiltInOutput() const override { return false; }
};

// The framework started in a test world from a configuration whose
// "AdvertisementsConfigNode" the test gives, with the test's own types.
class AdFramework : public ::testing::Test {
protected:
    // Added before any start, so the lines of the set-up itself are captured too.
    void SetUp() override { Lumora::Log::AddConfig(everyLine); }
    void TearDown() override {
        // The framework goes down first, while the world and the folder still exist; the log
        // configuration stays until after that, and the folder is deleted last.
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        Lumora::Log::RemoveConfig(everyLine);
        std::filesystem::remove_all(root);
    }

    void Start(const std::string& adsNode = "{}",
               const std::function<void(Lumora::Utility::ReflectionUtility&)>& registerTypes = {},
               bool startServices = true) {
        Lumora::Host::Application::CacheRuntimeValues(world->paths());
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        // The mediation flag is read here, so a test must set it before starting.
        Lumora::RegisterFrameworkTypes(*types, withMediation);
        if (registerTypes) registerTypes(*types);
        // The node is pasted in as it stands, so it must be valid JSON by itself; the default {}
        // gives an empty ads section.
        const std::string config = R"({"diagnostics":{"throwExceptions":"false"},"servicesFacade":{"initializeCoreAutomatically":)" +
                                   std::string(startServices ? "true" : "false") +
                                   R"(},"AdvertisementsConfigNode":)" + adsNode + "}";
        // The file must be in place before the set-up below, which is given the same folder and
        // the MD5 of exactly this text.
        Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        Core::SetUp({world.get(), types, root, Lumora::Utility::CryptographyUtility::MD5(config)});
    }
    // A table's next row: a new set-up in a new world (what the last one left running goes with it).
    void NextRow() {
        // The set-up was given a plain pointer to the world, so the framework is taken down before
        // that world is replaced.
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        world = std::make_unique<Engine::Testing::TestWorld>();
        // Counts for the next row start from zero. The folder is kept, and the next start writes
        // its configuration over the old one.
        log.Clear();
    }

    std::shared_ptr<Ads::AdvertisementsService> Service() const { return Core::GetService<Ads::AdvertisementsService>(); }
    std::shared_ptr<Ads::IRewardedController> Rewarded() const {
        auto service = Service();
        // Null when the service is not there, so a test can check for that instead of crashing.
        return service ? Ads::AdvertisementsServiceExtensions::GetRewardedController(*service) : nullptr;
    }
    template <class P, class C>
    std::shared_ptr<P> ProviderOf(const std::shared_ptr<C>& controller, std::size_t index = 0) const {
        // A missing controller or an index past the end gives null, and so does the cast below
        // when the provider is of another type.
        if (!controller || index >= controller->Providers().size()) return nullptr;
        return std::dynamic_pointer_cast<P>(controller->Providers()[index]);
    }

    // The messages containing `part`, in order.
    std::vector<std::string> Lines(const std::string& part) const {
        std::vector<std::string> found;
        // A plain, case-sensitive substring search; a message counts once even if the part occurs
        // in it twice.
        for (const auto& m : log.messages())
            if (m.message.find(part) != std::string::npos) found.push_back(m.message);
        return found;
    }
    std::size_t Count(const std::string& part) const { return Lines(part).size(); }

    // The mediation providers join the formats' lists only when a test asks.
    bool withMediation = false;
    std::shared_ptr<EveryAdLine> everyLine = std::make_shared<EveryAdLine>();
    // Declared before the world and so destroyed after it, which keeps the capture alive while the
    // world goes down.
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    std::filesystem::path root = Engine::Testing::MakeTemporaryFolder("ads");
};

}  // namespace AdTests
