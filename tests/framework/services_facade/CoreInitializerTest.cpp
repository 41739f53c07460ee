/*
 * Exercises how CoreInitializer picks, orders, starts and stops registered services. The fake
 * services write to a shared journal, "+name" when a start is attempted and "-name" when a service
 * stops, so order and outcome can be read from one list. A test first fills a fresh type registry,
 * then calls Start with a JSON configuration, and afterwards checks the callback result, the
 * journal and the captured log. Scheduled actions are only recorded, which lets a test fire a
 * time-out by hand instead of waiting for it.
 */
#include "framework/modules/services_facade/CoreInitializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FoundationTypes.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"
#include "tests/framework/services_facade/ServiceFakes.h"

namespace {

using namespace ServiceFakes;
using Lumora::CoreInitializer;
using Lumora::InitializeAfterServicesAttribute;
using Lumora::RequiredModulesAttribute;
using Lumora::RequiredServicesAttribute;
using Lumora::ServiceAttributes;
using Lumora::ServiceIdentifyingTypeAttribute;
using Lumora::ServiceInitializationConfigurationAttribute;
using Lumora::ServiceTypeKeyAttribute;
using Lumora::Utility::RegisterType;

// The virtual bases give a class that implements several of these interfaces one shared
// ICoreService, so converting it to that base stays unambiguous.
class IKeyedA : public virtual Lumora::ICoreService {};
class IKeyedB : public virtual Lumora::ICoreService {};
class IOldKeyedA : public virtual IKeyedA {};      // an obsolete older name
class ICurrentKeyedA : public virtual IKeyedA {};  // related the same way, but current
class IShared : public virtual Lumora::ICoreService {};
class IUnmarked : public virtual Lumora::ICoreService {};
class IMarked : public virtual Lumora::ICoreService {};

// N keeps the fakes apart as types, and with them the static name that Service sets. Two fakes in
// one test need different numbers, or the later registration would rename the earlier one.
template <int N, class... I>
class SyncImpl : public Sync<N>, public I... {};

// The construction is spelled out because a string_view does not convert to std::string
// implicitly.
std::string Attr(std::string_view name) { return std::string(name); }

class CoreInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal lives outside the fixture, so entries of the previous test would show up in
        // Started() if it were not emptied here.
        journal() = {};
        ResetRegistry();
    }
    // gtest calls this before it destroys the fixture, so the initializer and the registry still
    // exist at this point.
    void TearDown() override { Lumora::Exceptions::Deinitialize(); }

    // Records only the framework base class. The registry learns of the fake's own interfaces
    // through the Base calls a test chains onto the returned builder, so SyncImpl<5, IKeyedA>
    // still needs .Base<IKeyedA>().
    template <class T>
    Lumora::Utility::TypeBuilder<T> Service(const std::string& name) {
        // Journal entries carry this name. Making it equal to the registered name lets a test
        // compare the two directly.
        T::name = name;
        auto builder = RegisterType<T>(R(), name, "Tests");
        // With if constexpr only the branch that fits T is instantiated, so a synchronous fake
        // never has to compile as an AsyncCoreService.
        if constexpr (std::is_base_of_v<Lumora::AsyncCoreService, T>) builder.template Base<Lumora::AsyncCoreService>();
        else builder.template Base<Lumora::CoreService>();
        return builder;
    }
    // Registers an interface whose implementation the configuration chooses under
    // servicesFacade/servicesConfig/ plus key, with defaultType as the fallback. An empty
    // defaultType leaves the choice to the configuration alone. The fails flag states whether a
    // failing implementation fails the whole start.
    template <class T>
    void Keyed(const std::string& name, const std::string& key, const std::string& defaultType, bool fails = true) {
        RegisterType<T>(R(), name, "Tests")
            .Interface()
            .template Base<Lumora::ICoreService>()
            .Attribute(Attr(ServiceTypeKeyAttribute::Name),
                       Lumora::ServiceTypeKeyAttribute{"servicesFacade/servicesConfig/" + key, defaultType}.Value())
            .Attribute(Attr(ServiceInitializationConfigurationAttribute::Name), fails ? "true" : "false");
    }
    // An interface two services implement; dependencies name it, so it carries the identifying mark.
    void MarkedShared() {
        RegisterType<IShared>(R(), "Tests.IShared", "Tests")
            .Interface()
            .Base<Lumora::ICoreService>()
            .Attribute(Attr(ServiceIdentifyingTypeAttribute::Name));
    }
    // Packs several type names into the one string an attribute value holds. A single name needs
    // no packing and is passed as it stands.
    static std::string Names(std::initializer_list<const char*> names) {
        std::vector<std::string> list(names.begin(), names.end());
        return ServiceAttributes::List(list);
    }

    // Runs one start from the given text. With services that answer at once, result is already set
    // when this returns; with one that holds its answer, result is still empty.
    void Start(const std::string& configText = "{}") {
        // The tree is dereferenced without a check, so configText has to be valid JSON.
        auto tree = Lumora::Serialization::Json::Json::GetPropertyTreeFromJson(configText);
        config = std::make_shared<Lumora::Config::Config>(std::move(*tree), R());
        CoreInitializer::Host host;
        host.loadConfig = [this] { return config; };
        // Keeps the delay and the action for the test to inspect and call. The function handed
        // back does nothing, so an entry stays in the list and can still be fired after the
        // initializer has lost interest in it.
        host.schedule = [this](float seconds, std::function<void()> fn) {
            scheduled.push_back({seconds, std::move(fn)});
            return std::function<void()>([] {});
        };
        // A previous initializer is destroyed only after the new one has been constructed. Tests
        // that start twice therefore deinitialize or reset the old one first.
        initializer = std::make_unique<CoreInitializer>("Core", R(), std::move(host));
        initializer->Initialize([this](bool outcome) { result = outcome; });
    }
    // Filters the journal down to start attempts and drops the sign, so "+Tests.First" becomes
    // "Tests.First". A service whose start failed is listed too.
    std::vector<std::string> Started() const {
        std::vector<std::string> started;
        for (const auto& e : journal().events)
            if (e[0] == '+') started.push_back(e.substr(1));
        return started;
    }

    Lumora::Utility::ReflectionUtility& R() { return *registry; }
    // The initializer was given the old registry, so it has to be dropped before this replaces
    // that registry.
    void ResetRegistry() {
        registry = std::make_unique<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFoundationTypes(R());
        Lumora::RegisterServiceContracts(R());
    }

    // Declared before config and initializer because members are destroyed in reverse order, which
    // lets the registry outlive both.
    std::unique_ptr<Lumora::Utility::ReflectionUtility> registry;
    std::shared_ptr<Lumora::Config::Config> config;
    std::unique_ptr<CoreInitializer> initializer;
    // Empty means the start has not reported yet, which differs from a reported failure.
    std::optional<bool> result;
    struct Scheduled {
        float seconds;
        std::function<void()> fn;
    };
    // Start only appends here, so a test that starts twice sees the entries of both starts.
    std::vector<Scheduled> scheduled;
};

