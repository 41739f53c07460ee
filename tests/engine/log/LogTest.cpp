/*
 * Checks that a log subscription lasts as long as the object Subscribe returns: messages sent
 * after its scope closes no longer reach the callback.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Log, SubscribersReceiveUntilTheirSubscriptionEnds) {
    Engine::Log::SetConsoleEnabled(false);
    std::vector<Engine::LogMessage> seen;
    {
        auto sub = Engine::Log::Subscribe([&](const Engine::LogMessage& m) { seen.push_back(m); });
        Engine::Log::Error("broken", "Kiosk");
        Engine::Log::Warning("careful");
    }
    // The size check below proves this message was not delivered.
    Engine::Log::Info("after");
    Engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, Engine::LogType::Error);
    EXPECT_EQ(seen[0].message, "broken");
    EXPECT_EQ(seen[0].context, "Kiosk");
    EXPECT_EQ(seen[1].type, Engine::LogType::Warning);
}

}  // namespace
