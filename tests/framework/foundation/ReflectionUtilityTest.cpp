/*
 * Tests a registry that maps C++ types to names, modules and base types, and uses it to find,
 * compare and create types at run time. A small set of sample types is registered in two modules
 * for each fixture test, and the expected lists follow from that order of registration. Names take
 * several forms, from plain to generic with nested arguments, and may also be former names. Failed
 * look-ups and creations give null, with a log message in the cases checked for one. Later tests
 * run the real foundation registrations and the static name helpers.
 */
#include "framework/modules/foundation/ReflectionUtility.h"

#include <gtest/gtest.h>

#include "tests/support/ThrowingExceptions.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/DiagnosticsConfig.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FoundationTypes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace {

using Lumora::Utility::ReflectionUtility;
using Lumora::Utility::RegisterGenericType;
using Lumora::Utility::RegisterType;
using Lumora::Utility::TypeInfo;
using Lumora::Utility::TypeKind;

// A small program of two modules: services with an interface and an abstract
// base, and a generic selector closed over two formats.
struct IService {
    virtual ~IService() = default;
    virtual std::string Name() const = 0;
};
// Name() is not overridden here, so the class stays abstract. That lets the tests check both the
// filter on abstract types and the refusal to create one.
struct ServiceBase : IService {
    int started = 0;
};
struct AudioService : ServiceBase {
    // Counts constructions, so a test can prove that a refused request never ran the constructor.
    static inline int made = 0;
    AudioService() { ++made; }
    std::string Name() const override { return "audio"; }
};
struct SaveService : ServiceBase {
    std::string Name() const override { return "save"; }
};
struct IFormat {
    virtual ~IFormat() = default;
};
struct Banner : IFormat {};
struct Rewarded : IFormat {};
template <class F>
struct Selector {
    virtual ~Selector() = default;
};
struct BannerSelector : Selector<Banner> {};
struct AdsService : IService {
    std::string Name() const override { return "ads"; }
};

// The order of these calls is part of the expected results, because type lists come back in
// registration order within a module.
void RegisterCore(ReflectionUtility& types) {
    RegisterType<IService>(types, "Lumora.IService", "Lumora.Core").Interface();
    RegisterType<ServiceBase>(types, "Lumora.ServiceBase", "Lumora.Core").Base<IService>();
    RegisterType<AudioService>(types, "Lumora.Audio.AudioService", "Lumora.Core")
        .Base<ServiceBase>()
        .FormerlyKnownAs("Lumora.Sound.SoundService");
    RegisterType<SaveService>(types, "Lumora.SaveService", "Lumora.Core").Base<ServiceBase>().Obsolete();
}

// Arguments and bases are registered before the types that refer to them: TypeOf<Banner>() has to
// find an entry before the selector can be closed over it.
void RegisterAds(ReflectionUtility& types) {
    RegisterType<IFormat>(types, "Lumora.Ads.IFormat", "Lumora.Ads").Interface();
    RegisterType<Banner>(types, "Lumora.Ads.Banner", "Lumora.Ads").Base<IFormat>().FormerlyKnownAs("Lumora.Ads.Strip");
    RegisterType<Rewarded>(types, "Lumora.Ads.Rewarded", "Lumora.Ads").Base<IFormat>();
    // The open definition has no C++ type behind it, since a bare template is not one. It is
    // therefore registered by name, and the closed selectors link back to it.
    const TypeInfo& selector = types.RegisterGenericDefinition("Lumora.Ads.Selector`1", "Lumora.Ads", TypeKind::Class);
    RegisterGenericType<Selector<Banner>>(types, selector, {types.TypeOf<Banner>()});
    RegisterGenericType<Selector<Rewarded>>(types, selector, {types.TypeOf<Rewarded>()});
    RegisterType<BannerSelector>(types, "Lumora.Ads.BannerSelector", "Lumora.Ads").Base<Selector<Banner>>();
    RegisterType<AdsService>(types, "Lumora.Ads.AdsService", "Lumora.Ads").Base<IService>();
}

class ReflectionUtilityTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so types that a test registers on its own
    // do not reach the next one.
    ReflectionUtilityTest() {
        RegisterCore(types);
        RegisterAds(types);
    }
    std::vector<std::string> Names(const std::vector<const TypeInfo*>& list) {
        std::vector<std::string> names;
        for (const TypeInfo* t : list) names.push_back(t->fullName);
        return names;
    }
    // Declared before the registry, so messages are captured from the moment the registry is built
    // and filled.
    Engine::Testing::LogCapture log;
    ReflectionUtility types;
};

