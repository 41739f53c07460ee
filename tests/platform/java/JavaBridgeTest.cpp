/*
 * Tests the Java bridge against a small Java class written in C++. The fixture registers that
 * class by name in a new world, and the tests then call it through the bridge, which picks an
 * overload by argument types, logs the call and turns failures into JavaException. Objects come
 * back as handles that the bridge counts until they are released. Calls to a listener run later on
 * a thread named "Java", so a test waits for the bridge to be idle before it reads what the
 * listener saw.
 */
#include "platform/java/JavaBridge.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace {

using Platform::Java::JavaBridge;
using Platform::Java::JavaClassStandIn;
using Platform::Java::JavaException;
using Platform::Java::JavaInstance;
using Platform::Java::JavaObject;
using Platform::Java::JavaProxy;
using Platform::Java::JavaType;
using Platform::Java::JavaValue;

// A small Java class: overloads by type, a constructor, an instance method,
// a field, and a method that fails on purpose.
class CounterClass final : public JavaClassStandIn {
public:
    // Each "describe" overload answers with the name of its own type, so the returned text tells
    // the tests which one was picked.
    CounterClass() {
        AddStatic("describe", {JavaType::Int}, [](const std::vector<JavaValue>& a) { return JavaValue("int:" + std::to_string(a[0].AsInt())); });
        AddStatic("describe", {JavaType::Long}, [](const std::vector<JavaValue>& a) { return JavaValue("long:" + std::to_string(a[0].AsLong())); });
        AddStatic("describe", {JavaType::Double}, [](const std::vector<JavaValue>&) { return JavaValue("double"); });
        AddStatic("describe", {JavaType::String}, [](const std::vector<JavaValue>& a) { return JavaValue("String:" + a[0].AsString()); });
        AddStatic("describe", {JavaType::Boolean, JavaType::String}, [](const std::vector<JavaValue>& a) {
            return JavaValue(std::string(a[0].AsBool() ? "yes:" : "no:") + a[1].AsString());
        });
        // The return type is written out because the body only throws, and the lambda would
        // otherwise be deduced to return void.
        AddStatic("fail", {}, [](const std::vector<JavaValue>&) -> JavaValue {
            throw JavaException("java.lang.IllegalStateException: broken on purpose");
        });
        // The state lives in a named field of the instance, which is why the bridge's GetField can
        // read "count" without help from this class.
        AddConstructor({JavaType::Int}, [](const std::vector<JavaValue>& a) {
            auto self = std::make_shared<JavaInstance>("com.example.Counter");
            self->SetField("count", a[0]);
            return self;
        });
        // Reads the field, adds, and stores the sum before returning it. A counter made with 40
        // gives 42 for add(2), and its field then holds 42 as well.
        AddMethod("add", {JavaType::Int}, [](JavaInstance& self, const std::vector<JavaValue>& a) {
            JavaValue next(self.GetField("count").AsInt() + a[0].AsInt());
            self.SetField("count", next);
            return next;
        });
    }
};

class BridgeFixture : public ::testing::Test {
protected:
    // The bridge reference is set by its member initializer before this body runs, so the class is
    // known before a test's first call.
    BridgeFixture() { bridge.RegisterClass("com.example.Counter", std::make_shared<CounterClass>()); }

    // Declared before the world, so it is already capturing while the world is built and still
    // there when the world is destroyed.
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    // Taken from the world, so it must stay declared after it.
    JavaBridge& bridge = world.GetSystem<JavaBridge>();
};

