/*
 * Drives two remote-config implementations through the same fetch scenarios: a scripted subclass
 * whose answers are plain text, and the Android one over a simulated Java side. A test takes a
 * form, starts it, scripts the next answer, requests a fetch and then settles, so that queued work
 * has run before the outcome is checked. The remaining tests cover what only the Java side can
 * produce, such as pushed updates and a result that breaks while being read, and the fetch
 * operation on its own. The Android form is scripted through the fixture's shared settings and
 * counted from the bridge's call log, so both need resetting where a test loops over the forms.
 */
#include "framework/garnisher/firebase_remote_config/NativeFirebaseRemoteConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/garnisher/firebase_remote_config/DummyProxy.h"
#include "framework/garnisher/firebase_remote_config/FirebaseAsyncFetchOperation.h"
#include "platform/android/ArrayListStandIn.h"
#include "platform/android/RemoteConfigResultStandIn.h"
#include "tests/framework/garnisher/firebase_remote_config/RemoteConfigFixture.h"

namespace {

using Lumora::Firebase::DummyProxy;
using Lumora::Firebase::FetchStatus;
using Lumora::Firebase::FirebaseAsyncFetchOperation;
using Lumora::Firebase::IFirebaseRemoteConfig;
using Lumora::Firebase::NativeFirebaseRemoteConfig;
using Lumora::Firebase::RemoteConfigResult;
using Lumora::Firebase::RemoteConfigValues;
using Lumora::Firebase::Android::AndroidFetchData;
using Lumora::Firebase::Android::AndroidFirebaseRemoteConfig;

// A platform of the test's own: answers are texts "key=value;key=value",
// handed to the main thread as a listener would.
class ScriptedRemoteConfig final : public NativeFirebaseRemoteConfig<std::string, DummyProxy> {
public:
    // Silent gives no answer at all, so only the time-out can end such a fetch.
    enum class Answer { Values, Fail, Silent };

