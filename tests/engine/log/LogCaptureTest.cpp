/*
 * Checks that LogCapture collects log messages while it lives and that the log copes with
 * throwing, logging and concurrent callers. The capture and the subscriptions work on process-wide
 * log state, so their scopes decide which messages they see.
 */
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Engine::Log;
using Engine::LogType;

TEST(LogCapture, CollectsWhileAliveAndRestoresTheConsole) {
    // The earlier state is remembered because the capture must restore what it found, which need
    // not be an enabled console.
    const bool before = Log::ConsoleEnabled();
    {
        Engine::Testing::LogCapture capture;
        EXPECT_FALSE(Log::ConsoleEnabled());
        Log::Error("save failed: disk full", "SaveDatasManager");
        Log::Exception(std::runtime_error("bad json"), "Loader");
        Log::Info("saved");
        EXPECT_EQ(capture.CountContaining(LogType::Error, "disk full"), 1u);
        EXPECT_EQ(capture.CountContaining(LogType::Error, "other"), 0u);
        EXPECT_EQ(capture.CountContaining(LogType::Exception, "bad json"), 1u);
        ASSERT_EQ(capture.messages().size(), 3u);
        EXPECT_EQ(capture.messages()[1].context, "Loader");
        capture.Clear();
        EXPECT_TRUE(capture.messages().empty());
    }
    EXPECT_EQ(Log::ConsoleEnabled(), before);
}

TEST(LogCapture, FaultySubscribersDoNotStopOthersOrRecurse) {
    Engine::Testing::LogCapture capture;
    auto thrower = Log::Subscribe([](const Engine::LogMessage&) { throw std::runtime_error("subscriber broke"); });
    int echoed = 0;
    // Logs from inside a subscriber. Its warning is not handed to subscribers again, so echoed
    // stops at 1 and capture sees no warning.
    auto echo = Log::Subscribe([&](const Engine::LogMessage& m) {
        ++echoed;
        Log::Warning("echo of " + m.message);  // would recurse without the guard
    });
    Log::Info("hello");
    EXPECT_EQ(echoed, 1);
    EXPECT_EQ(capture.CountContaining(LogType::Log, "hello"), 1u);
    EXPECT_EQ(capture.Count(LogType::Warning), 0u);  // a nested message reaches the console only
}

TEST(LogCapture, MessagesFromManyThreadsAllArrive) {
    Engine::Testing::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value, as the loop goes on changing it while the thread runs.
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) Log::Info("worker " + std::to_string(t));
        });
    }
    // Joining first ensures that the 4 x 250 = 1000 messages have been logged before they are
    // counted.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(capture.CountContaining(LogType::Log, "worker"), 1000u);
    EXPECT_EQ(capture.CountContaining(LogType::Log, "worker 3"), 250u);
}

}  // namespace
