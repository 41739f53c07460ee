/*
 * Runs the consent service inside a booted framework and checks how it picks views, shows them in
 * turn, merges and stores their answers and reports failures. Each test writes a configuration
 * through Boot, scripts the view classes through static state and then asks through the service
 * interface. Views that answer at once let an ask finish within the call; held views are completed
 * by the test, which then steps a frame so that the waiting service code can go on. Shown views,
 * failure events and log lines are the evidence the tests compare.
 */
#include "framework/modules/consent/ConsentService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/TaskCompletionSource.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/consent/ConsentTypes.h"
#include "framework/modules/consent/IConsentView.h"
#include "framework/modules/engine_host/EngineHostTypes.h"
#include "framework/modules/foundation/FoundationTypes.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorTypes.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"

namespace {

namespace fs = std::filesystem;
using Lumora::Privacy::Consent;
using Lumora::Privacy::ConsentService;
using Lumora::Privacy::ConsentStatus;
using Lumora::Privacy::ConsentType;
using Lumora::Privacy::ConsentViewResult;
using Lumora::Privacy::IConsentService;
using Lumora::Privacy::IConsentView;

// What a scripted view does; one script per view class, since the service
// creates the views itself.
struct ConsentViewScript {
    // Answer and Fail both complete the task at once, and Fail does so with a result that carries
    // an error text. A task that ends in an exception is a different case: tests get it by holding
    // the view with WhenReleased and calling SetException on its entry in open.
    enum class Mode { Answer, WhenReleased, Fail };
    Mode mode = Mode::Answer;
    std::optional<ConsentType> reports;  // other supported types than configured
    std::vector<Consent> consents;
    // Counts constructions, so a test can tell a view that was never built from one that was built
    // but not shown.
    int created = 0;
    // One entry for each Show in WhenReleased mode, in call order. Completed entries stay in the
    // list, so index 1 remains the second showing after the first has ended.
    std::vector<Engine::TaskCompletionSource<ConsentViewResult>> open;
};

// One list for all view classes, so the order between different views can be compared. Being
// static it outlives a test, and the fixture clears it.
std::vector<std::string>& ShownViews() {
    static std::vector<std::string> shown;
    return shown;
}

// Each set of types makes a separate class with its own static script and name, so the legal view
// can fail or wait while the other one answers.
template <ConsentType Types>
class ScriptedConsentView final : public IConsentView {
public:
    static inline ConsentViewScript script;
    static inline const char* name = "";

    ScriptedConsentView() { ++script.created; }
    ConsentType SupportedConsentTypes() const override { return script.reports.value_or(Types); }
    Engine::Task<ConsentViewResult> Show() override {
        ShownViews().push_back(name);
        switch (script.mode) {
            case ConsentViewScript::Mode::Answer: return Engine::FromResult(ConsentViewResult(script.consents));
            case ConsentViewScript::Mode::Fail: return Engine::FromResult(ConsentViewResult(std::string(name) + " failed"));
            case ConsentViewScript::Mode::WhenReleased: break;
        }
        // Nothing completes this task until the test does so, which lets a test look at the
        // service while a view is still open.
        script.open.emplace_back();
        return script.open.back().Task();
    }
    // Ignores the scripted mode and answers at once. The suffix in the recorded name tells this
    // screen apart from a normal Show.
    Engine::Task<ConsentViewResult> ShowLegalConsentManagement() override {
        ShownViews().push_back(std::string(name) + " management");
        return Engine::FromResult(ConsentViewResult(script.consents));
    }
    // The consents are read here and not when the view was shown, so a test may still change them
    // while the view is open. An index that was never shown makes at() throw instead of touching a
    // missing element.
    static void Release(std::size_t index = 0) { script.open.at(index).SetResult(ConsentViewResult(script.consents)); }
};

using LegalView = ScriptedConsentView<ConsentType::Legal>;
using AdIdView = ScriptedConsentView<ConsentType::AdvertisingIdentifier>;
using BothView = ScriptedConsentView<ConsentType::All>;

class ConsentServiceTest : public ::testing::Test {
protected:
    ConsentServiceTest() {
        Lumora::Utility::ThreadUtility::Reset();
        Lumora::Utility::ThreadUtility::SetMainThreadId();
        Lumora::Host::Application::CacheRuntimeValues(world.paths());
        // The scripts are static and would carry consents, counters and open tasks from one test
        // into the next. The names must be set before Boot, which registers the classes under
        // them.
        LegalView::script = {};
        AdIdView::script = {};
        BothView::script = {};
        LegalView::name = "Tests.LegalView";
        AdIdView::name = "Tests.AdIdView";
        BothView::name = "Tests.BothView";
        ShownViews().clear();
    }
    ~ConsentServiceTest() override {
        // The framework stops before its folder is deleted. The fixture's own service pointer is
        // released later still, with the members, so a test that needs the service gone has to
        // reset that pointer itself.
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        Lumora::Utility::ThreadUtility::Reset();
        fs::remove_all(root);
    }

