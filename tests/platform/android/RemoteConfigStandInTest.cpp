#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "platform/android/RemoteConfigSettings.h"
#include "platform/android/RemoteConfigStandIn.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"

namespace Platform::Android {
namespace {

using Java::JavaValue;

// The listener as the Java side sees it: each answer read at once, on the
// "Java" thread, into a line "Method fetched key=value,... removed:key,...".
class RecordingRemoteConfigListener final : public Java::JavaProxy {
public:
    explicit RecordingRemoteConfigListener(Java::JavaBridge& bridge) : JavaProxy(RemoteConfigStandIn::ListenerName), bridge_(bridge) {
        Handle("InitializeSucceeded", {}, [this](const std::vector<JavaValue>&) { return Add("InitializeSucceeded"); });
        Handle("FetchFailed", {}, [this](const std::vector<JavaValue>&) { return Add("FetchFailed"); });
        Handle("FetchSucceeded", {Java::JavaType::Object},
               [this](const std::vector<JavaValue>& arguments) { return Add("FetchSucceeded " + Read(arguments[0])); });
        Handle("UpdateValues", {Java::JavaType::Object},
               [this](const std::vector<JavaValue>& arguments) { return Add("UpdateValues " + Read(arguments[0])); });
    }
    // Returns a copy made under the lock, because the Java thread may still be adding lines.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    // The empty value is the handler's result for Java, as these callbacks return nothing.
    JavaValue Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        return {};
    }
    // Runs before Add takes the mutex, so the lock is not held during calls into the bridge. Each
    // returned object goes into a JavaObject that gives up its handle at the end of its scope,
    // which the later count of zero live handles relies on.
    std::string Read(const JavaValue& value) {
        Java::JavaObject result = bridge_.Hold(value);
        std::string text = bridge_.GetField(result, "fetched").AsBool() ? "fetched" : "cached";
        Java::JavaObject changed = bridge_.Hold(bridge_.Call(result, "getChangedEntries"));
        for (std::int32_t i = 0; i < bridge_.Call(changed, "size").AsInt(); ++i) {
            Java::JavaObject entry = bridge_.Hold(bridge_.Call(changed, "get", {JavaValue(i)}));
            text += " " + bridge_.GetField(entry, "key").AsString() + "=" + bridge_.GetField(entry, "value").AsString();
        }
        Java::JavaObject removed = bridge_.Hold(bridge_.Call(result, "getRemovedEntries"));
        // The list can be null, as when nothing was removed, and then the line has no "removed:"
        // part.
        if (removed) {
            text += " removed:";
            for (std::int32_t i = 0; i < bridge_.Call(removed, "size").AsInt(); ++i)
                text += " " + bridge_.Call(removed, "get", {JavaValue(i)}).AsString();
        }
        return text;
    }