// The table covers overload choice and failure texts. The rest follows an object from its creation
// to the release of its handle.
TEST_F(BridgeFixture, CallsPickTheOverloadJavaWouldAndFailuresNameWhatFailed) {
    struct Case {
        const char* name;
        // Kept as a function so that the call runs inside the loop, under its trace name, and not
        // while the table is being built.
        std::function<JavaValue()> call;
        const char* result;  // empty: a JavaException naming `failure`
        const char* failure;
    };
    // A float has no overload of its own and goes to double, and null goes to String and reads as
    // empty text. A single boolean fits nothing, and the error then lists the argument types as
    // "describe(boolean)".
    const Case cases[] = {
        {"exact int", [&] { return bridge.CallStatic("com.example.Counter", "describe", {JavaValue(7)}); }, "int:7", ""},
        {"exact long", [&] { return bridge.CallStatic("com.example.Counter", "describe", {JavaValue(std::int64_t{9})}); }, "long:9", ""},
        {"float widens to double", [&] { return bridge.CallStatic("com.example.Counter", "describe", {JavaValue(1.5f)}); }, "double", ""},
        {"two arguments", [&] { return bridge.CallStatic("com.example.Counter", "describe", {JavaValue(true), JavaValue("x")}); }, "yes:x", ""},
        {"null fits String", [&] { return bridge.CallStatic("com.example.Counter", "describe", {JavaValue()}); }, "String:", ""},
        {"unknown class", [&] { return bridge.CallStatic("com.example.Missing", "describe", {JavaValue(1)}); }, "", "com.example.Missing"},
        {"unknown method", [&] { return bridge.CallStatic("com.example.Counter", "nothing", {}); }, "", "com.example.Counter.nothing"},
        {"unmatched arguments", [&] { return bridge.CallStatic("com.example.Counter", "describe", {JavaValue(true)}); }, "", "describe(boolean)"},
        {"raised on purpose", [&] { return bridge.CallStatic("com.example.Counter", "fail", {}); }, "", "broken on purpose (in com.example.Counter.fail)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty result marks a case that has to throw.
        if (*c.result != '\0') {
            EXPECT_EQ(c.call().AsString(), c.result);
            continue;
        }
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            // Looks for a part of the message, since the bridge adds context: the text thrown by
            // "fail" gains "(in com.example.Counter.fail)".
            EXPECT_NE(std::string(e.what()).find(c.failure), std::string::npos) << e.what();
        }
        // The bridge stays usable after a failure.
        EXPECT_EQ(bridge.CallStatic("com.example.Counter", "describe", {JavaValue(1)}).AsString(), "int:1");
    }

    JavaObject counter = bridge.New("com.example.Counter", {JavaValue(40)});
    EXPECT_EQ(bridge.Call(counter, "add", {JavaValue(2)}).AsInt(), 42);
    EXPECT_EQ(bridge.GetField(counter, "count").AsInt(), 42);
    EXPECT_THROW(bridge.GetField(counter, "missing"), JavaException);
    // "add" exists, but not for a String. Overloads are matched for instance methods and
    // constructors just as for static ones.
    EXPECT_THROW(bridge.Call(counter, "add", {JavaValue("two")}), JavaException);
    EXPECT_THROW(bridge.New("com.example.Counter", {JavaValue("x")}), JavaException);
    JavaObject viaClass = bridge.FindClass("com.example.Counter");
    // A class handle from FindClass can stand in for the class name in a static call.
    EXPECT_EQ(bridge.CallStatic(viaClass, "describe", {JavaValue(3)}).AsString(), "int:3");
    EXPECT_THROW(bridge.FindClass("com.example.Missing"), JavaException);
    JavaObject activity = bridge.CurrentActivity();
    EXPECT_EQ(activity.Target()->ClassName(), JavaBridge::ActivityClassName);

    // The three are counter, viaClass and activity. The calls that threw above left no handle
    // behind.
    EXPECT_EQ(bridge.LiveHandles(), 3);
    counter.Release();
    counter.Release();  // a second release does nothing
    viaClass.Release();
    // Assigning an empty object releases the handle held before. The count goes from 3 to 2 with
    // the first release of counter, to 1 with viaClass and to 0 here.
    activity = JavaObject();
    EXPECT_EQ(bridge.LiveHandles(), 0);
}