// Keyed services first where others wait for them; an undeclared required
// list waits for every keyed service, a declared empty one does not.
TEST_F(CoreInitializerTest, StartOrderFollowsRequiredAfterAndUndeclaredRules) {
    // The JSON below has no keyA, so that interface falls back to Tests.KeyedA. keyB has no
    // default and gets its implementation from the JSON.
    Keyed<IKeyedA>("Tests.IKeyedA", "keyA", "Tests.KeyedA");
    Keyed<IKeyedB>("Tests.IKeyedB", "keyB", "");
    Service<Sync<1>>("Tests.Undeclared");  // no required list at all
    Service<Sync<2>>("Tests.Early").Attribute(Attr(RequiredServicesAttribute::Name), "");
    // Needy waits in two ways: for the provider of IKeyedB through the required list, and for
    // Helper through the ordering list. Tests.Nobody is not registered, and an ordering entry
    // without a match must not block the start.
    Service<Sync<3>>("Tests.Needy")
        .Attribute(Attr(RequiredServicesAttribute::Name), "Tests.IKeyedB")
        .Attribute(Attr(InitializeAfterServicesAttribute::Name), Names({"Tests.Helper", "Tests.Nobody"}));
    Service<Sync<4>>("Tests.Helper").Attribute(Attr(RequiredServicesAttribute::Name), "");
    Service<SyncImpl<5, IKeyedA>>("Tests.KeyedA").Base<IKeyedA>().Attribute(Attr(RequiredServicesAttribute::Name), "");
    // The ordering entry names an interface, so it is met by whichever service provides IKeyedA,
    // here Tests.KeyedA.
    Service<SyncImpl<6, IKeyedB>>("Tests.KeyedB")
        .Base<IKeyedB>()
        .Attribute(Attr(RequiredServicesAttribute::Name), "")
        .Attribute(Attr(InitializeAfterServicesAttribute::Name), "Tests.IKeyedA");

    // The capture has to be open before Start, because the messages are written during that call.
    Engine::Testing::LogCapture log;
    Start(R"({"servicesFacade":{"servicesConfig":{"keyB":"Tests.KeyedB"}}})");
    ASSERT_EQ(result, true);
    // Undeclared is registered first but waits for both keyed services, and KeyedB in turn waits
    // for KeyedA, which gives the first three places. Early waits for nothing. Needy is registered
    // before Helper but has to let it pass.
    EXPECT_EQ(Started(), (std::vector<std::string>{"Tests.KeyedA", "Tests.KeyedB", "Tests.Undeclared", "Tests.Early",
                                                   "Tests.Helper", "Tests.Needy"}));
    EXPECT_TRUE(log.Contains("'Core' initialization finished with success."));
    // The message uses the short name of the identifying interface, not that of the implementing
    // class Tests.KeyedA.
    EXPECT_TRUE(log.Contains("Will initialize service synchronously: IKeyedA"));
    EXPECT_TRUE(initializer->IsInitialized());
}

