#include "framework/modules/cross_promotion/android/AndroidCallbackHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/modules/foundation/ThreadUtility.h"
#include "platform/android/StandIns.h"
#include "platform/android/WebViewStandIn.h"
#include "platform/java/JavaBridge.h"
#include "tests/support/CrossPromoWorld.h"

namespace AndroidCallbackHandlerTesting {

using Lumora::CrossPromo::Android::AndroidCallbackHandler;
using Platform::Android::WebViewStandIn;

TEST(AndroidCallbackHandlerTest, PlugInEventsReachTheCallbackOnTheMainThreadAtTheNextFrame) {
    Tests::CrossPromoWorld framework;
    auto& bridge = framework.world.GetSystem<Platform::Java::JavaBridge>();
    Platform::Android::RegisterStandIns(bridge);
    std::vector<std::string> events;
    // Would also stay true if the callback never ran, so it means something only together with the
    // comparison of the events.
    bool allOnMain = true;
    auto handler = std::make_shared<AndroidCallbackHandler>(
        [&](const std::string& adId, const std::string& eventId, const std::string& data) {
            allOnMain = allOnMain && Lumora::Utility::ThreadUtility::IsMainThread();
            events.push_back(adId + " " + eventId + " " + data);
        });
    bridge.CallStatic(WebViewStandIn::BannerClass, "SetAdEventListener",
                      {Platform::Java::JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(handler))});
    auto& view = framework.world.GetSystem<WebViewStandIn>();
    view.SendRawEvent(WebViewStandIn::Kind::Banner, "b1", "shown", "true");
    // The data is not valid JSON and must still arrive unchanged.
    view.SendRawEvent(WebViewStandIn::Kind::Banner, "b1", "click", "{broken");
    // Lets the plug-in's calls finish first; otherwise an empty list could just mean that they had
    // not happened yet.
    bridge.WaitUntilIdle();
    EXPECT_TRUE(events.empty()) << "never inside the plug-in's call";
    framework.StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"b1 shown true", "b1 click {broken"}));
    EXPECT_TRUE(allOnMain);
}

}  // namespace AndroidCallbackHandlerTesting
