/*
 * Tests the advertising-identifier service over a simulated Java library, together with the
 * consent view and the packaged start that use it. A request starts a fetch on the Java side, the
 * answer arrives on the Java thread, and a later frame hands it to the waiting callers on the main
 * thread and announces a changed consent status. Tests therefore wait for the Java thread first
 * and step a frame second. The framework, its exceptions and ThreadUtility hold global state, so
 * each set-up has to be torn down in full.
 */
#include "framework/extras/advertising_id/AndroidAdvertisingIdService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/extras/advertising_id/AdvertisingIdentifierConsentView.h"
#include "framework/modules/consent/ConsentService.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"
#include "platform/android/AdvertisingIdSettings.h"
#include "platform/android/ConsentPlatformSettings.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"
#include "tests/support/FrameworkStart.h"

namespace {

namespace fs = std::filesystem;
using Lumora::AdvertisingId::AdvertisingIdInfo;
using Lumora::AdvertisingId::IAdvertisingIdService;
using Lumora::Privacy::Consent;
using Lumora::Privacy::ConsentStatus;
using Lumora::Privacy::ConsentType;
using Lumora::Utility::ThreadUtility;
using Platform::Android::AdvertisingIdAnswer;
using Platform::Android::AdvertisingIdSettings;
using Platform::Java::JavaBridge;

std::size_t FetchCalls(const JavaBridge& bridge) {
    std::size_t calls = 0;
    // The bridge's log holds the calls to every Java class, so the method name picks out the
    // fetches among those of the other services.
    for (const auto& call : bridge.CallLog())
        if (call.method == "fetchAdvertisingIdInfo") ++calls;
    return calls;
}

// The framework started with the advertising-identifier service, over the
// simulated Java library (no consent node: nothing is asked by itself).
class AdvertisingIdServiceTest : public ::testing::Test {
protected:
    AdvertisingIdServiceTest() {
        ThreadUtility::Reset();
        ThreadUtility::SetMainThreadId();
        // The paths are cached before Boot starts the framework, since its services may ask for
        // them from any thread.
        Lumora::Host::Application::CacheRuntimeValues(world.paths());
    }
    // The services are taken down first, while the main-thread mark and the data folder they may
    // use are still there. The folder is removed last, when nothing should write to it any more.
    ~AdvertisingIdServiceTest() override {
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        ThreadUtility::Reset();
        fs::remove_all(root);
    }
    // Starts the framework and fills the service member, so it has to come first in each test of
    // this fixture. The configuration does not throw exceptions, and it has no consent node that
    // could cause a fetch before the test asks for one.
    void Boot(bool withStandIns = true) {
        // The analytics services need their classes to start; the test takes
        // the advertising-identifier class away itself.
        Platform::Android::RegisterStandIns(bridge);
        if (!withStandIns) bridge.RegisterClass("com.lumora.gaid.GoogleAdvertisingId", std::make_shared<Platform::Java::JavaClassStandIn>());
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFrameworkTypes(*types);
        const std::string config =
            R"({"diagnostics":{"throwExceptions":"false"},)"
            R"("Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, Lumora.LoggerConfigurator":)"
            R"({"releaseBuildFilterSettings":{"typeFilter":7}}})";
        // The file must be in place before SetUp, which gets the same root folder. The digest
        // passed there is made from the same string, so a changed configuration changes both
        // together.
        Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        Core::SetUp({&world, types, root, Lumora::Utility::CryptographyUtility::MD5(config)});
        service = Core::GetService<IAdvertisingIdService>();
        ASSERT_NE(service, nullptr);
        // Handles held before the call under test (none by the running services).
        servicesHandles = bridge.LiveHandles();
        service->ConsentStatusChanged().Add([this](ConsentStatus status) {
            changes.push_back(status);
            // Once a handler has run off the main thread the flag stays false, so a single check
            // at the end of a test covers every announcement.
            handlersOnMainThread = handlersOnMainThread && ThreadUtility::IsMainThread();
        });
    }
    // The Java thread answers, then a frame hands the answer over.
    void Answer() {
        // The held answer is released first, so that there is something to wait for. The frame
        // comes last because the callers are completed on the main thread, not on the Java thread.
        settings.ReleaseHeldAnswers();
        bridge.WaitUntilIdle();
        world.StepFrame();
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    fs::path root = Engine::Testing::MakeTemporaryFolder("advertising-id");
    JavaBridge& bridge = world.GetSystem<JavaBridge>();
    AdvertisingIdSettings& settings = world.GetSystem<AdvertisingIdSettings>();
    // Declared after the world, so this share of the service is given up before the world and its
    // Java bridge are destroyed. It also keeps the service alive past Core's teardown unless a
    // test resets it.
    std::shared_ptr<IAdvertisingIdService> service;
    std::vector<ConsentStatus> changes;
    bool handlersOnMainThread = true;
    int servicesHandles = 0;
};

TEST_F(AdvertisingIdServiceTest, CallersWhileAFetchIsPendingShareItAndLaterCallersFetchAgain) {
    Boot();
    // Holding the answers keeps the first fetch pending for as long as the test needs, so the
    // second caller is certain to meet it and the result does not depend on thread timing.
    settings.SetMode(AdvertisingIdSettings::Mode::HoldUntilReleased);
    EXPECT_EQ(service->GetCachedConsentStatus(), ConsentStatus::Unknown);
    EXPECT_EQ(FetchCalls(bridge), 0u) << "nothing is fetched by itself";
    auto first = service->GetAdvertisingIdInfoAsync();
    auto second = service->GetAdvertisingIdInfoAsync();
    // Two callers but one call on the Java side: the second one joined the pending fetch. The
    // single answer then completes both and is announced once.
    EXPECT_EQ(FetchCalls(bridge), 1u);
    Answer();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    const std::string id = settings.DefaultAnswer().id;
    EXPECT_EQ(first.Result().Id(), id);
    EXPECT_EQ(second.Result().Id(), id);
    EXPECT_TRUE(first.Result().IsSupported());
    EXPECT_EQ(first.Result().ConsentStatus(), ConsentStatus::Granted);
    EXPECT_EQ(changes, (std::vector<ConsentStatus>{ConsentStatus::Granted}));

    // A continuation that asks again starts a new fetch: the pending mark is gone.
    bool askedAgain = false;
    auto third = service->GetAdvertisingIdInfoAsync();
    // The continuation asks again while the third answer is being handed out. If the pending mark
    // were cleared only after the callers were completed, it would join the finished fetch and the
    // count would stay at 2 instead of reaching 3.
    third.ContinueWith([&](const auto&) {
        service->GetAdvertisingIdInfoAsync();
        askedAgain = true;
    });
    EXPECT_EQ(FetchCalls(bridge), 2u);
    Answer();
    world.StepFrame();
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(FetchCalls(bridge), 3u);
    EXPECT_EQ(changes.size(), 1u) << "the same status again announces nothing";
    EXPECT_TRUE(third.IsCompletedSuccessfully()) << "but the answer completes";
    // This settles the fetch started by the continuation. While it was pending it could still hold
    // Java handles, and the comparison of live handles below would not be a fair one.
    Answer();

    EXPECT_TRUE(handlersOnMainThread);
    EXPECT_EQ(bridge.LiveHandles(), servicesHandles);
    // The full identifier must not appear in any log line. The service's own message shows its
    // first 8 characters followed by dots, which the next check expects.
    for (const auto& line : log.messages()) EXPECT_EQ(line.message.find(id), std::string::npos) << line.message;
    EXPECT_TRUE(log.Contains("AndroidAdvertisingIdService::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: "
                             "Granted AdvertisingIdInfo.Id: " + id.substr(0, 8) + "..."));
}

TEST_F(AdvertisingIdServiceTest, TheAnswerDecidesTheStatus) {
    Boot();
    struct Case {
        AdvertisingIdAnswer answer;
        ConsentStatus status;
        bool supported;
        bool announced;
    };
    // The rows depend on their order, because one service keeps its cached status through all of
    // them. It goes from Unknown to Denied, stays Denied, which announces nothing, then turns to
    // Granted and to Unavailable.
    const Case cases[] = {
        {{true, "id-1", ""}, ConsentStatus::Denied, true, true},                  // limit-ad-tracking on
        {{true, "id-2", "ignored"}, ConsentStatus::Denied, true, false},          // unchanged: cache kept
        {{false, "id-3", "some warning"}, ConsentStatus::Granted, true, true},    // the flag decides over the error
        {{false, "", "fetch failed"}, ConsentStatus::Unavailable, false, true},   // a failed fetch is no consent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.id + "/" + c.answer.error);
        // One answer is queued for each request, so a row cannot use up the answer of another. The
        // count taken before the request makes the announcement check independent of earlier rows.
        settings.QueueAnswers({c.answer});
        const std::size_t before = changes.size();
        auto info = service->GetAdvertisingIdInfoAsync();
        bridge.WaitUntilIdle();
        world.StepFrame();
        ASSERT_TRUE(info.IsCompletedSuccessfully());
        EXPECT_EQ(info.Result().ConsentStatus(), c.status);
        EXPECT_EQ(info.Result().IsSupported(), c.supported);
        // The error text is passed on as it came, even in the rows where the flag decides the
        // status. Only the row that also lacks an identifier ends as unsupported.
        EXPECT_EQ(info.Result().ErrorMessage(), c.answer.error);
        EXPECT_EQ(service->GetCachedConsentStatus(), c.status);
        EXPECT_EQ(changes.size(), before + (c.announced ? 1 : 0));
    }
}

TEST_F(AdvertisingIdServiceTest, TheConsentViewGivesOneAdvertisingIdentifierConsent) {
    Boot();
    // The flag is true, which means that ad tracking is limited, so the view has to report Denied.
    // That is a completed answer with an empty error, not a failure.
    settings.QueueAnswers({{true, "abcdefgh-1234", ""}});
    Lumora::Privacy::AdvertisingIdentifierConsentView view;
    EXPECT_EQ(view.SupportedConsentTypes(), ConsentType::AdvertisingIdentifier);
    EXPECT_FALSE(view.SupportsConsentManagement());
    auto shown = view.Show();
    bridge.WaitUntilIdle();
    world.StepFrame();
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(shown.Result().Error(), "");
    EXPECT_EQ(shown.Result().Consents(),
              (std::vector<Consent>{Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied)}));
    // The view says above that it does not support consent management, so calling it all the same
    // is a programming error and throws.
    EXPECT_THROW(view.ShowLegalConsentManagement(), std::logic_error);
}

// A fetch that cannot even start must fail its caller at once and leave nothing behind: no class
// handle, and no pending mark that later callers would wait on forever.
TEST_F(AdvertisingIdServiceTest, AFetchTheJavaSideRefusesFailsItsCallersAndReleasesTheClass) {
    Boot(false);
    // The class is there but has no such method: the call fails after the class handle was taken.
    bridge.RegisterClass("com.lumora.gaid.GoogleAdvertisingId", std::make_shared<Platform::Java::JavaClassStandIn>());
    auto failed = service->GetAdvertisingIdInfoAsync();
    // No frame is stepped before this check, because the Java exception comes back within the call
    // itself. It reaches the caller through the task and is not thrown from the request.
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(failed.Exception()), Platform::Java::JavaException);
    EXPECT_EQ(bridge.LiveHandles(), servicesHandles);
    // The refused call is in the bridge's log too, so it counts as one fetch and there was no
    // silent second try.
    EXPECT_EQ(FetchCalls(bridge), 1u);
    Platform::Android::RegisterStandIns(bridge);
    auto next = service->GetAdvertisingIdInfoAsync();
    bridge.WaitUntilIdle();
    world.StepFrame();
    EXPECT_TRUE(next.IsCompletedSuccessfully()) << "the failed fetch left nothing pending";
}