// IShared has two providers and IMissing has none. Both faults must come out in one message, and
// the check must run before any service object is made.
TEST_F(CoreInitializerTest, RequiredServicesMustEachBeProvidedByExactlyOneService) {
    MarkedShared();
    Service<SyncImpl<1, IShared>>("Tests.SharedOne").Base<IShared>().Attribute(Attr(RequiredServicesAttribute::Name), "");
    Service<SyncImpl<2, IShared>>("Tests.SharedTwo").Base<IShared>().Attribute(Attr(RequiredServicesAttribute::Name), "");
    Service<Sync<3>>("Tests.Picky")
        .Attribute(Attr(RequiredServicesAttribute::Name), Names({"Tests.IShared", "Tests.IMissing"}));

    Engine::Testing::LogCapture log;
    Start();
    EXPECT_EQ(result, false);
    // The text is matched as one run, so the order of the sections and of the two listed
    // implementations is fixed as well.
    EXPECT_TRUE(log.Contains("Cannot Initialize Core. Services required by 'Tests.Picky' are not set up correctly."
                             "\nMissing required services: 'Tests.IMissing'"
                             "\nRedundant implementations found of required service types:"
                             "\n'Tests.IShared': 'Tests.SharedOne', 'Tests.SharedTwo'"
                             "\nCheck Service Facade Config Node, install missing services or remove redundant "
                             "implementations of services."));
    EXPECT_EQ(journal().created, 0) << "no service is created";
    EXPECT_FALSE(initializer->IsInitializing());
    EXPECT_FALSE(initializer->IsInitialized());
}

// The same two providers that break a required list are fine here, because an ordering entry sets
// no limit on their number. Late is registered first and must still start last.
TEST_F(CoreInitializerTest, AnInterfaceOnlyOrderedAfterJustWaitsForEveryImplementation) {
    MarkedShared();
    Service<Sync<3>>("Tests.Late")
        .Attribute(Attr(RequiredServicesAttribute::Name), "")
        .Attribute(Attr(InitializeAfterServicesAttribute::Name), "Tests.IShared");
    Service<SyncImpl<1, IShared>>("Tests.SharedOne").Base<IShared>().Attribute(Attr(RequiredServicesAttribute::Name), "");
    Service<SyncImpl<2, IShared>>("Tests.SharedTwo").Base<IShared>().Attribute(Attr(RequiredServicesAttribute::Name), "");
    Start();
    ASSERT_EQ(result, true);
    EXPECT_EQ(Started(), (std::vector<std::string>{"Tests.SharedOne", "Tests.SharedTwo", "Tests.Late"}));
}