    Java::JavaBridge& bridge_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class RemoteConfigStandInTest : public ::testing::Test {
protected:
    RemoteConfigStandInTest() { RegisterStandIns(bridge); }
    // The listener is set before initialize, otherwise the readiness answer could come with nobody
    // to receive it.
    void Start() {
        instance = bridge.Hold(bridge.CallStatic(RemoteConfigStandIn::JavaName, "getInstance"));
        bridge.Call(instance, "setListener", {JavaValue(std::static_pointer_cast<Java::JavaProxy>(listener))});
        bridge.Call(instance, "initialize", {JavaValue(std::int64_t{3600})});
    }
    // Waits for the Java thread, then returns all lines since the start, not just this fetch's
    // answer.
    std::vector<std::string> Fetch() {
        bridge.Call(instance, "fetch");
        bridge.WaitUntilIdle();
        return listener->Lines();
    }
    void WriteLocal(const std::string& text) {
        std::filesystem::create_directories(world.paths().PersistentDataPath());
        std::ofstream(world.paths().PersistentDataPath() / RemoteConfigSettings::FileName) << text;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    Java::JavaBridge& bridge = world.GetSystem<Java::JavaBridge>();
    RemoteConfigSettings& settings = world.GetSystem<RemoteConfigSettings>();
    // Declared after the world and bridge, so this reference to the listener is dropped while the
    // bridge it uses still exists.
    std::shared_ptr<RecordingRemoteConfigListener> listener = std::make_shared<RecordingRemoteConfigListener>(bridge);
    Java::JavaObject instance;
};

TEST_F(RemoteConfigStandInTest, TheDataFolderFileWinsOverThePackagedValuesAndAnythingElseFallsBack) {
    struct Case {
        const char* name;
        const char* local;  // none: no file
        std::map<std::string, std::string> values;
        bool error;
    };
    // A text value is taken as it is, while an object becomes its compact JSON text, so
    // {"x":{"y":2}} arrives as a string. A file that cannot be parsed gives the packaged values
    // plus a logged error.
    const std::vector<Case> cases = {
        {"packaged", nullptr, {{"CORE_CONFIG_DIFF", ""}}, false},
        {"local texts and objects", R"({"a":"1","CORE_CONFIG_DIFF":{"x":{"y":2}}})",
         {{"a", "1"}, {"CORE_CONFIG_DIFF", R"({"x":{"y":2}})"}}, false},
        {"broken local", "{not json", {{"CORE_CONFIG_DIFF", ""}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Testing::TestWorld fresh;
        // Removes a file an earlier case may have left, so that the case without one really tests
        // the packaged values.
        std::filesystem::remove(fresh.paths().PersistentDataPath() / RemoteConfigSettings::FileName);
        if (c.local) {
            std::filesystem::create_directories(fresh.paths().PersistentDataPath());
            std::ofstream(fresh.paths().PersistentDataPath() / RemoteConfigSettings::FileName) << c.local;
        }
        // The capture is shared by the cases, so an error logged by one must not count for the
        // next.
        log.Clear();
        EXPECT_EQ(fresh.GetSystem<RemoteConfigSettings>().Values(), c.values);
        EXPECT_EQ(log.Contains("could not be read"), c.error);
    }
}

TEST_F(RemoteConfigStandInTest, FetchesTellWhetherTheValuesChangedAndFailuresAndUpdatesComeAsScripted) {
    settings.SetValues({{"a", "1"}, {"b", "2"}});
    Start();
    bridge.WaitUntilIdle();
    EXPECT_EQ(listener->Lines(), std::vector<std::string>{"InitializeSucceeded"});
    Fetch();
    // The same values again: the entries are still listed, but the answer says cached.
    Fetch();
    settings.FailNextFetches(1);
    Fetch();
    // Changing a value tells the listener nothing by itself. The update below reports only c and
    // the removed b, and the new a=9 shows up with the next fetch, which counts as fetched because
    // the values differ.
    settings.SetValue("a", "9");
    settings.PushUpdate({{"c", "3"}}, {"b"});
    const std::vector<std::string> lines = Fetch();
    EXPECT_EQ(lines, (std::vector<std::string>{"InitializeSucceeded", "FetchSucceeded fetched a=1 b=2",
                                               "FetchSucceeded cached a=1 b=2", "FetchFailed",
                                               "UpdateValues fetched c=3 removed: b", "FetchSucceeded fetched a=9 c=3"}));
    // The failed fetch counts as well, the pushed update does not.
    EXPECT_EQ(settings.FetchCount(), 4);
    instance.Release();
    EXPECT_EQ(bridge.LiveHandles(), 0);
}

TEST_F(RemoteConfigStandInTest, AnswersCanBeHeldOrNeverComeAndReadinessWithheld) {
    settings.SetReportsReadiness(false);
    settings.SetMode(RemoteConfigSettings::Mode::HoldUntilReleased);
    Start();
    // Empty for two reasons: readiness is not reported, and the fetch answer is held. A held
    // answer does not keep the bridge busy, so the wait inside Fetch still returns.
    EXPECT_TRUE(Fetch().empty());
    EXPECT_EQ(settings.HeldAnswerCount(), 1u);
    settings.ReleaseHeldAnswers();
    bridge.WaitUntilIdle();
    EXPECT_EQ(listener->Lines(), std::vector<std::string>{"FetchSucceeded fetched CORE_CONFIG_DIFF="});
    settings.SetMode(RemoteConfigSettings::Mode::NeverAnswer);
    // The one line is the answer released earlier; this fetch adds none, and its answer is not
    // held for later either.
    EXPECT_EQ(Fetch().size(), 1u);
    EXPECT_EQ(settings.HeldAnswerCount(), 0u);
    // Calling a method name the object does not have comes back to the C++ caller as an exception.
    EXPECT_THROW(bridge.Call(bridge.Hold(bridge.CallStatic(RemoteConfigStandIn::JavaName, "getInstance")), "nothing"),
                 Java::JavaException);
}

}  // namespace
}  // namespace Platform::Android