    // The script stays in force for every later fetch until it is replaced; a fetch that has
    // already copied its answer keeps the old one.
    void Script(Answer answer, std::string values = {}) {
        std::lock_guard lock(mutex_);
        answer_ = answer;
        values_ = std::move(values);
    }
    // Counted on entry to NativeFetchCall, so fetches that fail or stay silent are included.
    int Fetches() const {
        std::lock_guard lock(mutex_);
        return fetches_;
    }
    int Starts() const { return starts_; }
    // OnInitialize reads this once, so it has to be cleared before Initialize is called.
    bool reportReadiness = true;

protected:
    void OnInitialize(const std::shared_ptr<DummyProxy>&) override {
        // Counted before the readiness check, so a start whose readiness is held back still shows
        // up.
        ++starts_;
        if (reportReadiness) OnInitializeSucceeded();
    }
    // Walks the text from one ';' to the next. For "a=1;b=2" the first pair ends at index 3 and
    // the next search starts at 4; no further ';' is found, so the end becomes 7, and start = 8
    // ends the loop.
    bool ParseDataFromResult(const std::string& data) override {
        RemoteConfigValues fresh;
        std::size_t start = 0;
        while (start < data.size()) {
            std::size_t end = data.find(';', start);
            if (end == std::string::npos) end = data.size();
            const std::string pair = data.substr(start, end - start);
            const std::size_t eq = pair.find('=');
            // The split is at the first '=', so "k=a=b" stores "a=b" under "k". A piece without
            // '=' is skipped, and a repeated key keeps its last value.
            if (eq != std::string::npos) fresh[pair.substr(0, eq)] = pair.substr(eq + 1);
            start = end + 1;
        }
        // Returning before the assignment leaves the former values in place when the text holds no
        // pair.
        if (fresh.empty()) return false;
        // Assigns into the existing map instead of swapping the object, so a reference or pointer
        // to the live dictionary sees the new values.
        RemoteConfig() = std::move(fresh);
        return true;
    }
    void NativeFetchCall() override {
        Answer answer;
        std::string values;
        {
            // The answer and its text are copied under one lock, so they belong to the same
            // script; the callback then works on the copies and needs no lock.
            std::lock_guard lock(mutex_);
            ++fetches_;
            answer = answer_;
            values = values_;
        }
        if (answer == Answer::Silent) return;
        // The queued callback must not keep the instance alive. If the instance is gone by the
        // next frame, the answer is dropped.
        std::weak_ptr<NativeFirebaseRemoteConfig> weak = weak_from_this();
        // Queued even on the main thread: the answer comes at the next frame.
        Lumora::Utility::ThreadUtility::AddAwaitingCallback([weak, answer, values] {
            auto self = weak.lock();
            if (!self) return;
            if (answer == Answer::Values) self->OnFetchSucceeded(values);
            else self->OnFetchFailed("scripted failure");
        });
    }

private:
    // Guards answer_, values_ and fetches_, so that an answer and its text are always replaced and
    // copied as a pair.
    mutable std::mutex mutex_;
    Answer answer_ = Answer::Values;
    std::string values_;
    int fetches_ = 0;
    int starts_ = 0;
};

// One of the two forms under test, behind the same script.
struct RemoteConfigForm {
    const char* name;
    std::shared_ptr<IFirebaseRemoteConfig> instance;
    std::function<void(const RemoteConfigValues&)> answer;
    // The scripted form goes on failing until the next script, whereas the Android form uses the
    // failure up on one fetch.
    std::function<void()> failNext;
    std::function<void()> silence;
    // Takes effect only if called before the form is initialized.
    std::function<void()> holdReadiness;
    // A running total. The Android form derives it from the call log, so clearing that log sets it
    // back to zero.
    std::function<int()> fetches;
    // Platform starts: listener registrations and Java "initialize" calls.
    std::function<std::pair<int, int>()> starts;
};

class RemoteConfigOperationsTest : public RemoteConfigTesting::RemoteConfigFixture {
protected:
    void SetUp() override {
        // The ad-revenue module would fetch too: these counts are the test's own fetches.
        Boot(R"("businessLogic":{"importFirebaseConfig":false})");
        ASSERT_TRUE(Core::IsInitialized());
        SettleRemote();
        // Cleared last, so the calls made while booting and settling don't enter the counts a test
        // reads from the log.
        bridge().ClearCallLog();
    }

    // The callbacks capture the shared pointer by value, so the instance lives as long as the form
    // or its entry in workers. This form has one start counter, which it reports for both halves
    // of starts.
    RemoteConfigForm Scripted() {
        auto scripted = std::make_shared<ScriptedRemoteConfig>();
        workers.push_back([scripted] { scripted->WaitForWorker(); });
        // The inverse of ParseDataFromResult: {a: 1, b: 2} becomes "a=1;b=2" and an empty map
        // becomes an empty text, which the parser rejects. Keys must contain neither '=' nor ';',
        // and values no ';'.
        auto joined = [](const RemoteConfigValues& values) {
            std::string text;
            for (const auto& [key, value] : values) text += (text.empty() ? "" : ";") + key + "=" + value;
            return text;
        };
        return {"scripted",
                scripted,
                [scripted, joined](const RemoteConfigValues& values) {
                    scripted->Script(ScriptedRemoteConfig::Answer::Values, joined(values));
                },
                [scripted] { scripted->Script(ScriptedRemoteConfig::Answer::Fail); },
                [scripted] { scripted->Script(ScriptedRemoteConfig::Answer::Silent); },
                [scripted] { scripted->reportReadiness = false; },
                [scripted] { return scripted->Fetches(); },
                [scripted] { return std::make_pair(scripted->Starts(), scripted->Starts()); }};
    }