    // Starts the framework with this "consent" node (none when empty).
    void Boot(const std::string& consentNode, bool withAdvertisingId = true) {
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        if (withAdvertisingId) {
            Lumora::RegisterFrameworkTypes(*types);
        } else {
            // Registers a chosen set of modules instead of the whole framework; with this set the
            // consent service finds no advertising identifier service.
            Lumora::RegisterFoundationTypes(*types);
            Lumora::RegisterServicesFacadeTypes(*types);
            Lumora::RegisterLoggerConfiguratorTypes(*types);
            Lumora::RegisterEngineHostTypes(*types);
            Lumora::RegisterConsentTypes(*types);
        }
        // The name given here is what a configuration entry uses to select the view, and the base
        // marks the class as a consent view. A registered type without that base is reported as
        // not found, just like an unknown name.
        Lumora::Utility::RegisterType<LegalView>(*types, LegalView::name, "Tests").Base<IConsentView>();
        Lumora::Utility::RegisterType<AdIdView>(*types, AdIdView::name, "Tests").Base<IConsentView>();
        // The former name lets an entry that says Tests.OldBothView resolve to this same class.
        Lumora::Utility::RegisterType<BothView>(*types, BothView::name, "Tests").Base<IConsentView>().FormerlyKnownAs("Tests.OldBothView");
        std::string config = R"({"diagnostics":{"throwExceptions":"false"},)"
                             R"("Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, Lumora.LoggerConfigurator":)"
                             R"({"releaseBuildFilterSettings":{"typeFilter":7}})";
        // An empty argument leaves the whole node out instead of writing an empty list, which is
        // how a test gets the case of a node that is not set up.
        if (!consentNode.empty()) config += R"(,"consent":{"consentTypeViewConfigurations":[)" + consentNode + "]}";
        config += "}";
        // The file has to be in place before SetUp runs, and the digest handed to SetUp is
        // computed from the same string that is written here.
        Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        Core::SetUp({&world, types, root, Lumora::Utility::CryptographyUtility::MD5(config)});
        // A failed ASSERT in a helper ends the helper alone; the test that called Boot carries on
        // after it.
        ASSERT_TRUE(Core::IsInitialized());
        service = Core::GetService<IConsentService>();
        ASSERT_NE(service, nullptr);
        // Subscribed after SetUp, so a failure raised during start-up would not reach this list.
        // The test of the automatic ask therefore holds its view open until Boot has returned.
        // Boot does not clear the list, so a second Boot in a test adds to it.
        service->AskForConsentFailed().Add([this](const std::string& error) { failures.push_back(error); });
    }
    // Builds one JSON object of the view list; callers join several with a comma. The texts are
    // inserted without escaping, so they must not contain quotes or backslashes.
    static std::string Entry(const char* type, const char* view, bool automatic = false) {
        return std::string(R"({"consentType":")") + type + R"(","consentViewTypeName":")" + view +
               R"(","askForConsentAutomatically":)" + (automatic ? "true" : "false") + "}";
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    fs::path root = Engine::Testing::MakeTemporaryFolder("consent");
    std::shared_ptr<IConsentService> service;
    std::vector<std::string> failures;
};