TEST_F(AdvertisingIdServiceTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
    Boot();
    settings.SetMode(AdvertisingIdSettings::Mode::HoldUntilReleased);
    auto pending = service->GetAdvertisingIdInfoAsync();
    // The test's own share has to go before the teardown, as it would otherwise keep the service
    // alive and the answer would still find it. The pending task is then never completed, not even
    // with an error.
    service.reset();
    Core::TearDown();
    Answer();
    EXPECT_FALSE(pending.IsCompleted());
}

// A platform that answers inside the fetch, on the main thread.
class ImmediateAdvertisingIdService final : public Lumora::AdvertisingId::AdvertisingIdService {
public:
    int fetches = 0;

protected:
    void FetchAdvertisingIdInfo() override {
        // Counted before the answer is given, because the answer completes the waiting caller
        // inside this very call.
        ++fetches;
        OnAdvertisingIdInfoReceived(AdvertisingIdInfo(true, "same-thread", ConsentStatus::Granted, ""));
    }
    const char* ServiceClassName() const override { return "ImmediateAdvertisingIdService"; }
};

TEST(AdvertisingIdServiceBaseTest, AnAnswerInsideTheFetchCompletesThatFetch) {
    Engine::Testing::LogCapture quiet;
    ImmediateAdvertisingIdService service;
    // The second call must start a fetch of its own. If the pending mark were set only after the
    // fetch returned, it would outlast the answer, the second caller would wait on it and the
    // fetch count would stay at 1.
    for (int call = 1; call <= 2; ++call) {
        auto info = service.GetAdvertisingIdInfoAsync();
        ASSERT_TRUE(info.IsCompletedSuccessfully());
        EXPECT_EQ(info.Result().Id(), "same-thread");
        EXPECT_EQ(service.fetches, call);
    }
}

