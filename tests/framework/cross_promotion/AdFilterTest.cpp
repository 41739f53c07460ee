/*
 * Checks the Android filter that decides from the package manager whether an advertised app is
 * already on the device. Tests change the simulated package list and then ask the filter, which
 * reaches it over the Java bridge held by the same test world. Besides the answers they watch the
 * log and the number of live bridge handles, which must return to its starting value after normal
 * and failing queries alike.
 */
#include "framework/modules/cross_promotion/android/AdFilterAndroid.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/LogCapture.h"
#include "platform/android/InstalledPackages.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"
#include "tests/support/CrossPromoWorld.h"

namespace {

using Lumora::CrossPromo::AdFilterArgs;
using Lumora::CrossPromo::Android::AdFilterAndroid;
using Platform::Android::InstalledPackages;

class AdFilterTest : public ::testing::Test {
protected:
    AdFilterTest() {
        Platform::Android::RegisterStandIns(bridge());
        packages().Install("com.vantor.farm", true);
        packages().Install("com.vantor.widget", false);  // no launcher entry
    }
    Platform::Java::JavaBridge& bridge() { return framework.world.GetSystem<Platform::Java::JavaBridge>(); }
    InstalledPackages& packages() { return framework.world.GetSystem<InstalledPackages>(); }

    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    AdFilterAndroid filter;
};

TEST_F(AdFilterTest, AnAppCountsAsInstalledWhenItHasALaunchIntent) {
    const struct {
        const char* bundle;
        bool notInstalled;
    } cases[] = {
        {"com.vantor.farm", false},
        {"com.vantor.widget", true},  // installed, but nothing to launch
        {"com.vantor.absent", true},
        {"com.restaurant.idle", false},  // the game itself
    };
    // The running services hold theirs; the filter leaves none.
    const int servicesHandles = bridge().LiveHandles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundle);
        log.Clear();
        // The answer is negated: true means the app is absent or cannot be launched.
        EXPECT_EQ(filter.IsTargetAppNotInstalled(AdFilterArgs(c.bundle, c.bundle, "Name")), c.notInstalled);
        EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "AdFilter "), 1u);
        EXPECT_EQ(bridge().LiveHandles(), servicesHandles);
    }
    // The log is cleared on each pass, so just the line of the last case is left to look at, and
    // that case is the game itself.
    EXPECT_TRUE(log.Contains(R"(AdFilter {"bundleId":"com.restaurant.idle","numericId":"com.restaurant.idle",)"
                             R"("advertisingIdentifier":null,"idfv":null,"name":"Name"} isInstalled=True)"));
    // Asked afresh: an app installed meanwhile drops out.
    packages().Install("com.vantor.absent");
    EXPECT_FALSE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.vantor.absent", "com.vantor.absent")));
    EXPECT_FALSE(filter.CanShowAd(AdFilterArgs("x", "x")));
    EXPECT_EQ(filter.GetIosSchema(AdFilterArgs("x", "x")), std::nullopt);
}

TEST_F(AdFilterTest, TheExtraSetMatchesOnBothIdentifiersOnly) {
    // The entry makes an app that is not on the device count as installed. Bundle and numeric
    // identifier must both match, so 124 instead of 123 misses, while a different name changes
    // nothing.
    filter.AddToFilter(AdFilterArgs("com.vantor.absent", "123", "Old name"));
    EXPECT_FALSE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.vantor.absent", "123", "New name")));
    EXPECT_TRUE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.vantor.absent", "124", "Old name")));
    EXPECT_EQ(AdFilterArgs("a", "b", "x"), AdFilterArgs("a", "b", "y"));
    // Equality ignores the name, so the hash must ignore it too, or equal entries could land in
    // different buckets of a hash set.
    EXPECT_EQ(AdFilterArgs("a", "b", "x").GetHashCode(), AdFilterArgs("a", "b", "y").GetHashCode());
    // The product is taken in unsigned 32-bit arithmetic, where overflow wraps by definition; in
    // signed arithmetic it would be undefined. The final cast brings it back to the signed type of
    // the hash.
    const auto wrapped = static_cast<std::uint32_t>(AdFilterArgs::TextHash("a")) *
                         static_cast<std::uint32_t>(AdFilterArgs::TextHash("b")) * 19343u;
    EXPECT_EQ(AdFilterArgs("a", "b").GetHashCode(), static_cast<std::int32_t>(wrapped));
}

TEST_F(AdFilterTest, AFailingBridgeCountsTheAppAsNotInstalledAndWarnsOnce) {
    const int servicesHandles = bridge().LiveHandles();
    packages().SetQueriesFail(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.vantor.farm", "com.vantor.farm")));
    // Three failing queries give three result lines but a single warning, so a broken bridge does
    // not flood the log.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "AdFilter could not ask the package manager: "), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "AdFilter {"), 3u);
    EXPECT_EQ(bridge().LiveHandles(), servicesHandles);
    packages().SetQueriesFail(false);
    // A failure is not remembered: the next query that works finds the app again.
    EXPECT_FALSE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.vantor.farm", "com.vantor.farm")));
}

}  // namespace