// An ask is all or nothing at the start: one type without a view refuses the whole ask, and the
// legal view is not even built although it is configured. The result has no errors by type, since
// no view ran, and the log names just the missing type.
TEST_F(ConsentServiceTest, AsksThatNoViewCanMeetFailAtOnceAndShowNothing) {
    Boot(Entry("Legal", "Tests.LegalView"));
    auto all = service->AskForConsentAsync(ConsentType::All);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result().Error(), "Unable to ask for consent. Unsupported consent type.");
    EXPECT_FALSE(all.Result().ConsentErrors().has_value());
    EXPECT_EQ(LegalView::script.created, 0);
    EXPECT_EQ(failures, (std::vector<std::string>{"Unable to ask for consent. Unsupported consent type."}));
    EXPECT_TRUE(log.Contains(
        "ConsentService AskForConsentAsync unable to ask for consent of type 'AdvertisingIdentifier'. Supported consent "
        "types are 'Legal'. Configure consent views for missing types in 'ConsentConfigNode'."));

    // Asking for nothing is a success with no consents. It raises no failure event, so the count
    // stays at the one from the ask above.
    auto none = service->AskForConsentAsync(ConsentType::None);
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_EQ(none.Result().Error(), "");
    EXPECT_TRUE(none.Result().Consents().empty());
    EXPECT_EQ(LegalView::script.created, 0);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(ConsentServiceTest, TheLegalViewShowsFirstAndTheOtherAfterItCompletes) {
    // Listed after the advertising-identifier view: priority, not the list, decides.
    Boot(Entry("AdvertisingIdentifier", "Tests.AdIdView") + "," + Entry("Legal", "Tests.LegalView"));
    LegalView::script.mode = AdIdView::script.mode = ConsentViewScript::Mode::WhenReleased;
    LegalView::script.consents = {Consent(ConsentType::Legal, "crash", ConsentStatus::Granted)};
    AdIdView::script.consents = {Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied)};
    auto ask = service->AskForConsentAsync(ConsentType::All);
    // The first view opens within the call itself, before any frame is stepped.
    EXPECT_EQ(ShownViews(), (std::vector<std::string>{"Tests.LegalView"}));
    EXPECT_TRUE(service->DidAskForConsent(ConsentType::Legal)) << "marked before the answer";
    // A combined type counts as asked when each of its parts was asked; here the legal part alone
    // is marked.
    EXPECT_FALSE(service->DidAskForConsent(ConsentType::All));
    EXPECT_TRUE(log.Contains("ConsentService AskForConsentAsync for type Legal using view Tests.LegalView."));

    LegalView::Release();
    // Releasing completes the view's task; the frame step then gives the service its turn to open
    // the next view.
    world.StepFrame();
    EXPECT_EQ(ShownViews(), (std::vector<std::string>{"Tests.LegalView", "Tests.AdIdView"}));
    EXPECT_TRUE(service->DidAskForConsent(ConsentType::All));
    // The legal answer is already in, yet the store does not show it. Answers are collected while
    // views remain and applied together at the end, so a reader never sees half of a running ask.
    EXPECT_EQ(service->GetConsentStatus("crash"), ConsentStatus::Unknown) << "applied after the last view";
    AdIdView::Release();
    world.StepFrame();
    ASSERT_TRUE(ask.IsCompletedSuccessfully());
    EXPECT_EQ(ask.Result().Error(), "");
    EXPECT_EQ(ask.Result().Consents().size(), 2u);
    EXPECT_EQ(service->GetConsentStatus("crash"), ConsentStatus::Granted);
    EXPECT_TRUE(log.Contains(
        "ConsentService AskForConsentAsync for type Legal using view Tests.LegalView. Result is \nLegal : crash : Granted"));
    EXPECT_TRUE(failures.empty());
}

// A view that returns an error does not stop the ask. The result then carries a general error, a
// map from type to the view's own text, and the consents of the views that did answer. The failure
// event passes on the view's text, not the general one.
TEST_F(ConsentServiceTest, AFailingViewStillLetsTheNextOneShow) {
    Boot(Entry("Legal", "Tests.LegalView") + "," + Entry("AdvertisingIdentifier", "Tests.AdIdView"));
    LegalView::script.mode = ConsentViewScript::Mode::Fail;
    AdIdView::script.consents = {Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted)};
    auto ask = service->AskForConsentAsync(ConsentType::All);
    ASSERT_TRUE(ask.IsCompletedSuccessfully());
    const ConsentViewResult& result = ask.Result();
    EXPECT_EQ(ShownViews(), (std::vector<std::string>{"Tests.LegalView", "Tests.AdIdView"}));
    EXPECT_EQ(result.Error(), "Error while showing consents in at least one consent view.");
    ASSERT_TRUE(result.ConsentErrors().has_value());
    EXPECT_EQ(*result.ConsentErrors(), (ConsentViewResult::ErrorMap{{ConsentType::Legal, "Tests.LegalView failed"}}));
    EXPECT_EQ(result.Consents(), AdIdView::script.consents);
    EXPECT_EQ(failures, (std::vector<std::string>{"Tests.LegalView failed"}));
    EXPECT_TRUE(log.Contains("Result is an error: 'Tests.LegalView failed'."));
}