TEST_F(ReflectionUtilityTest, InheritingTypesFollowModuleAndRegistrationOrderAndTheFlags) {
    const TypeInfo& service = *types.TypeOf<IService>();
    // By default the abstract ServiceBase and the interface itself are left out. SaveService is
    // listed even though it is marked obsolete.
    EXPECT_EQ(Names(types.GetInheritingTypes(service)),
              (std::vector<std::string>{"Lumora.Audio.AudioService", "Lumora.SaveService", "Lumora.Ads.AdsService"}));
    EXPECT_EQ(Names(types.GetInheritingTypes(service, true)),
              (std::vector<std::string>{"Lumora.ServiceBase", "Lumora.Audio.AudioService", "Lumora.SaveService",
                                        "Lumora.Ads.AdsService"}));
    // The last flag adds the queried type itself, which comes first because it was registered
    // first.
    EXPECT_EQ(Names(types.GetInheritingTypes(service, true, true, std::nullopt, {}, true)).front(), "Lumora.IService");
    EXPECT_EQ(Names(types.GetInheritingTypes(service, false, false, "Lumora.Ads")),
              (std::vector<std::string>{"Lumora.Ads.AdsService"}));
    // Excluding ServiceBase also drops the two services derived from it, so AdsService alone
    // remains.
    EXPECT_EQ(Names(types.GetInheritingTypes(service, false, false, std::nullopt, {types.TypeOf<ServiceBase>()})),
              (std::vector<std::string>{"Lumora.Ads.AdsService"}));
    EXPECT_EQ(Names(types.GetInheritingTypes(*types.TypeOf<IFormat>(), false, true)),
              (std::vector<std::string>{"Lumora.Ads.Banner", "Lumora.Ads.Rewarded"}));
}

TEST_F(ReflectionUtilityTest, ModulesKeepTheirOrderWhenRegistrationInterleaves) {
    struct Late : IService {
        std::string Name() const override { return "late"; }
    };
    // Registered after the whole Ads module, but into Core. It must land at the end of Core's
    // group, between SaveService and the first Ads type, and not at the end of the list.
    RegisterType<Late>(types, "Lumora.Late", "Lumora.Core").Base<IService>();
    auto all = Names(types.GetAllTypes());
    auto late = std::find(all.begin(), all.end(), "Lumora.Late");
    ASSERT_NE(late, all.end());
    EXPECT_EQ(*(late - 1), "Lumora.SaveService");
    EXPECT_EQ(*(late + 1), "Lumora.Ads.IFormat");
}

