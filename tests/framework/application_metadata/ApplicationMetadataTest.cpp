/*
 * Checks how the device locale becomes the process's culture and region, and how the metadata
 * service turns that culture into store and legal links. The locale tests boot a bare world for
 * each device locale, while the service tests write a small configuration to a temporary folder
 * and set up Core on it. A further test upgrades configuration nodes directly, and the last one
 * starts from the packaged files. Culture and region are process-wide state shared by all of
 * these, so the tests that change them hold a LocaleScope, and every framework start is paired
 * with a shutdown.
 */
#include "framework/modules/application_metadata/ApplicationMetadataService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/application_metadata/ApplicationMetadataConfigNode.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CoreModuleInfo.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"
#include "platform/device/ApplicationInfo.h"
#include "tests/support/FrameworkStart.h"

namespace {

namespace fs = std::filesystem;
using Lumora::Metadata::IApplicationMetadataService;
using Lumora::Metadata::SystemLocaleProvider;
using Lumora::Metadata::Configuration::ApplicationMetadataConfigNode;

// The locale is the process's: each test leaves it as it found it.
class LocaleScope {
public:
    // The constructor takes the snapshot and the destructor writes it back, so a scope must be
    // created before the first locale change, and the values return even when an ASSERT leaves the
    // test early.
    LocaleScope() : culture_(SystemLocaleProvider::CultureInfo()), region_(SystemLocaleProvider::RegionInfo()) {}
    ~LocaleScope() {
        SystemLocaleProvider::SetCultureInfo(culture_);
        SystemLocaleProvider::SetRegionInfo(region_);
    }

private:
    Engine::CultureInfo culture_;
    Engine::RegionInfo region_;
};

TEST(SystemLocaleProviderTest, TheBootCapturesTheDeviceLocaleFirst) {
    LocaleScope restore;
    struct Case {
        const char* deviceLocale;
        const char* culture;
        const char* region;
        bool warns;
    };
    const Case cases[] = {
        {"de-DE", "de-DE", "DE", false},
        {"de", "de", "US", false},  // no country: the current region
        {"pt_BR.UTF-8", "pt-BR", "BR", false},
        {"zz-DE", "", "DE", true},  // no such language: invariant, with a warning
        {"", "", "US", false},      // the device has no locale: its current culture and region
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceLocale);
        // A known culture that no row expects is set first, so a boot that left the culture alone
        // would fail the row. The region is left over from the row before: after "de-DE" it is DE,
        // yet "de" must give US, so that value has to come from the boot as well.
        SystemLocaleProvider::SetCultureInfo(*Engine::CultureInfo::FromName("fr-FR"));
        Engine::Testing::TestWorld world;
        // The boot reads the device locale, so it has to be set before AfterFirstSceneLoaded.
        world.device().SetLocale(c.deviceLocale);
        // One capture per row keeps a warning from "zz-DE" out of the count for the row after it.
        Engine::Testing::LogCapture log;
        Lumora::FrameworkBoot::AfterFirstSceneLoaded(world);
        EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), c.culture);
        EXPECT_EQ(SystemLocaleProvider::RegionInfo().TwoLetterISORegionName(), c.region);
        EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "[SystemLocaleProvider]"), c.warns ? 1u : 0u);
        // The framework is shut down while this row's world still exists, and the next row boots
        // again with a new one.
        Lumora::FrameworkBoot::Quit(world);
        Lumora::Exceptions::Deinitialize();
    }
    // The values stay until set again.
    EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), "");
    // After the loop the culture is still the empty one of the last row, although that row's
    // framework has quit; a set by hand then replaces the region in the same way.
    SystemLocaleProvider::SetRegionInfo(*Engine::RegionInfo::FromName("JP"));
    EXPECT_EQ(SystemLocaleProvider::RegionInfo().Name(), "JP");
}

// The service started by the host from a configuration of the test's.
class ApplicationMetadataServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Lumora::Host::Application::CacheRuntimeValues(world.paths());
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFrameworkTypes(*types);
        world.GetSystem<Platform::ApplicationInfo>().SetIdentifier("com.example.links");
        const std::string config = R"({"diagnostics":{"throwExceptions":"false"},"core_applicationMetadata":{
            "privacyPolicyUrl":"https://n/privacy","termsOfServiceUrl":"https://n/terms","localizedUrls":[
            {"isoLanguageCode":"DE","privacyPolicyUrl":"https://de/privacy","termsOfServiceUrl":"https://de/terms"},
            {"isoLanguageCode":"en","privacyPolicyUrl":"https://en/privacy","termsOfServiceUrl":"https://en/terms"},
            {"isoLanguageCode":"es","privacyPolicyUrl":"","termsOfServiceUrl":"https://es/terms"}]}})";
        // The file must be in place before Core::SetUp, which is given the MD5 of this same text;
        // a change to the configuration has to go through the one string so that file and hash
        // agree.
        Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        Core::SetUp({&world, types, root, Lumora::Utility::CryptographyUtility::MD5(config)});
    }
    void TearDown() override {
        // Core goes down before its folder is deleted, and the fixture's members, the world among
        // them, are destroyed after this method.
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        fs::remove_all(root);
    }

    // Declared first and so destroyed last: the locale is put back after the world, the log
    // capture and the rest of the fixture are gone.
    LocaleScope restore;
    Engine::Testing::LogCapture quiet;
    Engine::Testing::TestWorld world;
    fs::path root = Engine::Testing::MakeTemporaryFolder("app-metadata");
};