// The legal view answers first, then the second view turns out to support other types than its
// entry says, and the ask ends there. The returned result holds no consents, but the legal answer
// has been applied, so it can be read from the service alone.
TEST_F(ConsentServiceTest, AnInstanceOfOtherTypesIsAConfigurationErrorThatKeepsEarlierAnswers) {
    Boot(Entry("Legal", "Tests.LegalView") + "," + Entry("AdvertisingIdentifier", "Tests.AdIdView"));
    LegalView::script.consents = {Consent(ConsentType::Legal, "analytics", ConsentStatus::Granted)};
    // Set after Boot, so start-up passes and the mismatch comes to light during the ask.
    AdIdView::script.reports = ConsentType::Legal;
    auto ask = service->AskForConsentAsync(ConsentType::All);
    ASSERT_TRUE(ask.IsCompletedSuccessfully());
    EXPECT_EQ(ask.Result().Error(), "Configuration error. Invalid consent type for view.");
    EXPECT_TRUE(ask.Result().Consents().empty());
    EXPECT_EQ(service->GetConsentStatus("analytics"), ConsentStatus::Granted);
    EXPECT_EQ(ShownViews(), (std::vector<std::string>{"Tests.LegalView"}));
    // The mark is set when a view is shown, and this one was refused before that.
    EXPECT_FALSE(service->DidAskForConsent(ConsentType::AdvertisingIdentifier));
    EXPECT_EQ(failures, (std::vector<std::string>{"Configuration error. Invalid consent type for view."}));
    EXPECT_TRUE(log.Contains(
        "ConsentService AskForConsentAsync 'Tests.AdIdView' does not support consent types 'AdvertisingIdentifier'. "
        "Asking for consent type 'All' failed. Fix configuration in 'ConsentConfigNode'."));
}

TEST_F(ConsentServiceTest, QueriesAnswerFromTheStoreAndTheConfiguration) {
    Boot(Entry("Legal", "Tests.LegalView") + "," + Entry("AdvertisingIdentifier", ""));
    // Answered without any ask, and as a single entry with status Unavailable instead of an empty
    // list.
    EXPECT_EQ(service->GetConsents(ConsentType::AdvertisingIdentifier),
              (std::vector<Consent>{Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Unavailable)}));
    auto ask = service->AskForConsentAsync(ConsentType::AdvertisingIdentifier);
    EXPECT_EQ(ask.Result().Error(), "Unable to ask for consent. Unsupported consent type.");
    // The query takes exactly one type: All combines several and None names none, so both give an
    // empty list and a log line. The log is cleared on each pass so that the first message cannot
    // satisfy the second check.
    for (ConsentType bitmask : {ConsentType::All, ConsentType::None}) {
        log.Clear();
        EXPECT_TRUE(service->GetConsents(bitmask).empty());
        EXPECT_TRUE(log.Contains("ConsentService GetConsents invalid 'consentType'. GetConsents method does not support "
                                 "'consentType' parameter in form of bitmask."));
    }
    EXPECT_EQ(service->GetConsentStatus("never-returned"), ConsentStatus::Unknown);
    EXPECT_FALSE(service->DidAskForConsent(ConsentType::None));

    LegalView::script.consents = {Consent(ConsentType::Legal, "a", ConsentStatus::Granted),
                                  Consent(ConsentType::Legal, "b", ConsentStatus::Denied)};
    // The returned task can be dropped because the view answers at once, so the consents are
    // stored before the next line runs.
    service->AskForConsentAsync(ConsentType::Legal);
    EXPECT_EQ(service->GetConsents(ConsentType::Legal), LegalView::script.consents);
    // Looking the service up by its class or by its interface must give the same object; otherwise
    // the two would hold different stores.
    EXPECT_EQ(Core::GetService<ConsentService>(), std::dynamic_pointer_cast<ConsentService>(service));
}

