#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/tasks/WorkerThread.h"
#include "platform/java/JavaCallRecord.h"
#include "platform/java/JavaClassStandIn.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaInstance.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"
#include "platform/java/JavaValue.h"

namespace Platform::Java {

// The bridge to the (simulated) Java side: `world.GetSystem<JavaBridge>()`.
// Calls come from any thread and are serialised by one lock; listener proxies
// are called by the Java side on the bridge's one worker thread, "Java".
// Every failure is a JavaException to the caller; the bridge stays usable.
class JavaBridge final : public Engine::WorldSystem {
public:
    static constexpr const char* ThreadName = "Java";
    static constexpr const char* ActivityClassName = "android.app.Activity";

    explicit JavaBridge(Engine::World& world);
    ~JavaBridge() override;

    void RegisterClass(std::string javaName, std::shared_ptr<JavaClassStandIn> standIn);
    bool HasClass(const std::string& javaName) const;

    // A handle on the class itself, for static calls.
    JavaObject FindClass(const std::string& className);
    JavaValue CallStatic(const std::string& className, const std::string& method, const std::vector<JavaValue>& arguments = {});
    JavaValue CallStatic(const JavaObject& javaClass, const std::string& method, const std::vector<JavaValue>& arguments = {});
    JavaValue Call(const JavaObject& object, const std::string& method, const std::vector<JavaValue>& arguments = {});
    JavaObject New(const std::string& className, const std::vector<JavaValue>& arguments = {});
    JavaValue GetField(const JavaObject& object, const std::string& name);
    // A handle on an object a call answered (null for a null value).
    JavaObject Hold(const JavaValue& object);
    // The application's activity.
    JavaObject CurrentActivity();

    // The Java side calling a listener: queued on the "Java" thread.
    void CallProxy(std::shared_ptr<JavaProxy> proxy, std::string method, std::vector<JavaValue> arguments);
    void PostToJavaThread(std::function<void()> job);
    // Until everything queued on the "Java" thread has run (tests).
    void WaitUntilIdle();
    bool IsJavaThread() const { return javaThread_.IsCurrentThread(); }

    int LiveHandles() const { return liveHandles_->load(); }
    std::vector<JavaCallRecord> CallLog() const;
    void ClearCallLog();

private:
    const JavaClassStandIn& ClassOf(const std::string& className, const std::string& method) const;
    void Record(std::string kind, std::string className, std::string method, const std::vector<JavaValue>& arguments);
    JavaValue Run(const std::string& className, const std::string& method, const std::vector<JavaOverload>& overloads,
                  JavaInstance* self, const std::vector<JavaValue>& arguments);
    JavaObject MakeHandle(std::shared_ptr<JavaInstance> target);

    mutable std::recursive_mutex mutex_;
    std::map<std::string, std::shared_ptr<JavaClassStandIn>> classes_;
    std::vector<JavaCallRecord> log_;
    std::shared_ptr<std::atomic<int>> liveHandles_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<JavaInstance> activity_;
    // Last: joined first, so its jobs never see the members gone.
    Engine::WorkerThread javaThread_{ThreadName};
};

}  // namespace Platform::Java
