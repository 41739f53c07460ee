#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/framework/logger_configurator/LoggerFixture.h"

using namespace LoggerTesting;

namespace {

// Eight threads log while the main thread patches the logger's node: every
// admitted line arrives whole, exactly once.
TEST(LoggerStressTest, ThreadsLogWhileTheNodeIsPatched) {
    Engine::Testing::LogCapture console;
    ConfiguredLogging logging(std::string(R"({")") + NodeKey +
                              R"(":{"releaseBuildFilterSettings":{"outputType":"Tests.CaptureOutput","typeFilter":6,
                                   "autogenerateCategories":true},
                                   "customCategories":[{"category":"Lumora","logTypeFilter":7}]}})");
    auto logger = logging.MakeLogger();
    logging.Bind();
    constexpr int Threads = 8;
    constexpr int PerThread = 1500;
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < PerThread; ++i) {
                logger->Log([&] { return "worker " + std::to_string(t) + " message " + std::to_string(i) + " end"; }, 0,
                            Severity::Error);
                logger->Log("an info that may or may not pass", 0, Severity::Info);
            }
        });
    }
    go = true;
    for (int patch = 0; patch < 1000; ++patch) {
        // Appended piece by piece: g++ 12 sees a false bounds fault in the chained form.
        std::string text = R"({")";
        text += NodeKey;
        text += R"(":{"releaseBuildFilterSettings":{"typeFilter":")";
        text += patch % 2 == 0 ? "7" : "6";
        text += R"("}}})";
        logging.Patch(text);
    }
    for (auto& worker : workers) worker.join();

    std::map<int, int> next;
    int errors = 0;
    for (const Line& line : sink.Lines()) {
        if (line.severity != Severity::Error) continue;
        ++errors;
        int thread = -1;
        int index = -1;
        char end[4] = {};
        ASSERT_EQ(std::sscanf(line.text.c_str(), "worker %d message %d %3s", &thread, &index, end), 3) << line.text;
        EXPECT_STREQ(end, "end");
        EXPECT_EQ(index, next[thread]++) << "thread " << thread;  // in order, none lost or repeated
    }
    EXPECT_EQ(errors, Threads * PerThread);
    EXPECT_EQ(logger->OutputConfigurations().size(), 1u);
    EXPECT_FALSE(console.Contains("worker"));  // never sent to the built-in console meanwhile
}

}  // namespace