TEST_F(CoreInitializerTest, ObsoleteNamesMatchTheirNewerServiceAndRelatedCurrentNamesDoNot) {
    Keyed<IKeyedA>("Tests.IKeyedA", "keyA", "Tests.KeyedA");
    // Tests.KeyedA implements IKeyedA and not this derived interface. Only the obsolete mark lets
    // a dependency on the old name be met by a service of its base.
    RegisterType<IOldKeyedA>(R(), "Tests.IOldKeyedA", "Tests").Interface().Obsolete().Base<IKeyedA>();
    RegisterType<ICurrentKeyedA>(R(), "Tests.ICurrentKeyedA", "Tests").Interface().Base<IKeyedA>();
    Service<Sync<1>>("Tests.OldStyle").Attribute(Attr(RequiredModulesAttribute::Name), "Tests.IOldKeyedA");
    Service<SyncImpl<2, IKeyedA>>("Tests.KeyedA").Base<IKeyedA>().Attribute(Attr(RequiredServicesAttribute::Name), "");
    Start();
    ASSERT_EQ(result, true) << "the older attribute is read and the obsolete name matches";
    EXPECT_EQ(Started(), (std::vector<std::string>{"Tests.KeyedA", "Tests.OldStyle"}));

    // Entry 0 is Tests.KeyedA, which started first. The two interfaces derive from IKeyedA in the
    // same way, so the obsolete mark alone accounts for the different answers.
    EXPECT_TRUE(CoreInitializer::Matches(*initializer->Initializers()[0], R().GetType("Tests.IOldKeyedA")));
    EXPECT_FALSE(CoreInitializer::Matches(*initializer->Initializers()[0], R().GetType("Tests.ICurrentKeyedA")));
}

// Both required lists are declared empty, so the loop comes only from the ordering entries:
// Chicken waits for Egg and Egg for Chicken.
TEST_F(CoreInitializerTest, ACycleFailsTheStartWithoutCreatingAnything) {
    Service<Sync<1>>("Tests.Chicken")
        .Attribute(Attr(RequiredServicesAttribute::Name), "")
        .Attribute(Attr(InitializeAfterServicesAttribute::Name), "Tests.Egg");
    Service<Sync<2>>("Tests.Egg")
        .Attribute(Attr(RequiredServicesAttribute::Name), "")
        .Attribute(Attr(InitializeAfterServicesAttribute::Name), "Tests.Chicken");
    Engine::Testing::LogCapture log;
    Start();
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.Contains("Core initialization failed. Cyclic dependency between services found. Details can be "
                             "found in inner exception:\n'Cyclic dependency found on item 'Tests.Chicken - Tests.Chicken''"));
    EXPECT_EQ(journal().created, 0);
    EXPECT_FALSE(initializer->IsInitializing());
    EXPECT_EQ(initializer->GetService<Sync<1>>(), nullptr);
}

// Each row makes the same service fail. What varies is how it fails, whether its interface demands
// it and whether the configuration ignores it.
struct FailureCase {
    const char* name;
    bool failsStartUp;      // the identifying interface demands it
    bool ignored;           // listed in ignoredInitializationFailureTypes
    Outcome outcome;
    bool expected;
};

