/*
 * Builds a framework small enough to test the mediation start, with services the test scripts
 * itself. A test calls Start with the services it wants; Start tears the previous framework down,
 * creates a world and SDK, registers types, writes the configuration file and runs the set-up.
 * Afterwards the test raises consent or attribution changes through Consent() and Attribution(),
 * and reads the results from the SDK, the Java call log and the captured log lines. Consent
 * statuses and the late-start flag are static, so they carry over from one Start to the next until
 * TearDown resets them.
 */
#pragma once
// The framework with a scripted mediation SDK and, as a test row asks, a
// scripted consent service and attribution service: only the modules the
// mediation start and its clients need are registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/extras/app_open_ads/AppOpenAdsTypes.h"
#include "framework/garnisher/orvex_selector/OrvexSelectorTypes.h"
#include "framework/modules/advertisements/AdvertisementsTypes.h"
#include "framework/modules/advertisements_interface/AdvertisementsInterfaceTypes.h"
#include "framework/modules/applovin_max_provider/ApplovinMaxProviderTypes.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/engine_host/EngineHostTypes.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/EngineConsoleOutput.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/FoundationTypes.h"
#include "framework/modules/foundation/ILoggerOutputConfig.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"
#include "platform/sdk/MaxSdkSystem.h"
#include "platform/sdk/ScriptedMaxSdk.h"

namespace MaxTests {

namespace Privacy = Lumora::Privacy;

// Consent as a test sets it; changes are raised by the test.
class ScriptedConsentService : public Lumora::CoreService, public virtual Privacy::IConsentService {
public:
    // Static so that a test can fill it without holding the service, whose instance changes with
    // each set-up.
    static inline std::map<std::string, Privacy::ConsentStatus> statuses;

    // Handed out for subscribers but not raised by this class; Change raises the status event
    // instead.
    Engine::Event<Privacy::ConsentType>& ConsentChanged() override { return consentChanged; }
    Engine::Event<Privacy::ConsentType, const std::string&, Privacy::ConsentStatus>& ConsentStatusChanged() override {
        return statusChanged;
    }
    Engine::Event<const std::string&>& AskForConsentFailed() override { return askFailed; }
    std::vector<Privacy::Consent> GetConsents(Privacy::ConsentType) const override { return {}; }
    // An id without an entry reads as Unknown, which a waiting client takes as undecided, not as
    // refused.
    Privacy::ConsentStatus GetConsentStatus(const std::string& serviceId) const override {
        auto it = statuses.find(serviceId);
        return it != statuses.end() ? it->second : Privacy::ConsentStatus::Unknown;
    }
    bool DidAskForConsent(Privacy::ConsentType) const override { return true; }
    // Asking finishes with an empty consent list and changes no status; a test that wants a
    // decision calls Change.
    Engine::Task<Privacy::ConsentViewResult> AskForConsentAsync(Privacy::ConsentType) override { return Answer(); }
    Engine::Task<Privacy::ConsentViewResult> OpenConsentManagementAsync() override { return Answer(); }

    // A change as the consent platform reports it.
    void Change(const std::string& serviceId, Privacy::ConsentStatus status) {
        // Stored before the event is raised, so a handler that calls GetConsentStatus already sees
        // the new value.
        statuses[serviceId] = status;
        // The event carries the type Legal whichever service changed, so handlers have to tell
        // changes apart by the id.
        statusChanged.Invoke(Privacy::ConsentType::Legal, serviceId, status);
    }

private:
    static Engine::Task<Privacy::ConsentViewResult> Answer() { co_return Privacy::ConsentViewResult(std::vector<Privacy::Consent>{}); }

    Engine::Event<Privacy::ConsentType> consentChanged;
    Engine::Event<Privacy::ConsentType, const std::string&, Privacy::ConsentStatus> statusChanged;
    Engine::Event<const std::string&> askFailed;
};

// Attribution that is started at once, or later when the test says so.
class ScriptedAttributionService : public virtual Lumora::Attribution::IAttributionService {
public:
    // Read by Initialize, so it has to be set before the framework initialises the service.
    static inline bool startsLater = false;

    bool IsInitialized() const override { return initialized; }
    // With startsLater set the service comes up but stays uninitialised, and running Initialize
    // again would put it back to that state.
    void Initialize() override { initialized = !startsLater; }
    void Deinitialize() override { initialized = false; }