TEST_F(ConsentServiceTest, WithoutAnAdvertisingIdentifierServiceThatConsentIsUnavailable) {
    Boot(Entry("Legal", "Tests.LegalView"), false);
    EXPECT_EQ(service->GetConsents(ConsentType::AdvertisingIdentifier),
              (std::vector<Consent>{Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Unavailable)}));
    // Start-up and the query together leave one warning, not one for each lookup.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "found no advertising identifier service"), 1u);
}

// First comes one status event for each consent in the order of the answer, then one event for
// each type in order of first appearance. The two legal consents thus share a single changed
// event. A view configured for the legal type may also return a consent of another type, and it is
// announced too.
TEST_F(ConsentServiceTest, AppliedConsentsAnnounceEachStatusThenEachTypeOnce) {
    Boot(Entry("Legal", "Tests.LegalView"));
    LegalView::script.consents = {Consent(ConsentType::Legal, "a", ConsentStatus::Granted),
                                  Consent(ConsentType::Legal, "b", ConsentStatus::Denied),
                                  Consent(ConsentType::AdvertisingIdentifier, "", ConsentStatus::Granted)};
    std::vector<std::string> events;
    service->ConsentStatusChanged().Add([&](ConsentType type, const std::string& id, ConsentStatus status) {
        events.push_back("status " + ToString(type) + " " + id + " " + ToString(status));
    });
    service->ConsentChanged().Add([&](ConsentType type) { events.push_back("changed " + ToString(type)); });
    service->AskForConsentAsync(ConsentType::Legal);
    EXPECT_EQ(events, (std::vector<std::string>{"status Legal a Granted", "status Legal b Denied",
                                                "status AdvertisingIdentifier  Granted", "changed Legal",
                                                "changed AdvertisingIdentifier"}));
    EXPECT_EQ(service->GetConsentStatus(""), ConsentStatus::Unknown) << "no identifier, nothing stored";

    // The last applied consent of an identifier wins.
    LegalView::script.consents = {Consent(ConsentType::Legal, "a", ConsentStatus::Denied)};
    service->AskForConsentAsync(ConsentType::Legal);
    EXPECT_EQ(service->GetConsentStatus("a"), ConsentStatus::Denied);
    // The second answer held a alone. It replaced the stored a and left b from the first answer in
    // place, so two remain: applying merges and does not start afresh.
    EXPECT_EQ(service->GetConsents(ConsentType::Legal).size(), 2u);
}

// Both entries lead to the one class that supports all types. Although it covers the legal type,
// it is not accepted as the management screen, and no view opens.
TEST_F(ConsentServiceTest, ConsentManagementUsesOnlyAViewForLegalAlone) {
    Boot(Entry("Legal", "Tests.OldBothView") + "," + Entry("AdvertisingIdentifier", "Tests.BothView"));
    auto none = service->OpenConsentManagementAsync();
    EXPECT_EQ(none.Result().Error(), "Unable to open consent management: legal consent view is not configured.");
    EXPECT_TRUE(ShownViews().empty());
    // Boot sets the framework up again below, so the first run has to end here.
    Core::TearDown();

    Boot(Entry("Legal", "Tests.LegalView"));
    LegalView::script.consents = {Consent(ConsentType::Legal, "ads", ConsentStatus::Denied)};
    auto managed = service->OpenConsentManagementAsync();
    ASSERT_TRUE(managed.IsCompletedSuccessfully());
    EXPECT_EQ(managed.Result().Consents(), LegalView::script.consents);
    EXPECT_EQ(ShownViews(), (std::vector<std::string>{"Tests.LegalView management"}));
    // The answer of the management screen goes into the store like that of an ask, but opening it
    // does not mark the type as asked.
    EXPECT_EQ(service->GetConsentStatus("ads"), ConsentStatus::Denied);
    EXPECT_FALSE(service->DidAskForConsent(ConsentType::Legal));
    EXPECT_TRUE(failures.empty());
}