TEST_F(ReflectionUtilityTest, NamesResolveIncludingFormerNamesAndGenerics) {
    struct Case {
        std::string name;
        const TypeInfo* expected;
    };
    // The accepted forms add detail step by step: a bare name, then the module, then version,
    // culture and token. A wrong module gives null even when the type name exists.
    const Case cases[] = {
        {"Lumora.Audio.AudioService", types.TypeOf<AudioService>()},
        {"Lumora.Audio.AudioService, Lumora.Core", types.TypeOf<AudioService>()},
        {"Lumora.Audio.AudioService, Lumora.Core, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null",
         types.TypeOf<AudioService>()},
        {"Lumora.Sound.SoundService", types.TypeOf<AudioService>()},
        {"Lumora.Sound.SoundService, Lumora.Core", types.TypeOf<AudioService>()},
        {"Lumora.Ads.Selector`1[[Lumora.Ads.Banner, Lumora.Ads]]", types.TypeOf<Selector<Banner>>()},
        {"Lumora.Ads.Selector`1[[Lumora.Ads.Rewarded, Lumora.Ads]], Lumora.Ads", types.TypeOf<Selector<Rewarded>>()},
        // The argument under its former name is resolved argument by argument.
        {"Lumora.Ads.Selector`1[[Lumora.Ads.Strip, Lumora.Ads]], Lumora.Ads", types.TypeOf<Selector<Banner>>()},
        {"Lumora.Ads.Selector`1[[Lumora.Ads.Unknown, Lumora.Ads]], Lumora.Ads", nullptr},
        {"Lumora.Audio.AudioService, OtherModule", nullptr},
        {"std::string", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(types.GetTypeIncludingFormerNames(c.name), c.expected) << c.name;
    // A generic name with an unknown argument gives null as a whole, and the log names the
    // argument that failed.
    EXPECT_TRUE(log.Contains("Unknown type 'Lumora.Ads.Unknown, Lumora.Ads' while resolving generic type."));

    // The plain look-up takes assembly-qualified names too, but no former names.
    const Case plain[] = {
        {"Lumora.Audio.AudioService, Lumora.Core, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null",
         types.TypeOf<AudioService>()},
        {"Lumora.Ads.Selector`1[[Lumora.Ads.Banner, Lumora.Ads]], Lumora.Ads", types.TypeOf<Selector<Banner>>()},
        {"Lumora.Audio.AudioService, Lumora.Ads", nullptr},
        {"Lumora.Sound.SoundService, Lumora.Core", nullptr},
    };
    for (const Case& c : plain) {
        // Starts as null for each case, so a result cannot be left over from the one before.
        const TypeInfo* found = nullptr;
        EXPECT_EQ(types.TryGetType(c.name, found), c.expected != nullptr) << c.name;
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST_F(ReflectionUtilityTest, GenericNameWithoutModuleGoesThroughTheExceptionPolicy) {
    // The same form resolves without a module when the argument has its current name, as in the
    // test above. With the former name Strip there is no direct match, so the name has to be taken
    // apart, and that step needs the module.
    const std::string name = "Lumora.Ads.Selector`1[[Lumora.Ads.Strip, Lumora.Ads]]";
    EXPECT_EQ(types.GetTypeIncludingFormerNames(name), nullptr);
    EXPECT_TRUE(log.Contains("Generic types names are required to have assembly name specified"));
    // The same call now throws, which shows that the error follows the exception policy and is not
    // tied to one outcome.
    Testing::ThrowingExceptions throwing;
    EXPECT_THROW(types.GetTypeIncludingFormerNames(name), std::invalid_argument);
}

TEST_F(ReflectionUtilityTest, CreatesInstancesByTypeOrNameAndRefusesWhatCannotBeMade) {
    // Creation by name accepts former names too, so names stored before a rename still give the
    // current type.
    auto service = types.CreateInstance<IService>("Lumora.Sound.SoundService");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Name(), "audio");
    EXPECT_EQ(types.CreateInstance<IService>("Lumora.ServiceBase"), nullptr);  // abstract
    EXPECT_TRUE(log.Contains("Cannot create an instance of type 'Lumora.ServiceBase'."));
    // An AudioService was already made above, so the count is compared with this reading and not
    // with zero.
    const int made = AudioService::made;
    // The type exists and could be created, but it is not an IFormat. That has to be found out
    // from the registered bases before construction.
    EXPECT_EQ(types.CreateInstance<IFormat>("Lumora.Audio.AudioService"), nullptr);
    EXPECT_EQ(AudioService::made, made) << "a type that is not the one asked for is never constructed";
    EXPECT_TRUE(log.Contains("Type 'Lumora.Audio.AudioService' is not a 'Lumora.Ads.IFormat'"));
    EXPECT_EQ(types.CreateInstance("No.Such.Type"), nullptr);
}

TEST_F(ReflectionUtilityTest, InheritsOrImplementsCoversOpenGenericBases) {
    // BannerSelector reaches the open definition in two steps, through its base Selector<Banner>
    // and from there to the definition that was closed.
    const TypeInfo& open = *types.GetType("Lumora.Ads.Selector`1");
    EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(*types.TypeOf<BannerSelector>(), open));
    EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(*types.TypeOf<Selector<Rewarded>>(), open));
    EXPECT_FALSE(ReflectionUtility::InheritsOrImplements(*types.TypeOf<Banner>(), open));
    EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(*types.TypeOf<AudioService>(), *types.TypeOf<IService>()));
    EXPECT_FALSE(ReflectionUtility::InheritsOrImplements(*types.TypeOf<IService>(), *types.TypeOf<AudioService>()));
    // Both closed selectors count as inheriting from the definition, and so does the class derived
    // from one of them. The definition itself is not listed.
    EXPECT_EQ(Names(types.GetInheritingTypes(open)),
              (std::vector<std::string>{"Lumora.Ads.Selector`1[[Lumora.Ads.Banner, Lumora.Ads]]",
                                        "Lumora.Ads.Selector`1[[Lumora.Ads.Rewarded, Lumora.Ads]]",
                                        "Lumora.Ads.BannerSelector"}));
}