    // The script goes to the fixture's remote() settings and not to the instance, so what is set
    // through this form remains after the form is gone.
    RemoteConfigForm Android() {
        auto android = std::make_shared<AndroidFirebaseRemoteConfig>();
        workers.push_back([android] { android->WaitForWorker(); });
        return {"android",
                android,
                [this](const RemoteConfigValues& values) {
                    // The mode is set along with the values because an earlier silence() leaves
                    // NeverAnswer in force, and values alone would not end it.
                    remote().SetMode(Platform::Android::RemoteConfigSettings::Mode::Answer);
                    remote().SetValues(values);
                },
                [this] { remote().FailNextFetches(1); },
                [this] { remote().SetMode(Platform::Android::RemoteConfigSettings::Mode::NeverAnswer); },
                [this] { remote().SetReportsReadiness(false); },
                [this] { return static_cast<int>(Calls("fetch").size()); },
                [this] {
                    // Only "initialize" calls with the single argument "long 3600" count, so calls
                    // of the same name with other arguments don't disturb the result.
                    int initialize = 0;
                    for (const auto& call : Calls("initialize"))
                        if (call.arguments == std::vector<std::string>{"long 3600"}) ++initialize;
                    return std::make_pair(static_cast<int>(Calls("setListener").size()), initialize);
                }};
    }

    // Builds fresh instances at each call. Both exist, with their workers registered, before a
    // loop reaches the first one.
    std::vector<RemoteConfigForm> Forms() { return {Scripted(), Android()}; }

