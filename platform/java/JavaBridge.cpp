#include "platform/java/JavaBridge.h"

#include <pthread.h>

#include <stdexcept>
#include <utility>

namespace Platform::Java {

namespace {

constexpr const char* kJavaClassClass = "java.lang.Class";

std::string JavaBridgeThreadName() {
    // Linux thread names hold at most 15 characters and a closing zero.
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return "?";
    return name;
}

}  // namespace

JavaBridge::JavaBridge(Engine::World& world) : WorldSystem(world) {
    activity_ = std::make_shared<JavaInstance>(ActivityClassName);
    classes_[ActivityClassName] = std::make_shared<JavaClassStandIn>();
}

JavaBridge::~JavaBridge() = default;

void JavaBridge::RegisterClass(std::string javaName, std::shared_ptr<JavaClassStandIn> standIn) {
    if (javaName.empty() || !standIn) throw std::invalid_argument("JavaBridge::RegisterClass: a name and a class are needed");
    std::lock_guard lock(mutex_);
    // Registering a name again replaces its earlier class, the activity's included.
    classes_[std::move(javaName)] = std::move(standIn);
}

bool JavaBridge::HasClass(const std::string& javaName) const {
    std::lock_guard lock(mutex_);
    return classes_.count(javaName) != 0;
}

// The caller must hold mutex_. `method` serves only to fill in the exception when the class is not
// registered.
const JavaClassStandIn& JavaBridge::ClassOf(const std::string& className, const std::string& method) const {
    auto it = classes_.find(className);
    if (it == classes_.end()) throw JavaException(className, method, "java.lang.ClassNotFoundException: " + className);
    return *it->second;
}

// The caller must hold mutex_. Callers record before the class lookup, so a call that then fails
// is still in the log. Arguments are kept as descriptions, and the thread name is that of the
// thread recording.
void JavaBridge::Record(std::string kind, std::string className, std::string method, const std::vector<JavaValue>& arguments) {
    JavaCallRecord record{std::move(kind), std::move(className), std::move(method), {}, JavaBridgeThreadName()};
    record.arguments.reserve(arguments.size());
    for (const JavaValue& argument : arguments) record.arguments.push_back(argument.Describe());
    log_.push_back(std::move(record));
}

// Choose picks the overload and fills `converted`, which the body gets in place of the raw
// arguments. `self` is null for statics and constructors. The body runs with the caller's lock on
// mutex_ still held.
JavaValue JavaBridge::Run(const std::string& className, const std::string& method, const std::vector<JavaOverload>& overloads,
                          JavaInstance* self, const std::vector<JavaValue>& arguments) {
    std::vector<JavaValue> converted;
    const JavaOverload& chosen = JavaOverload::Choose(overloads, className, method, arguments, converted);
    try {
        return chosen.body(self, converted);
    } catch (const JavaException& e) {
        // An exception that already names its class passes unchanged; one without gets this call's
        // class and method. Other standard exceptions are wrapped below, so a body throwing
        // std::runtime_error("x") gives "java.lang.RuntimeException: x".
        if (!e.ClassName().empty()) throw;
        throw JavaException(className, method, e.Description());
    } catch (const std::exception& e) {
        throw JavaException(className, method, std::string("java.lang.RuntimeException: ") + e.what());
    }
}

JavaObject JavaBridge::MakeHandle(std::shared_ptr<JavaInstance> target) { return JavaObject(liveHandles_, std::move(target)); }

JavaObject JavaBridge::FindClass(const std::string& className) {
    std::lock_guard lock(mutex_);
    Record("class", className, "", {});
    // Called only for its exception when the class is not registered.
    ClassOf(className, "<class>");
    auto handle = std::make_shared<JavaInstance>(kJavaClassClass);
    // The handle is a java.lang.Class instance whose "name" field the handle form of CallStatic
    // reads back to find the class.
    handle->SetField("name", JavaValue(className));
    return MakeHandle(std::move(handle));
}

JavaValue JavaBridge::CallStatic(const std::string& className, const std::string& method,
                                 const std::vector<JavaValue>& arguments) {
    std::lock_guard lock(mutex_);
    Record("static", className, method, arguments);
    const std::vector<JavaOverload>* overloads = ClassOf(className, method).StaticMethods(method);
    if (overloads == nullptr)
        throw JavaException(className, method,
                            "java.lang.NoSuchMethodError: " + JavaOverload::Signature(className, method, arguments));
    return Run(className, method, *overloads, nullptr, arguments);
}

JavaValue JavaBridge::CallStatic(const JavaObject& javaClass, const std::string& method,
                                 const std::vector<JavaValue>& arguments) {
    if (javaClass.IsNull() || javaClass.Target()->ClassName() != kJavaClassClass)
        throw JavaException(kJavaClassClass, method, "java.lang.NullPointerException: no class handle");
    // No lock is taken here, as the overload by name takes it and does the recording.
    return CallStatic(javaClass.Target()->GetField("name").AsString(), method, arguments);
}

JavaValue JavaBridge::Call(const JavaObject& object, const std::string& method, const std::vector<JavaValue>& arguments) {
    // A null object is refused before the lock and the record, so such a call leaves no log entry.
    if (object.IsNull()) throw JavaException("null", method, "java.lang.NullPointerException: call on a null object");
    const std::string& className = object.Target()->ClassName();
    std::lock_guard lock(mutex_);
    Record("instance", className, method, arguments);
    const std::vector<JavaOverload>* overloads = ClassOf(className, method).Methods(method);
    if (overloads == nullptr)
        throw JavaException(className, method,
                            "java.lang.NoSuchMethodError: " + JavaOverload::Signature(className, method, arguments));
    return Run(className, method, *overloads, object.Target().get(), arguments);
}

JavaObject JavaBridge::New(const std::string& className, const std::vector<JavaValue>& arguments) {
    std::lock_guard lock(mutex_);
    Record("new", className, "<init>", arguments);
    const JavaClassStandIn& standIn = ClassOf(className, "<init>");
    // A constructor's body has no `self`; it returns the new object as its value, and anything of
    // another type is refused below.
    JavaValue made = Run(className, "<init>", standIn.Constructors(), nullptr, arguments);
    if (made.Type() != JavaType::Object)
        throw JavaException(className, "<init>", "java.lang.InstantiationException: the constructor made nothing");
    return MakeHandle(made.AsObject());
}

JavaValue JavaBridge::GetField(const JavaObject& object, const std::string& name) {
    if (object.IsNull()) throw JavaException("null", name, "java.lang.NullPointerException: field of a null object");
    std::lock_guard lock(mutex_);
    Record("field", object.Target()->ClassName(), name, {});
    try {
        return object.Target()->GetField(name);
    } catch (const JavaException& e) {
        // Rethrown with the object's class and the field's name, keeping the description.
        throw JavaException(object.Target()->ClassName(), name, e.Description());
    }
}

JavaObject JavaBridge::Hold(const JavaValue& object) {
    // A null value gives an empty handle instead of an exception.
    if (object.IsNull()) return {};
    return MakeHandle(object.AsObject());
}

// Each call wraps the same instance, made in the constructor.
JavaObject JavaBridge::CurrentActivity() { return MakeHandle(activity_); }

void JavaBridge::CallProxy(std::shared_ptr<JavaProxy> proxy, std::string method, std::vector<JavaValue> arguments) {
    if (!proxy) throw std::invalid_argument("JavaBridge::CallProxy: no proxy");
    // The entry is recorded when the job runs, not when it is posted, so it carries the Java
    // thread's name and falls in the order of execution.
    PostToJavaThread([this, proxy = std::move(proxy), method = std::move(method), arguments = std::move(arguments)] {
        {
            std::lock_guard lock(mutex_);
            Record("proxy", proxy->InterfaceName(), method, arguments);
        }
        // Invoked after the lock is released, so a listener can call the bridge again and does not
        // hold up other threads' calls while it runs.
        proxy->Invoke(method, arguments);
    });
}

void JavaBridge::PostToJavaThread(std::function<void()> job) { javaThread_.Post(std::move(job)); }

void JavaBridge::WaitUntilIdle() { javaThread_.WaitUntilIdle(); }

std::vector<JavaCallRecord> JavaBridge::CallLog() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void JavaBridge::ClearCallLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

}  // namespace Platform::Java
