#pragma once
// Fake services for the service host's tests: each records its start and
// stop in one journal; what it answers is set per test.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/modules/foundation/AsyncCoreService.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/foundation/ReflectionUtility.h"

namespace ServiceFakes {

enum class Outcome { Succeed, Fail, Throw, Later };

struct Journal {
    std::vector<std::string> events;  // "+Name" started, "-Name" stopped
    std::map<std::string, Outcome> outcomes;
    std::map<std::string, std::function<void(bool)>> pending;  // async completions held by the test
    int created = 0;
};

inline Journal& journal() {
    static Journal j;
    return j;
}

// A synchronous service named by its registered type.
template <int N>
class Sync : public Lumora::CoreService {
public:
    Sync() { ++journal().created; }
    static inline std::string name;
    bool IsInitialized() const override { return CoreService::IsInitialized() && !failed_; }

protected:
    void InitializeService() override {
        journal().events.push_back("+" + name);
        auto it = journal().outcomes.find(name);
        Outcome outcome = it == journal().outcomes.end() ? Outcome::Succeed : it->second;
        if (outcome == Outcome::Throw) throw std::runtime_error("refused to start");
        failed_ = outcome == Outcome::Fail;
    }
    void DeinitializeService() override { journal().events.push_back("-" + name); }

private:
    bool failed_ = false;
};

template <int N>
class Async : public Lumora::AsyncCoreService {
public:
    Async() { ++journal().created; }
    static inline std::string name;

protected:
    void InitializeService(std::function<void(bool)> callback) override {
        journal().events.push_back("+" + name);
        auto it = journal().outcomes.find(name);
        Outcome outcome = it == journal().outcomes.end() ? Outcome::Succeed : it->second;
        if (outcome == Outcome::Later) journal().pending[name] = std::move(callback);
        else callback(outcome == Outcome::Succeed);
    }
    void DeinitializeService(std::function<void()> callback) override {
        journal().events.push_back("-" + name);
        callback();
    }
};

}  // namespace ServiceFakes
