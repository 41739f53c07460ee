/*
 * Plays a consent choice through the restaurant scene, from the first acceptance to the withdrawal
 * in the settings, and judges it by the calls logged at the Java bridge. Buttons are found and
 * pressed through the screen dump, some by the end of their id. Bridge work finishes apart from
 * the frames, so the test settles both before it reads the log. The log grows through the test, so
 * the later expected lists hold the acceptance followed by the denial, until it is cleared for the
 * last check.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "game/scene/RestaurantScene.h"
#include "platform/java/JavaBridge.h"
#include "tests/support/FrameworkStart.h"
#include "tests/support/ReturningPlayer.h"

namespace {

// The id of the listed element whose id ends with "/" + name.
std::string ConsentTestIdEndingWith(Engine::World& world, std::string_view name) {
    // The slash makes the whole last part of the id count: "Privacy" matches "Panel/Privacy" but
    // not "Panel/NoPrivacy". The first match in list order wins.
    const std::string suffix = "/" + std::string(name);
    // The size test comes first because the subtraction is unsigned and would wrap around for an
    // id shorter than the suffix.
    for (const auto& item : Engine::ScreenDump::List(world))
        if (item.id.size() >= suffix.size() && item.id.compare(item.id.size() - suffix.size(), suffix.size(), suffix) == 0)
            return item.id;
    return {};
}

std::vector<std::string> ConsentTestArguments(const Platform::Java::JavaBridge& bridge, const std::string& method) {
    std::vector<std::string> found;
    // Keeps the order of the calls, and a call without arguments still adds an empty string, so
    // the length of the result is the number of calls.
    for (const auto& call : bridge.CallLog())
        if (call.method == method) found.push_back(call.arguments.empty() ? "" : call.arguments.front());
    return found;
}

// The player accepts on the first launch, then withdraws from the settings.
TEST(ConsentPrivacyButtonTest, ThePrivacyButtonOpensTheSecondLayerAndDenyAllWithdraws) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    TestSupport::MarkOnboardingDone(world.prefs());
    Game::RestaurantScene::Register(world);
    world.LoadScene(Game::RestaurantScene::BuildIndex);
    TestSupport::StartPackagedFramework(world);
    auto& bridge = world.GetSystem<Platform::Java::JavaBridge>();
    // An answer from the bridge may be taken up only in the next frame, and that frame may start
    // further bridge work. Four rounds of waiting and stepping let such a chain run on.
    auto settle = [&] {
        for (int i = 0; i < 4; ++i) {
            bridge.WaitUntilIdle();
            world.StepFrame();
        }
    };
    settle();
    ASSERT_TRUE(Engine::ScreenDump::Press(world, "ConsentDialog/AcceptAll")) << Engine::ScreenDump::Text(world);
    settle();
    // The whole list is compared, so a second setConsent call would fail here as well as a wrong
    // value.
    EXPECT_EQ(ConsentTestArguments(bridge, "setConsent"), (std::vector<std::string>{"boolean true"}));

    const std::string settings = ConsentTestIdEndingWith(world, "SettingsButton");
    ASSERT_FALSE(settings.empty()) << Engine::ScreenDump::Text(world);
    ASSERT_TRUE(Engine::ScreenDump::Press(world, settings));
    world.Advance(1.0f);
    const std::string privacy = ConsentTestIdEndingWith(world, "Privacy");
    ASSERT_FALSE(privacy.empty()) << Engine::ScreenDump::Text(world);
    ASSERT_TRUE(Engine::ScreenDump::Press(world, privacy)) << Engine::ScreenDump::Text(world);
    settle();
    EXPECT_NE(Engine::ScreenDump::Find(world, "ConsentDialog/Close"), nullptr) << "the second layer";
    ASSERT_TRUE(Engine::ScreenDump::Press(world, "ConsentDialog/DenyAll"));
    settle();
    EXPECT_EQ(ConsentTestArguments(bridge, "setConsent"), (std::vector<std::string>{"boolean true", "boolean false"}));
    EXPECT_EQ(ConsentTestArguments(bridge, "setCrashlyticsCollectionEnabled"),
              (std::vector<std::string>{"boolean true", "boolean false"}));
    // Drops the calls made while consent was given, so the check below sees only what follows the
    // withdrawal.
    bridge.ClearCallLog();
    if (auto firebase = Core::GetService<Lumora::Firebase::IFirebaseService>()) firebase->LogEvent("after_withdrawal");
    EXPECT_TRUE(ConsentTestArguments(bridge, "logEvent").empty());
    // These parts are shut down through static calls rather than by the world's own end, and Quit
    // needs the world still alive.
    Lumora::FrameworkBoot::Quit(world);
    Lumora::Exceptions::Deinitialize();
    Lumora::Utility::ThreadUtility::Reset();
}

}  // namespace