// A failing service fails the start only when its interface demands it and it
// is not ignored; then the services already up go down again, last first.
TEST_F(CoreInitializerTest, FailingServicesFollowTheFailurePolicy) {
    const FailureCase cases[] = {
        {"demanded, returns false", true, false, Outcome::Fail, false},
        {"demanded, throws", true, false, Outcome::Throw, false},
        {"demanded but ignored", true, true, Outcome::Throw, true},
        {"not demanded", false, false, Outcome::Fail, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal() = {};
        // The old initializer goes before ResetRegistry replaces the registry it was given.
        initializer.reset();
        result.reset();
        ResetRegistry();
        Keyed<IKeyedA>("Tests.IKeyedA", "keyA", "Tests.Breaking", c.failsStartUp);
        Service<Sync<1>>("Tests.First").Attribute(Attr(RequiredServicesAttribute::Name), "");
        Service<Sync<2>>("Tests.Second").Attribute(Attr(RequiredServicesAttribute::Name), "");
        Service<SyncImpl<3, IKeyedA>>("Tests.Breaking")
            .Base<IKeyedA>()
            .Attribute(Attr(RequiredServicesAttribute::Name), Names({"Tests.First", "Tests.Second"}));
        Service<Sync<4>>("Tests.After");  // undeclared: after the keyed one
        // Outcomes are looked up by registered name and have to be set before Start runs the
        // service.
        journal().outcomes["Tests.Breaking"] = c.outcome;
        Engine::Testing::LogCapture log;
        Start(c.ignored ? R"({"servicesFacade":{"ignoredInitializationFailureTypes":["Tests.Breaking"]}})" : "{}");
        EXPECT_EQ(result, c.expected);
        if (c.expected) {
            // A tolerated failure does not break the chain: Breaking is listed because its attempt
            // was recorded, and After still gets its turn.
            EXPECT_EQ(Started(), (std::vector<std::string>{"Tests.First", "Tests.Second", "Tests.Breaking", "Tests.After"}));
            EXPECT_NE(initializer->GetService<Sync<1>>(), nullptr);
        } else {
            EXPECT_TRUE(log.Contains("Core initialization failed. Service that failed to initialize is 'Tests.Breaking'"));
            EXPECT_TRUE(log.Contains("'Core' initialization finished with failure."));
            // Breaking has a "+" but no "-" because it never came up, so there is nothing to stop.
            // After waits for it and is never attempted.
            EXPECT_EQ(journal().events, (std::vector<std::string>{"+Tests.First", "+Tests.Second", "+Tests.Breaking",
                                                                  "-Tests.Second", "-Tests.First"}));
            EXPECT_EQ(initializer->GetService<Sync<1>>(), nullptr) << "nothing half-started is handed out";
        }
    }
}

TEST_F(CoreInitializerTest, AnAsyncServiceHoldsTheChainUntilItReports) {
    Service<Async<1>>("Tests.Slow").Attribute(Attr(RequiredServicesAttribute::Name), "");
    Service<Sync<2>>("Tests.Next")
        .Attribute(Attr(RequiredServicesAttribute::Name), "")
        .Attribute(Attr(InitializeAfterServicesAttribute::Name), "Tests.Slow");
    // With Later the fake puts its completion callback into journal().pending, and the start stays
    // open until the test calls it.
    journal().outcomes["Tests.Slow"] = Outcome::Later;
    Engine::Testing::LogCapture log;
    Start();
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(initializer->IsInitializing());
    EXPECT_EQ(Started(), std::vector<std::string>{"Tests.Slow"});
    EXPECT_TRUE(log.Contains("Will initialize service asynchronously: Slow"));
    EXPECT_NE(initializer->GetService<Sync<2>>(), nullptr) << "every object exists before the first one starts";

    // Reporting success resumes the chain inside this call, so Next has started and result is set
    // by the following line.
    journal().pending.at("Tests.Slow")(true);
    EXPECT_EQ(result, true);
    EXPECT_EQ(Started(), (std::vector<std::string>{"Tests.Slow", "Tests.Next"}));
}

TEST_F(CoreInitializerTest, GetServiceScansByAssignabilityAndFollowsTheInstances) {
    RegisterType<IUnmarked>(R(), "Tests.IUnmarked", "Tests").Interface().Base<Lumora::ICoreService>();
    RegisterType<IMarked>(R(), "Tests.IMarked", "Tests")
        .Interface()
        .Base<Lumora::ICoreService>()
        .Attribute(Attr(ServiceIdentifyingTypeAttribute::Name));
    // The class implements both interfaces, but only IMarked carries the identifying mark, so that
    // one must become its identifying type while lookups through either still work.
    Service<SyncImpl<1, IUnmarked, IMarked>>("Tests.Both")
        .Base<IUnmarked>()
        .Base<IMarked>()
        .Attribute(Attr(RequiredServicesAttribute::Name), "");
    Start();
    ASSERT_EQ(result, true);
    EXPECT_EQ(initializer->Initializers()[0]->ServiceIdentifyingType()->fullName, "Tests.IMarked");
    auto viaUnmarked = initializer->GetService<IUnmarked>();
    ASSERT_NE(viaUnmarked, nullptr);
    // Pointers to two different bases may differ in address. Casting to void* yields the address
    // of the complete object, which shows that both lookups found the same instance.
    EXPECT_EQ(dynamic_cast<void*>(viaUnmarked.get()), dynamic_cast<void*>(initializer->GetService<IMarked>().get()));
    EXPECT_EQ(initializer->GetService<IKeyedA>(), nullptr) << "an unregistered type finds nothing";

    bool stopped = false;
    initializer->Deinitialize(true, [&] { stopped = true; });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(journal().events.back(), "-Tests.Both");
    EXPECT_EQ(initializer->GetService<IUnmarked>(), nullptr);
    EXPECT_FALSE(initializer->IsInitialized());
}

TEST_F(CoreInitializerTest, ConfiguredImplementationsMustImplementTheirInterface) {
    Keyed<IKeyedA>("Tests.IKeyedA", "keyA", "Tests.KeyedA");
    Service<SyncImpl<1, IKeyedA>>("Tests.KeyedA").Base<IKeyedA>().Attribute(Attr(RequiredServicesAttribute::Name), "");
    Service<Sync<2>>("Tests.Stranger").Attribute(Attr(RequiredServicesAttribute::Name), "");
    Engine::Testing::LogCapture log;
    // Stranger is registered but does not implement IKeyedA. The choice must be rejected with a
    // message and the default used, while Stranger still runs as an ordinary service.
    Start(R"({"servicesFacade":{"servicesConfig":{"keyA":"Tests.Stranger"}}})");
    ASSERT_EQ(result, true);
    EXPECT_TRUE(log.Contains("The type Tests.Stranger is not an implementation of 'Tests.IKeyedA'"));
    EXPECT_EQ(Started(), (std::vector<std::string>{"Tests.Stranger", "Tests.KeyedA"})) << "the default serves instead";
    EXPECT_NE(initializer->GetService<IKeyedA>(), nullptr);

    initializer->Deinitialize(true, nullptr);
    journal() = {};
    log.Clear();
    // This time the configured name is not registered at all, which must be logged without failing
    // the start.
    Start(R"({"servicesFacade":{"servicesConfig":{"keyA":"Tests.Gone"}}})");
    EXPECT_TRUE(log.Contains("The reflected type Tests.Gone was not found in Assembly."));
    EXPECT_EQ(result, true);
}

class AwaitedHandler : public Lumora::IRemoteConfigHandler {
public:
    // Static because the initializer creates the handler itself, so the test has no instance to
    // ask for the callback.
    static inline std::function<void()> pending;
    bool IsAwaitable() const override { return true; }
    void Initialize(std::function<void()> done) override { pending = std::move(done); }
    void Deinitialize(std::function<void()> callback) override { callback(); }
};

TEST_F(CoreInitializerTest, AnAwaitedRemoteConfigurationHoldsTheStartUntilItArrivesOrTimesOut) {
    RegisterType<AwaitedHandler>(R(), "Tests.AwaitedHandler", "Tests").Base<Lumora::IRemoteConfigHandler>();
    Service<Sync<1>>("Tests.Any").Attribute(Attr(RequiredServicesAttribute::Name), "");
    // The text is left open on purpose. Each start appends its own ending: just the two closing
    // braces, or one more setting and then the braces.
    const std::string awaiting = R"({"servicesFacade":{"remoteConfigHandlerTypeName":"Tests.AwaitedHandler",)"
                                 R"("waitForRemoteConfig":true)";
    Start(awaiting + "}}");
    EXPECT_EQ(journal().created, 0) << "nothing is created before the handler calls back";
    EXPECT_TRUE(scheduled.empty()) << "no time-out unless one is configured";
    AwaitedHandler::pending();
    EXPECT_EQ(result, true);
    initializer->Deinitialize(true, nullptr);

    journal() = {};
    result.reset();
    Engine::Testing::LogCapture log;
    Start(awaiting + R"(,"remoteConfigTimeoutSeconds":5}})");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_FLOAT_EQ(scheduled[0].seconds, 5.0f);
    // Plays the part of the five seconds running out, with the handler still silent.
    scheduled[0].fn();
    EXPECT_TRUE(log.Contains("Remote config did not arrive within"));
    EXPECT_EQ(result, true);
    // The handler still holds the callback of the second start. Calling it after the time-out must
    // not add another "+Tests.Any" to the journal.
    AwaitedHandler::pending();  // a late answer starts nothing twice
    EXPECT_EQ(Started(), std::vector<std::string>{"Tests.Any"});
}

}  // namespace

namespace {

TEST_F(CoreInitializerTest, AServiceThatStoppedItselfIsNotStoppedAgain) {
    Service<Sync<1>>("Tests.SelfStopping").Attribute(Attr(RequiredServicesAttribute::Name), "");
    Start();
    ASSERT_EQ(result, true);
    auto service = initializer->GetService<Sync<1>>();
    ASSERT_NE(service, nullptr);
    // As the ad service does when the application quits.
    static_cast<Lumora::ICoreServiceBase&>(*service).Deinitialize();
    // Opened after the service stopped itself, so only messages from the initializer's own stop
    // are captured.
    Engine::Testing::LogCapture log;
    initializer->Deinitialize(true, nullptr);
    EXPECT_FALSE(log.Contains("Cannot deinitialize service"));
    // The one entry comes from the service stopping itself; a second stop by the initializer would
    // make the count 2.
    EXPECT_EQ(std::count(journal().events.begin(), journal().events.end(), "-Tests.SelfStopping"), 1);
}

}  // namespace