TEST_F(ApplicationMetadataServiceTest, LinksFollowTheCulturesLanguage) {
    auto service = Core::GetService<IApplicationMetadataService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->StoreApplicationIdentifier(), "com.example.links");
    struct Case {
        const char* culture;
        const char* privacy;
        const char* terms;
    };
    const Case cases[] = {
        {"de-DE", "https://de/privacy", "https://de/terms"},  // the entry's code is upper-case
        {"en-GB", "https://en/privacy", "https://en/terms"},
        {"fr-FR", "https://n/privacy", "https://n/terms"},  // no entry: the node's own
        {"es-ES", "", "https://es/terms"},                  // the entry's empty link stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        // The culture changes while the same service instance keeps running, so the links must be
        // worked out at the call and not fixed at start-up. For "de-DE" the language "de" has to
        // match the entry "DE" regardless of case.
        SystemLocaleProvider::SetCultureInfo(*Engine::CultureInfo::FromName(c.culture));
        EXPECT_EQ(service->GetPrivacyPolicyUrl(), c.privacy);
        EXPECT_EQ(service->GetTermsOfServiceUrl(), c.terms);
        // The mobile variant is the plain link with the suffix added, even to an empty one: for
        // "es-ES" the privacy link becomes just "?layout=mobile".
        EXPECT_EQ(service->GetPrivacyPolicyUrl(true), std::string(c.privacy) + "?layout=mobile");
        EXPECT_EQ(service->GetTermsOfServiceUrl(true), std::string(c.terms) + "?layout=mobile");
    }
}

TEST(ApplicationMetadataConfigNodeTest, UpgradeReplacesOnlyTheRetiredEndpoints) {
    // Walks the node's own list, so an endpoint added there is covered without a change here.
    for (std::string_view legacy : ApplicationMetadataConfigNode::LegacyAdvertisingAttributionReportEndpoints) {
        ApplicationMetadataConfigNode node;
        node.advertisingAttributionReportEndpoint = std::string(legacy);
        EXPECT_TRUE(node.UpgradeVersion());
        EXPECT_EQ(node.advertisingAttributionReportEndpoint,
                  ApplicationMetadataConfigNode::DefaultAdvertisingAttributionReportEndpoint);
    }
    // A custom address, an empty one and a further one must come through unchanged, with false as
    // the sign that nothing was upgraded.
    for (const char* other : {"https://reports.example.org/custom", "", "https://attribution.restaurant-idle.example/ad-report"}) {
        ApplicationMetadataConfigNode node;
        node.advertisingAttributionReportEndpoint = other;
        EXPECT_FALSE(node.UpgradeVersion());
        EXPECT_EQ(node.advertisingAttributionReportEndpoint, other);
    }
}

// As the runner starts: the packaged configuration and module list.
TEST(ApplicationMetadataPackagedTest, TheRealStartAnswersFromThePackagedFiles) {
    LocaleScope restore;
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    // Set before the start, since the boot captures the locale.
    world.device().SetLocale("de-DE");
    TestSupport::StartPackagedFramework(world);
    ASSERT_TRUE(Core::IsInitialized());
    auto service = Core::GetService<IApplicationMetadataService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->StoreApplicationIdentifier(), "com.restaurant.idle");
    EXPECT_EQ(service->GetPrivacyPolicyUrl(), "https://restaurant-idle.example/legal/privacy");
    EXPECT_EQ(service->GetTermsOfServiceUrl(true), "https://restaurant-idle.example/legal/terms?layout=mobile");
    EXPECT_TRUE(Lumora::ModuleInfo::CoreModuleInfo::HasKey("application_metadata"));
    Lumora::FrameworkBoot::Quit(world);
    Lumora::Exceptions::Deinitialize();
    // Cleared so that the message checked below can only come from the HasKey call made after the
    // shutdown.
    log.Clear();
    EXPECT_FALSE(Lumora::ModuleInfo::CoreModuleInfo::HasKey("application_metadata")) << "gone with the set-up";
    EXPECT_TRUE(log.Contains("Could not load resource Core/CoreModuleVersions"));
}

}  // namespace