TEST_F(BridgeFixture, TheCallLogKeepsEveryCallInOrderWithTypedArguments) {
    bridge.CallStatic("com.example.Counter", "describe", {JavaValue(false), JavaValue("id")});
    JavaObject counter = bridge.New("com.example.Counter", {JavaValue(1)});
    bridge.Call(counter, "add", {JavaValue(2)});
    // No overload takes a double and an int, so this throws, yet it still becomes the fourth log
    // entry.
    EXPECT_THROW(bridge.CallStatic("com.example.Counter", "describe", {JavaValue(1.0), JavaValue(2)}), JavaException);
    const auto calls = bridge.CallLog();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, "static");
    EXPECT_EQ(calls[0].method, "describe");
    // An argument is logged as its type and value, with strings in quotes. The type tells an int 2
    // from a long 2.
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"boolean false", "String \"id\""}));
    EXPECT_EQ(calls[1].kind, "new");
    EXPECT_EQ(calls[2].kind, "instance");
    EXPECT_EQ(calls[2].arguments, (std::vector<std::string>{"int 2"}));
    EXPECT_EQ(calls[3].arguments, (std::vector<std::string>{"double 1", "int 2"}));  // failed calls are logged too
}

class RecordingListener final : public JavaProxy {
public:
    RecordingListener() : JavaProxy("com.example.Listener") {
        Handle("onValue", {JavaType::String}, [this](const std::vector<JavaValue>& a) {
            char name[16] = {};
            // 16 bytes is the Linux limit for a thread name, including the closing zero.
            pthread_getname_np(pthread_self(), name, sizeof name);
            threads.push_back(name);
            values.push_back(a[0].AsString());
            return JavaValue();
        });
    }
    // Written on the Java thread without a lock, so these may be read only after the bridge has
    // become idle.
    std::vector<std::string> threads;
    std::vector<std::string> values;
};

// CallProxy does not hand a listener's failure back to its caller, so the unknown callback shows
// up in the log and the calls before it are unaffected.
TEST_F(BridgeFixture, ListenersAreCalledByNameOnTheJavaThread) {
    auto listener = std::make_shared<RecordingListener>();
    bridge.CallProxy(listener, "onValue", {JavaValue("first")});
    bridge.CallProxy(listener, "onValue", {JavaValue("second")});
    bridge.CallProxy(listener, "noSuchCallback", {});  // logged as an error, the thread goes on
    bridge.WaitUntilIdle();
    EXPECT_EQ(listener->values, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(listener->threads, (std::vector<std::string>{"Java", "Java"}));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "noSuchCallback"), 1u);
    EXPECT_EQ(bridge.CallLog().back().thread, "Java");
    // Invoked directly, without the bridge, the proxy throws to its caller when the argument type
    // does not match.
    EXPECT_THROW(listener->Invoke("onValue", {JavaValue(1)}), JavaException);
}

TEST_F(BridgeFixture, CallsFromFourThreadsAtOnceAreAllLogged) {
    constexpr int perThread = 200;
    std::vector<std::thread> threads;
    std::atomic<int> failures = 0;
    for (int t = 0; t < 4; ++t) {
        // The thread number is copied because the loop variable changes while the threads run. The
        // failure counter is shared, hence atomic.
        threads.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                JavaObject counter = bridge.New("com.example.Counter", {JavaValue(t)});
                // Each counter starts at t and gets i added once, so thread 3 at i = 199 expects
                // 202. Another sum would mean that objects of different threads were mixed up.
                if (bridge.Call(counter, "add", {JavaValue(i)}).AsInt() != t + i) ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    // Each round logs one "new" and one "instance" call: 4 threads times 200 rounds times 2 is
    // 1600. The handles end with their rounds, so none is left.
    EXPECT_EQ(bridge.CallLog().size(), 4u * perThread * 2);
    EXPECT_EQ(bridge.LiveHandles(), 0);
}

}  // namespace