TEST_F(ReflectionUtilityTest, TheFirstTypeOfAFullNameWins) {
    struct Impostor : IService {
        std::string Name() const override { return "impostor"; }
    };
    // The full name is taken although the module differs, so the entry is refused and the name
    // still leads to AudioService.
    auto builder = RegisterType<Impostor>(types, "Lumora.Audio.AudioService", "Lumora.Other");
    EXPECT_FALSE(builder.Added());
    EXPECT_EQ(types.GetType("Lumora.Audio.AudioService"), types.TypeOf<AudioService>());
    EXPECT_TRUE(log.Contains("already registered"));
    // Registering one C++ type under a second name throws even without the throwing helper, unlike
    // the name clash above, which is logged.
    EXPECT_THROW(RegisterType<AudioService>(types, "Lumora.AudioAgain", "Lumora.Core"), std::invalid_argument);
}

TEST(FoundationTypes, ConfigurationNodesAreDiscoverableAndCreatableByName) {
    ReflectionUtility types;
    Lumora::RegisterFoundationTypes(types);
    const TypeInfo& notifier = *types.GetType("Lumora.Config.IExternalUpdateNotifier");
    std::vector<std::string> names;
    // The flag includes abstract types, so the whole chain of configuration nodes is listed
    // whether or not each can be created.
    for (const TypeInfo* t : types.GetInheritingTypes(notifier, true)) names.push_back(t->fullName);
    EXPECT_EQ(names, (std::vector<std::string>{"Lumora.Config.ConfigNode", "Lumora.Config.JsonConfigNode",
                                               "Lumora.Config.DiagnosticsConfig"}));
    // The result is asked for as the base ConfigNode, while the key read below comes from the
    // derived class.
    auto node = types.CreateInstance<Lumora::Config::ConfigNode>("Lumora.Config.DiagnosticsConfig, Lumora.Foundation");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Key(), "diagnostics");
    EXPECT_EQ(*types.TypeOf<Lumora::Config::DiagnosticsConfig>()->Attribute("ConfigKey"), "diagnostics");
    // The second base sits at an offset: the cast must move the pointer.
    auto notified = types.CreateInstance<Lumora::Config::IExternalUpdateNotifier>("Lumora.Config.DiagnosticsConfig");
    ASSERT_NE(notified, nullptr);
    int raised = 0;
    auto subscription = notified->UpdatedExternally().Subscribe([&] { ++raised; });
    // Raised through the second base. A pointer that had not been moved would reach the wrong part
    // of the object, and the listener would not be called as expected.
    notified->NotifyUpdatedExternally();
    EXPECT_EQ(raised, 1);
    // The cast back succeeds only if the pointer really refers to a DiagnosticsConfig object.
    EXPECT_NE(dynamic_cast<Lumora::Config::DiagnosticsConfig*>(notified.get()), nullptr);
    EXPECT_EQ(ReflectionUtility::GetAllFieldsForType(*types.TypeOf<Lumora::Config::DiagnosticsConfig>()),
              (std::vector<std::string>{"throwExceptions", "useThisConfig"}));
}

TEST(ReflectionUtilityNames, HelpersStripAndSplitNames) {
    // Version, culture and token are cut off, but the module stays because it is part of how a
    // type is found.
    EXPECT_EQ(ReflectionUtility::StripAssemblyFullyQualifiedTypeName(
                  "A.B, Mod, Version=1.0.0.0, Culture=neutral, PublicKeyToken=abc123"),
              "A.B, Mod");
    // Everything from the backtick on is dropped, the argument count as well as the arguments.
    EXPECT_EQ(ReflectionUtility::StripGenericSpecification("A.Sel`1[[A.B, M]]"), "A.Sel");
    // The split follows bracket depth. The second argument is itself generic, so its inner
    // brackets and commas must stay in one piece, giving two results.
    EXPECT_EQ(ReflectionUtility::ParseGenericArguments("[[A.B, M],[A.Sel`1[[A.C, M]], M]]"),
              (std::vector<std::string>{"A.B, M", "A.Sel`1[[A.C, M]], M"}));
    Engine::Testing::LogCapture log;
    // The outer bracket is never closed. The whole text is refused, so the caller does not get the
    // one argument that could be read.
    EXPECT_EQ(ReflectionUtility::ParseGenericArguments("[[A.B, M]"), std::nullopt);
    EXPECT_TRUE(log.Contains("'[[A.B, M]' is not a valid generic arguments format."));
}

}  // namespace
