/*
 * Boots the framework on a temporary root with a fake plug-ins service and checks how a remote
 * configuration patch reaches the live configuration. The first test writes the packaged JSON,
 * puts a patch in the fake's parameters, boots with a matching hash and reads the merged value
 * back by path; the second boots with a wrong hash and looks at the tracked events. The fake's
 * answers and records are static because the framework creates the instance itself, so they can be
 * set before a boot and outlive a teardown. SetUp has to clear them between tests for that reason.
 */
#include "framework/modules/services_facade/PluginsRemoteConfigHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"

namespace {

namespace fs = std::filesystem;

// Native plug-ins whose remote configuration the test sets.
class FakePluginsService : public Lumora::CoreService, public Lumora::IPluginsService {
public:
    static inline std::map<std::string, std::string> parameters;
    static inline std::vector<std::string> tracked;
    // The instance created during Boot registers itself here, which gives a test access to its
    // events; null while none is alive.
    static inline FakePluginsService* live = nullptr;
    FakePluginsService() { live = this; }
    ~FakePluginsService() override {
        // Clears the pointer only if it still refers to this object, so destroying an older
        // instance late cannot wipe out a newer one.
        if (live == this) live = nullptr;
    }
    Engine::Event<>& Initialized() override { return initialized_; }
    std::string GetParameter(std::string_view key, std::string_view defaultValue) override {
        // With no entry the caller's default is returned, which is how the relaunch step imitates
        // a start without a remote answer.
        auto it = parameters.find(std::string(key));
        return it == parameters.end() ? std::string(defaultValue) : it->second;
    }
    Engine::Event<>& NewConfigDownloaded() override { return newConfig_; }
    Engine::Event<>& DisableAllTouches() override { return disable_; }
    Engine::Event<>& EnableAllTouches() override { return enable_; }
    void TrackEvent(std::string_view name) override { tracked.emplace_back(name); }

private:
    Engine::Event<> initialized_, newConfig_, disable_, enable_;
};

class RemoteConfigHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = Engine::Testing::MakeTemporaryFolder("remote-config");
        Lumora::Host::Application::CacheRuntimeValues(world.paths());
        registry = std::make_shared<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFrameworkTypes(*registry);
        // The registered name must equal pluginsServiceType in packaged, since the configuration
        // selects the service by that string.
        Lumora::Utility::RegisterType<FakePluginsService>(*registry, "Tests.FakePluginsService", "Tests")
            .Base<Lumora::CoreService>()
            .Base<Lumora::IPluginsService>()
            .Attribute(std::string(Lumora::RequiredServicesAttribute::Name), "");
        FakePluginsService::parameters.clear();
        FakePluginsService::tracked.clear();
    }
    void TearDown() override {
        // The framework goes down before its root folder is deleted, so it is not left running on
        // files that vanish.
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        fs::remove_all(root);
    }
    void Boot(std::string hash) {
        Core::SetUp({&world, registry, root, std::move(hash)});
    }
    std::string Leaf(std::string_view path) const {
        // A missing configuration and a missing path both read as <absent>, so a failed boot shows
        // up as a readable mismatch instead of a null dereference.
        auto leaf = Core::Config() ? Core::Config()->GetProperty(path) : nullptr;
        return leaf ? leaf->Value() : "<absent>";
    }

    Engine::Testing::TestWorld world;
    fs::path root;
    std::shared_ptr<Lumora::Utility::ReflectionUtility> registry;
    const std::string packaged =
        R"({"servicesFacade":{"servicesConfig":{"pluginsServiceType":"Tests.FakePluginsService"}},"shop":{"price":5}})";
};

TEST_F(RemoteConfigHandlerTest, TheRemotePatchIsAppliedOnceStartedAndAgainWhenANewOneArrives) {
    Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), packaged,
                                                Lumora::Utility::TargetDirectory::Global);
    FakePluginsService::parameters["CORE_CONFIG_DIFF"] = R"({"shop":{"price":7}})";
    Boot(Lumora::Utility::CryptographyUtility::MD5(packaged));
    ASSERT_TRUE(Core::IsInitialized());
    ASSERT_NE(Core::Plugins(), nullptr);
    EXPECT_EQ(Leaf("shop/price"), "7");
    EXPECT_TRUE(FakePluginsService::tracked.empty()) << "the packaged file matches the build";

    FakePluginsService::parameters["CORE_CONFIG_DIFF"] = R"({"shop":{"price":9}})";
    // The new parameter value is picked up through this event without a restart: 7 becomes 9.
    FakePluginsService::live->NewConfigDownloaded().Invoke();
    EXPECT_EQ(Leaf("shop/price"), "9");

    // A new launch re-applies the stored patch before any remote answer.
    Core::TearDown();
    // With the parameter gone, the packaged file alone would give 5, so the 9 below can only come
    // from the stored patch.
    FakePluginsService::parameters.clear();
    Boot(Lumora::Utility::CryptographyUtility::MD5(packaged));
    EXPECT_EQ(Leaf("shop/price"), "9");
}

TEST_F(RemoteConfigHandlerTest, APackagedFileThatIsNotTheBuildsIsReported) {
    Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), packaged,
                                                Lumora::Utility::TargetDirectory::Global);
    // Text that is not the MD5 of the packaged file will do here; the start still succeeds and the
    // mismatch shows as one tracked event.
    Boot("another build");
    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_EQ(FakePluginsService::tracked, std::vector<std::string>{"core_config_hash_mismatch"});
}

}  // namespace