TEST(AdvertisingIdSettingsTest, TheIdentifierIsMadeOncePerDataFolder) {
    Engine::Testing::TestWorld world;
    const std::string id = world.GetSystem<AdvertisingIdSettings>().DefaultAnswer().id;
    // An identifier in the usual UUID text form has 36 characters, hyphens included. It is stored
    // in the preferences under the key, so that a later start can find it again.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(world.prefs().GetString(AdvertisingIdSettings::PrefsKey), id);
    Engine::Testing::TestWorld other;
    // The stored value is set before this world's settings are first asked for, so they must take
    // it over and not make a new identifier. It is used as it stands, whatever its length.
    other.prefs().SetString(AdvertisingIdSettings::PrefsKey, "kept-id");
    EXPECT_EQ(other.GetSystem<AdvertisingIdSettings>().DefaultAnswer().id, "kept-id");
}

// As the runner starts: the packaged configuration asks for the
// advertising-identifier consent, which the Java thread answers.
TEST(ConsentPackagedTest, TheRealStartAsksForTheAdvertisingIdentifierConsent) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    // The legal consent is asked first: the player accepts at once.
    world.GetSystem<Platform::Android::ConsentPlatformSettings>().SetMode(Platform::Android::ConsentPlatformSettings::Mode::Accept);
    TestSupport::StartPackagedFramework(world);
    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_TRUE(log.Contains("ConsentService AskForConsentAutomatically"));
    auto consent = Core::GetService<Lumora::Privacy::IConsentService>();
    ASSERT_NE(consent, nullptr);
    // The service can be asked for by its interface and by its class, and both have to lead to the
    // same object. Two instances would each keep their own consents.
    EXPECT_EQ(Core::GetService<Lumora::Privacy::ConsentService>().get(),
              dynamic_cast<Lumora::Privacy::ConsentService*>(consent.get()));
    // An answer crosses from the Java thread in one frame and may set off the next step of the
    // consent flow. Several rounds let these follow-ups finish.
    for (int round = 0; round < 3; ++round) {
        world.GetSystem<JavaBridge>().WaitUntilIdle();
        world.StepFrame();
    }
    EXPECT_EQ(consent->GetConsents(ConsentType::AdvertisingIdentifier),
              (std::vector<Consent>{Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted)}));
    EXPECT_TRUE(consent->DidAskForConsent(ConsentType::AdvertisingIdentifier));
    EXPECT_TRUE(consent->DidAskForConsent(ConsentType::All)) << "the legal consent was asked first";
    EXPECT_FALSE(log.Contains(world.GetSystem<AdvertisingIdSettings>().DefaultAnswer().id));
    // No fixture cleans up here, so the test has to do it itself: the framework quits while its
    // world still exists, and after that the global exception and thread state is cleared for the
    // tests that follow.
    Lumora::FrameworkBoot::Quit(world);
    Lumora::Exceptions::Deinitialize();
    ThreadUtility::Reset();
}

}  // namespace