    // Ready for fetching: started and reported ready.
    void Start(RemoteConfigForm& form) {
        // Readiness is checked only after settling, because the report may arrive through queued
        // work and not within Initialize itself.
        form.instance->Initialize();
        SettleRemote();
        ASSERT_TRUE(form.instance->IsInitialized()) << form.name;
    }
};

// Both callbacks capture this, so an Outcomes object must stay where it is and outlive every fetch
// that was given them.
struct Outcomes {
    int successes = 0;
    int failures = 0;
    std::vector<RemoteConfigValues> seen;
    std::function<void(const RemoteConfigValues&)> Success() {
        return [this](const RemoteConfigValues& values) {
            ++successes;
            seen.push_back(values);
        };
    }
    std::function<void()> Failure() {
        return [this] { ++failures; };
    }
};

TEST_F(RemoteConfigOperationsTest, CallersInOneFrameShareOneNativeFetchAndItsOutcome) {
    for (RemoteConfigForm form : Forms()) {
        SCOPED_TRACE(form.name);
        Start(form);
        // The baseline is taken after the start, so handles the instance keeps for its whole life
        // are not mistaken for leaks.
        const int handles = bridge().LiveHandles();
        form.answer({{"a", "1"}});
        Outcomes outcomes;
        // All three requests are made before anything settles. They therefore meet the same open
        // fetch, and the native count stays at 1 while both callback pairs and the task get the
        // outcome.
        form.instance->FetchRemoteConfig(outcomes.Success(), outcomes.Failure());
        form.instance->FetchRemoteConfig(outcomes.Success(), outcomes.Failure());
        Engine::Task<RemoteConfigResult> task = form.instance->FetchRemoteConfigAsync();
        EXPECT_TRUE(form.instance->IsFetching());
        SettleRemote();
        EXPECT_EQ(form.fetches(), 1);
        EXPECT_EQ(outcomes.successes, 2);
        EXPECT_EQ(outcomes.failures, 0);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        ASSERT_NE(task.Result(), nullptr);
        // Compares addresses: the task hands out the dictionary the instance keeps, not a copy, so
        // its contents change with later fetches.
        EXPECT_EQ(task.Result().get(), &form.instance->RemoteConfig()) << "the live dictionary itself";
        EXPECT_EQ(form.instance->RemoteConfig(), (RemoteConfigValues{{"a", "1"}}));
        EXPECT_FALSE(form.instance->IsFetching());
        EXPECT_TRUE(form.instance->IsRemoteConfigLoaded());

        // Completed: the next request is a fetch of its own, the old callbacks stay quiet.
        form.failNext();
        Engine::Task<RemoteConfigResult> failed = form.instance->FetchRemoteConfigAsync();
        SettleRemote();
        // The count runs on from the first fetch, so 2 means exactly one more native call.
        EXPECT_EQ(form.fetches(), 2);
        ASSERT_TRUE(failed.IsCompletedSuccessfully()) << "a failed fetch is no exception";
        // A null result is how the task reports failure; the task itself still completes
        // successfully, so callers have to test the pointer.
        EXPECT_EQ(failed.Result(), nullptr);
        EXPECT_EQ(outcomes.successes, 2);
        EXPECT_EQ(outcomes.failures, 0);
        EXPECT_EQ(form.instance->RemoteConfig(), (RemoteConfigValues{{"a", "1"}})) << "a failure keeps the cache";
        EXPECT_EQ(bridge().LiveHandles(), handles) << "every Java object obtained was released";
    }
}

TEST_F(RemoteConfigOperationsTest, AnUnansweredFetchFailsAfterItsTimeOutAndTheNextOneAsksAgain) {
    for (RemoteConfigForm form : Forms()) {
        SCOPED_TRACE(form.name);
        // Cleared for each form, or the time-out line logged by the first form would satisfy the
        // check for the second.
        log.Clear();
        Start(form);
        form.silence();
        Outcomes outcomes;
        form.instance->FetchRemoteConfig(outcomes.Success(), outcomes.Failure());
        SettleRemote();
        // The two steps straddle the 30 s limit: after 29 s the fetch must still be open, and 1.5
        // s more makes 30.5 s, when it must have failed.
        world->Advance(29.0f);
        EXPECT_TRUE(form.instance->IsFetching());
        EXPECT_EQ(outcomes.failures, 0);
        world->Advance(1.5f);
        EXPECT_TRUE(log.Contains("Firebase Remote Config fetch timed out after 30 s."));
        EXPECT_EQ(outcomes.failures, 1);
        EXPECT_FALSE(form.instance->IsFetching());

        // Needed before the next request because silence() is still in force.
        form.answer({{"k", "v"}});
        Engine::Task<RemoteConfigResult> next = form.instance->FetchRemoteConfigAsync();
        SettleRemote();
        EXPECT_EQ(form.fetches(), 2);
        ASSERT_TRUE(next.IsCompletedSuccessfully());
        EXPECT_NE(next.Result(), nullptr);
        // 31 s is past the limit counted from either fetch, so a timer still running would expire
        // in this step.
        world->Advance(31.0f);
        EXPECT_EQ(outcomes.failures, 1) << "a completed fetch has no time-out left";
    }
}

TEST_F(RemoteConfigOperationsTest, ASecondInitializeBeforeReadinessStartsNothingTwice) {
    for (RemoteConfigForm form : Forms()) {
        SCOPED_TRACE(form.name);
        // The Android form's starts are read from this log, so it has to be empty before the form
        // is initialized.
        bridge().ClearCallLog();
        form.holdReadiness();
        form.instance->Initialize();
        // Called again before settling, while the first start has not reported ready; the pair (1,
        // 1) shows that the second call registered and initialized nothing.
        form.instance->Initialize();
        SettleRemote();
        EXPECT_FALSE(form.instance->IsInitialized());
        EXPECT_EQ(form.starts(), std::make_pair(1, 1));
        // The readiness setting belongs to remote() and not to the form, so it is put back after
        // each pass.
        remote().SetReportsReadiness(true);
    }
}

TEST_F(RemoteConfigOperationsTest, TheArgumentlessFetchAnnouncesItsOwnOutcomeOnTheMainThread) {
    for (RemoteConfigForm form : Forms()) {
        SCOPED_TRACE(form.name);
        Start(form);
        std::vector<std::string> events;
        std::vector<bool> onMain;
        auto a = form.instance->RemoteConfigLoadingSucceeded().Subscribe([&](const RemoteConfigValues& values) {
            events.push_back("succeeded " + values.at("x"));
            // Recorded inside the handler, since the thread can only be observed while the event
            // is being raised.
            onMain.push_back(Lumora::Utility::ThreadUtility::IsMainThread());
        });
        auto b = form.instance->RemoteConfigLoadingFailed().Subscribe([&] {
            events.push_back("failed");
            onMain.push_back(Lumora::Utility::ThreadUtility::IsMainThread());
        });
        form.answer({{"x", "1"}});
        form.instance->FetchRemoteConfig();
        SettleRemote();
        form.failNext();
        form.instance->FetchRemoteConfig();
        SettleRemote();
        // One event per fetch, in request order: the failed fetch must not announce the earlier
        // success again.
        EXPECT_EQ(events, (std::vector<std::string>{"succeeded 1", "failed"}));
        EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
    }
}

TEST_F(RemoteConfigOperationsTest, TheJavaAnswersDecideTheCacheAndUpdatesReportChangedThenRemovedKeys) {
    RemoteConfigForm form = Android();
    Start(form);
    const int handles = bridge().LiveHandles();
    form.answer({{"a", "1"}, {"b", "1"}});
    form.instance->FetchRemoteConfigAsync();
    SettleRemote();
    ASSERT_EQ(form.instance->RemoteConfig(), (RemoteConfigValues{{"a", "1"}, {"b", "1"}}));

    // The cases run in order and build on one another: each starts from the cache and the scripted
    // values the one before left behind.
    struct Case {
        const char* name;
        std::function<void()> script;
        bool succeeds;
        RemoteConfigValues after;
    };
    const std::vector<Case> cases = {
        // The same values again: "fetched" false, the cached values stand.
        {"unchanged", [] {}, true, {{"a", "1"}, {"b", "1"}}},
        // New values but no entries: a failure that keeps the cache.
        {"no entries", [&] { remote().SetValues({}); }, false, {{"a", "1"}, {"b", "1"}}},
        {"new values", [&] { remote().SetValues({{"c", "3"}}); }, true, {{"c", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        Engine::Task<RemoteConfigResult> task = form.instance->FetchRemoteConfigAsync();
        SettleRemote();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        // A non-null result stands for success. In the "no entries" case it is null while the
        // cache still equals the values before the fetch.
        EXPECT_EQ(task.Result() != nullptr, c.succeeds);
        EXPECT_EQ(form.instance->RemoteConfig(), c.after);
    }

    // The last case left only "c" in the cache; this puts back the two keys that the updates below
    // change and remove.
    form.answer({{"a", "1"}, {"b", "1"}});
    form.instance->FetchRemoteConfigAsync();
    SettleRemote();
    std::vector<std::string> keys;
    RemoteConfigValues seen;
    auto updated = form.instance->RemoteConfigUpdated().Subscribe(
        [&](const RemoteConfigValues& values, const std::vector<std::string>& changed) {
            seen = values;
            keys = changed;
        });
    remote().PushUpdate({{"b", "2"}}, {"a"});
    SettleRemote();
    // With the cache at {a: 1, b: 1}, changing "b" to 2 and removing "a" reports the changed key
    // first and the removed one after it, and leaves {b: 2}.
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(seen, (RemoteConfigValues{{"b", "2"}}));
    // A key both changed and removed is reported once; the removal is applied last.
    remote().PushUpdate({{"b", "3"}, {"c", "4"}}, {"b"});
    SettleRemote();
    // "b" keeps the place it got as a changed key and is not added again as a removed one. Since
    // the removal is applied last, its new value 3 does not survive and only "c" remains.
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(form.instance->RemoteConfig(), (RemoteConfigValues{{"c", "4"}}));
    EXPECT_EQ(bridge().LiveHandles(), handles);
}

// The first signal settles the task and raises its event. The success that follows a failure
// changes the status, but neither replaces the null result nor raises Succeeded.
TEST(FirebaseAsyncFetchOperationTest, TheFirstSignalWinsAndALateOneOnlyMovesTheStatus) {
    Engine::Testing::TestWorld world;
    int fetches = 0;
    auto operation = std::make_shared<FirebaseAsyncFetchOperation>([&] { ++fetches; });
    int succeeded = 0;
    int failed = 0;
    operation->Succeeded().Add([&](const RemoteConfigValues&) { ++succeeded; });
    operation->Failed().Add([&] { ++failed; });
    EXPECT_EQ(operation->Status(), FetchStatus::Ready);
    operation->Start();
    // The status has left Ready by now, so this second call must not run the fetch function again.
    operation->Start();
    EXPECT_EQ(fetches, 1) << "Ready moves to Running once";
    operation->SignalFail();
    operation->SignalSuccess(std::make_shared<const RemoteConfigValues>(RemoteConfigValues{{"a", "1"}}));
    EXPECT_EQ(operation->Status(), FetchStatus::Success);
    ASSERT_TRUE(operation->Task().IsCompletedSuccessfully());
    EXPECT_EQ(operation->Task().Result(), nullptr);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(failed, 1);
}

// A bridge failure while reading a Java result: what was read stays, every
// handle goes, a fetch fails with the cache kept and an update is still announced.
TEST_F(RemoteConfigOperationsTest, ABridgeFailureWhileReadingFailsTheFetchAndStillAnnouncesTheUpdate) {
    RemoteConfigForm form = Android();
    Start(form);
    form.answer({{"a", "1"}});
    form.instance->FetchRemoteConfigAsync();
    SettleRemote();
    // Taken before the broken result is built, to show later that parsing it released everything
    // it obtained.
    const int handles = bridge().LiveHandles();

    auto broken = std::make_shared<Platform::Java::JavaInstance>(Platform::Android::RemoteConfigResultStandIn::JavaName);
    broken->SetField("fetched", Platform::Java::JavaValue(true));
    auto good = std::make_shared<Platform::Java::JavaInstance>(Platform::Android::RemoteConfigResultStandIn::EntryJavaName);
    good->SetField("key", Platform::Java::JavaValue("b"));
    good->SetField("value", Platform::Java::JavaValue("2"));
    // This entry has a key but no value. It comes second in the list, so the complete entry "b" is
    // read before the failure and "c" must not appear among the changed keys.
    auto keyOnly = std::make_shared<Platform::Java::JavaInstance>(Platform::Android::RemoteConfigResultStandIn::EntryJavaName);
    keyOnly->SetField("key", Platform::Java::JavaValue("c"));
    broken->SetField("changedEntries", Platform::Java::JavaValue(std::make_shared<Platform::Android::ArrayListInstance>(
                                           std::vector<Platform::Java::JavaValue>{good, keyOnly})));
    AndroidFetchData data;
    {
        // The inner block drops the held result before handles are counted; the parsed data is
        // used long after it, so it must not depend on the Java object.
        Platform::Java::JavaObject result = bridge().Hold(Platform::Java::JavaValue(broken));
        data = AndroidFetchData::Parse(bridge(), result);
    }
    ASSERT_TRUE(data.Error.has_value());
    EXPECT_EQ(data.ChangedKeys, std::vector<std::string>{"b"});
    EXPECT_EQ(bridge().LiveHandles(), handles);

    // Keeps the next fetch open without an answer of its own, so the broken data can be delivered
    // to it by hand below.
    form.silence();
    Engine::Task<RemoteConfigResult> task = form.instance->FetchRemoteConfigAsync();
    SettleRemote();
    ASSERT_TRUE(form.instance->IsFetching());
    // The static cast is valid because Android() created this instance with exactly that type.
    auto android = std::static_pointer_cast<AndroidFirebaseRemoteConfig>(form.instance);
    log.Clear();
    android->OnFetchSucceeded(data);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), nullptr);
    EXPECT_TRUE(log.Contains("Firebase Remote Config failed to fetch. Error: "));
    // The partly read "b" is not taken over: a fetch whose data carries an error leaves the cache
    // as it was.
    EXPECT_EQ(form.instance->RemoteConfig(), (RemoteConfigValues{{"a", "1"}}));

    std::vector<std::string> keys;
    auto updated = form.instance->RemoteConfigUpdated().Subscribe(
        [&](const RemoteConfigValues&, const std::vector<std::string>& changed) { keys = changed; });
    // The same data sent as an update is treated differently: the entry that was read is merged,
    // so {a: 1} becomes {a: 1, b: 2}, and listeners hear of "b" although the error is logged.
    android->OnValuesUpdated(data);
    EXPECT_TRUE(log.Contains("Firebase Remote Config failed to update. Error: "));
    EXPECT_EQ(keys, std::vector<std::string>{"b"});
    EXPECT_EQ(form.instance->RemoteConfig(), (RemoteConfigValues{{"a", "1"}, {"b", "2"}}));
}

}  // namespace