    Engine::Event<const ConversionMap&>& ConversionDataReceived() override { return conversionReceived; }
    Engine::Event<const std::string&>& ConversionDataFailed() override { return conversionFailed; }
    Engine::Event<>& AttributionProviderStarted() override { return started; }
    Lumora::Attribution::ConversionStatus ConversionDataStatus() const override { return {}; }
    // Initialised and started share one flag here, so a client sees both turn true together.
    bool IsAttributionProviderStarted() const override { return initialized; }
    // Available before the start as well; a client that must wait has to check the state, since
    // the id gives no hint.
    std::string UniqueDeviceId() const override { return "device-42"; }
    std::optional<ConversionMap> ConversionData() const override { return std::nullopt; }
    // Requests to start are ignored, so the gate opens at a moment the test picks, through
    // Start().
    void StartAttributionProvider() override {}
    void SetCustomUserId(std::string_view) override {}
    void SendEvent(std::string_view, const StringMap&) override {}
    void LogAdRevenue(std::string_view, Lumora::Attribution::AdRevenueMediation, double, std::string_view,
                      const StringMap&) override {}
    void SetAdditionalData(const StringMap&) override {}

    // The provider starting late.
    void Start() {
        // The flag goes first, so that a handler of the event finds the service initialised.
        initialized = true;
        started.Invoke();
    }

private:
    bool initialized = false;
    Engine::Event<const ConversionMap&> conversionReceived;
    Engine::Event<const std::string&> conversionFailed;
    Engine::Event<> started;
};

// The information lines reach the capture too.
class EveryMaxLine : public Lumora::FilteredLogger::Config::ILoggerOutputConfig {
public:
    // No category list is supplied, which leaves TypeFilter as the one threshold this
    // configuration states.
    const std::vector<Lumora::FilteredLogger::Config::CategoryConfig>* Categories() override { return nullptr; }
    Lumora::FilteredLogger::Severity TypeFilter() const override { return Lumora::FilteredLogger::Severity::Info; }
    Lumora::FilteredLogger::Config::OutputProvider OutputProviderType() const override {
        // A pair of output name and factory; each call of the factory makes a new console output.
        return {Lumora::FilteredLogger::Output::EngineConsoleOutput::FullName,
                [] { return std::make_shared<Lumora::FilteredLogger::Output::EngineConsoleOutput>(); }};
    }
    bool DisableBuiltInOutput() const override { return false; }
};

// Chooses what Start registers. Tests fill it by position, {true, false} being consent without
// attribution, so reordering the fields would silently change their meaning.
struct Services {
    bool consent = false;
    bool attribution = false;
    bool appOpen = false;
    // The waterfall selector and the desktop SDK instead of the scripted one.
    bool desktopWaterfall = false;
};

// Public throughout: test tables reach it from their rows.
class MaxFramework : public ::testing::Test {
public:
    // The default mediation node. Tests compare against the key and its last four characters, so a
    // change here has to be made there too.
    static constexpr const char* Almax =
        R"({"appLovinId":"secret-sdk-key-7f3a","videoId":"rv-unit","interstitialId":"inter-unit","bannerId":"banner-unit","appOpenAdId":"open-unit"})";
    // No controller prepares by itself: the tests drive the providers.
    static constexpr const char* QuietAds =
        R"({"useDummyProvidersOnDevice":false,"adUnitConfigs":[)"
        R"({"adUnitName":"Banner","adUnitResultType":"IBannerAdResult","selectorType":"Lumora.Advertisements.Selectors.FirstReadySelector`1","autoPrepare":false},)"
        R"({"adUnitName":"Interstitial","adUnitResultType":"IInterstitialAdResult","selectorType":"Lumora.Advertisements.Selectors.FirstReadySelector`1","autoPrepare":false},)"
        R"({"adUnitName":"Rewarded","adUnitResultType":"IRewardedAdResult","selectorType":"Lumora.Advertisements.Selectors.FirstReadySelector`1","autoPrepare":false}]})";

    // Empty because each test calls Start itself with its own services; until then world and sdk
    // are null.
    void SetUp() override {}
    void TearDown() override {
        // The framework goes down before its folder is deleted below.
        Stop();
        // Both statics outlive the fixture object, and without the reset the next test would
        // inherit this one's statuses and late start.
        ScriptedConsentService::statuses.clear();
        ScriptedAttributionService::startsLater = false;
        std::filesystem::remove_all(root);
    }
    // Runs at the head of each Start and again in TearDown, so it is also called when no framework
    // has been set up yet.
    void Stop() {
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
    }

    // A new world, SDK and set-up; `extra` adds nodes to the configuration.
    // The scripted consent keeps what the test stored before.
    void Start(Services with, const std::string& extra = "", const std::string& almax = Almax) {
        // The old framework has to go while its world still exists; the next assignment destroys
        // that world.
        Stop();
        world = std::make_unique<Engine::Testing::TestWorld>();
        // A new SDK begins with an empty call list, so counts cover one set-up. With the desktop
        // waterfall it is still created but not attached.
        sdk = std::make_shared<Platform::ScriptedMaxSdk>();
        if (!with.desktopWaterfall) world->GetSystem<Platform::MaxSdkSystem>().Use(sdk);
        Platform::Android::RegisterStandIns(world->GetSystem<Platform::Java::JavaBridge>());
        if (beforeSetUp) beforeSetUp(*world);
        // Drops what the previous framework logged, its tear-down included; lines from the coming
        // set-up are kept.
        log.Clear();
        Lumora::Host::Application::CacheRuntimeValues(world->paths());
        // A new registry per Start keeps a service registered for one row out of the next.
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFoundationTypes(*types);
        Lumora::RegisterServicesFacadeTypes(*types);
        Lumora::RegisterEngineHostTypes(*types);
        Lumora::RegisterAdvertisementsInterfaceTypes(*types);
        Lumora::RegisterAdvertisementsTypes(*types);
        Lumora::RegisterApplovinMaxProviderTypes(*types);
        constexpr const char* module = "Lumora.MaxTests";
        using Lumora::Utility::RegisterType;
        // Both service interfaces are registered in each set-up, even when no class implementing
        // them follows. The optional registrations further down decide whether a service exists.
        RegisterType<Privacy::IConsentService>(*types, Privacy::IConsentService::TypeName, module)
            .Interface()
            .Base<Lumora::ICoreService>()
            .Attribute(std::string(Lumora::ServiceIdentifyingTypeAttribute::Name));
        RegisterType<Lumora::Attribution::IAttributionService>(*types, Lumora::Attribution::IAttributionService::TypeName,
                                                              module)
            .Interface()
            .Base<Lumora::ICoreService>()
            .Attribute(std::string(Lumora::ServiceIdentifyingTypeAttribute::Name));
        if (with.consent)
            RegisterType<ScriptedConsentService>(*types, "Lumora.MaxTests.ScriptedConsentService", module)
                .Base<Lumora::CoreService>()
                .Base<Privacy::IConsentService>();
        if (with.attribution)
            RegisterType<ScriptedAttributionService>(*types, "Lumora.MaxTests.ScriptedAttributionService", module)
                .Base<Lumora::Attribution::IAttributionService>();
        if (with.appOpen) Lumora::RegisterAppOpenAdsTypes(*types);
        if (with.desktopWaterfall) Lumora::RegisterOrvexSelectorTypes(*types);
        // Assembled as raw text. `almax` has to be a complete JSON object, while `extra` is bare
        // members without outer braces or a leading comma: "x":{} becomes ,"x":{}} at the end.
        const std::string config = std::string(R"({"diagnostics":{"throwExceptions":"false"},)") +
                                   R"("servicesFacade":{"initializeCoreAutomatically":true},)" +
                                   R"("AlmaxConfigNode":)" + almax + R"(,"AdvertisementsConfigNode":)" +
                                   (with.desktopWaterfall ? R"({"useDummyProvidersOnDevice":false})" : QuietAds) +
                                   (extra.empty() ? "" : "," + extra) + "}";
        // Has to be written before Core::SetUp, which receives the same root folder.
        Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        // The digest is taken from the very string that was written; changing the text between the
        // two calls would make them disagree.
        Core::SetUp({world.get(), types, root, Lumora::Utility::CryptographyUtility::MD5(config)});
        // One frame lets work that the set-up left for the next step run before the test goes on.
        world->StepFrame();
    }

    // Looked up anew at each call. After another Start a pointer kept from before belongs to the
    // framework that was torn down.
    std::shared_ptr<ScriptedConsentService> Consent() const { return Core::GetService<ScriptedConsentService>(); }
    std::shared_ptr<ScriptedAttributionService> Attribution() const {
        return Core::GetService<ScriptedAttributionService>();
    }

    // The static Java calls of one method.
    std::size_t JavaCalls(const std::string& method) const {
        // The call log belongs to the current world, so the count begins at zero with each Start.
        // Calls match by method name alone, whichever class they go to.
        std::size_t count = 0;
        for (const auto& call : world->GetSystem<Platform::Java::JavaBridge>().CallLog())
            if (call.kind == "static" && call.method == method) ++count;
        return count;
    }

    // Plain substring search over the messages since the last Start, in the order they were
    // logged.
    std::vector<std::string> Lines(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& m : log.messages())
            if (m.message.find(part) != std::string::npos) found.push_back(m.message);
        return found;
    }
    // Counts messages, not occurrences: a line that holds the text twice counts once.
    std::size_t Count(const std::string& part) const { return Lines(part).size(); }

    // Runs in each new world before the framework's set-up (stored prefs, device facts).
    std::function<void(Engine::Testing::TestWorld&)> beforeSetUp;
    std::shared_ptr<EveryMaxLine> everyLine = std::make_shared<EveryMaxLine>();
    // Declared before the world and so destroyed after it, which keeps the capture alive while the
    // world goes down.
    Engine::Testing::LogCapture log;
    std::unique_ptr<Engine::Testing::TestWorld> world;
    std::shared_ptr<Platform::ScriptedMaxSdk> sdk;
    // Made once per test, not per Start. A second Start overwrites the configuration in the same
    // folder, and other files there stay.
    std::filesystem::path root = Engine::Testing::MakeTemporaryFolder("max");
};

}  // namespace MaxTests