TEST_F(ConsentServiceTest, SetUpErrorsLeaveTheirTypesUnsupported) {
    Boot("");
    EXPECT_TRUE(log.Contains("'ConsentConfigNode' is not set up. This is required for ConsentService to work."));
    // With no configuration the service still starts and can be asked; it answers with an error
    // result instead of failing the task.
    EXPECT_EQ(service->AskForConsentAsync(ConsentType::Legal).Result().Error(),
              "Unable to ask for consent. Unsupported consent type.");
    Core::TearDown();

    // Messages of the first start must not satisfy the checks of the second.
    log.Clear();
    Boot(Entry("Legal", "Tests.NoSuchView") + "," + Entry("AdvertisingIdentifier", "Lumora.Privacy.ConsentService"));
    EXPECT_TRUE(log.Contains("ConsentService consent view type 'Tests.NoSuchView' not found. Check 'ConsentConfigNode'."));
    EXPECT_TRUE(log.Contains("ConsentService consent view type 'Lumora.Privacy.ConsentService' not found."))
        << "a type that is no consent view is not one";
    EXPECT_EQ(service->AskForConsentAsync(ConsentType::AdvertisingIdentifier).Result().Error(),
              "Unable to ask for consent. Unsupported consent type.");
}

TEST_F(ConsentServiceTest, TheAutomaticAskReportsItsFailure) {
    // The automatic ask starts while Boot is running, so the mode must be set before it.
    LegalView::script.mode = ConsentViewScript::Mode::WhenReleased;
    Boot(Entry("Legal", "Tests.LegalView", true) + "," + Entry("AdvertisingIdentifier", "Tests.AdIdView"));
    EXPECT_TRUE(log.Contains("ConsentService AskForConsentAutomatically"));
    EXPECT_EQ(ShownViews(), (std::vector<std::string>{"Tests.LegalView"})) << "only the automatic entries";
    // No caller holds the task of the automatic ask, so an exception from its view ends in the
    // failure event and the log.
    LegalView::script.open.at(0).SetException(std::make_exception_ptr(std::runtime_error("the dialog crashed")));
    world.StepFrame();
    EXPECT_EQ(failures, (std::vector<std::string>{"the dialog crashed"}));
    EXPECT_TRUE(log.Contains("ConsentService AskForConsentAutomatically failed: the dialog crashed"));

    // An asked-for view that fails fails the returned task.
    auto ask = service->AskForConsentAsync(ConsentType::Legal);
    // Index 1, because the automatic ask opened the first entry and this ask the second. Here a
    // caller does hold the task, so the exception reaches it as a fault.
    LegalView::script.open.at(1).SetException(std::make_exception_ptr(std::runtime_error("again")));
    world.StepFrame();
    EXPECT_TRUE(ask.IsFaulted());
}

TEST_F(ConsentServiceTest, StoppingDropsTheViewsAndAskedMarksButKeepsTheConsents) {
    Boot(Entry("Legal", "Tests.LegalView"));
    LegalView::script.consents = {Consent(ConsentType::Legal, "kept", ConsentStatus::Granted)};
    service->AskForConsentAsync(ConsentType::Legal);
    ASSERT_TRUE(service->DidAskForConsent(ConsentType::Legal));
    service->Deinitialize();
    EXPECT_FALSE(service->DidAskForConsent(ConsentType::Legal));
    EXPECT_EQ(service->GetConsentStatus("kept"), ConsentStatus::Granted);
    // The views are gone after the stop, so an ask is refused like one for a type that was never
    // configured.
    EXPECT_EQ(service->AskForConsentAsync(ConsentType::Legal).Result().Error(),
              "Unable to ask for consent. Unsupported consent type.");
}

// Two asks are open at once: index 0 belongs to the automatic one started by Boot, index 1 to the
// one made here. Both views are completed after the framework has gone. The held task still ends,
// as a normal result with an error text and not as a fault, and no failure event is raised.
TEST_F(ConsentServiceTest, AnAskOutlivingTheServiceEndsWithoutTouchingIt) {
    LegalView::script.mode = ConsentViewScript::Mode::WhenReleased;
    Boot(Entry("Legal", "Tests.LegalView", true));
    auto ask = service->AskForConsentAsync(ConsentType::Legal);
    // Drops the test's own reference; otherwise it would keep the service object alive past the
    // tear-down.
    service.reset();
    Core::TearDown();
    ASSERT_EQ(LegalView::script.open.size(), 2u);
    LegalView::Release(0);
    LegalView::Release(1);
    world.StepFrame();
    ASSERT_TRUE(ask.IsCompletedSuccessfully());
    EXPECT_EQ(ask.Result().Error(), "The consent service stopped while a consent view was open.");
    EXPECT_TRUE(failures.empty());
}

}  // namespace
