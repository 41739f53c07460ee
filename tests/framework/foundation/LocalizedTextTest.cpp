/*
 * Checks keyed text that is filled with parameters and announced to subscribers, then a scene-load
 * wait and an object's lifecycle events in a test world. The first test puts an in-memory string
 * table behind the localization interface, so the translations are known and the chosen language
 * can be read back. The second starts a routine, steps frames by hand and reads the results
 * afterwards. Listeners and log capture are in place before the calls they observe, and
 * subscriptions are kept in locals so they last through them.
 */
#include "framework/modules/foundation/LocalizedText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/engine_host/EngineHostService.h"
#include "framework/modules/foundation/AsyncOperationWait.h"
#include "framework/modules/foundation/ObjectLifecycleWatcher.h"
#include "framework/modules/foundation/SceneCommands.h"
#include "framework/modules/foundation/WindowWaits.h"

namespace {

using Lumora::Localization::LocalizedEntry;
using Lumora::Localization::LocalizedText;

class FakeLocalization : public Lumora::Localization::ILocalizationService {
public:
    // The transparent comparator lets find() take a string_view directly, without building a
    // std::string for the look-up.
    std::map<std::string, std::string, std::less<>> strings;
    std::string language;
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    // A missing key returns false and leaves value as the caller set it.
    bool TryGetString(std::string_view key, std::string& value) const override {
        auto it = strings.find(key);
        if (it == strings.end()) return false;
        value = it->second;
        return true;
    }
    void SetActiveLanguage(std::string_view name) override { language = std::string(name); }
};

TEST(LocalizedTextTest, KeysAreTranslatedAndFormattedWithTheirParameters) {
    Engine::Testing::LogCapture log;
    FakeLocalization localization;
    localization.strings = {{"reward", "You earned {0} {1}"}, {"gems", "gems"}};
    LocalizedText text;
    text.SetLocalizationService(&localization);
    // The first entry is used as it stands. The second is looked up under "gems", so its raw "?"
    // must not show up in the result.
    text.localizedTextParams = {LocalizedEntry{false, "", "25"}, LocalizedEntry{true, "gems", "?"}};
    std::vector<std::string> updates;
    auto subscription = text.ValueUpdated().Subscribe([&](const std::string& value) { updates.push_back(value); });

    text.BatchEditingSemaphore().Raise();
    text.SetLocalizedStringKey("reward");
    EXPECT_TRUE(text.IsDirty());
    EXPECT_TRUE(updates.empty());  // held by the batch edit
    text.BatchEditingSemaphore().Release();
    // Exactly one update is expected by now, and it carries the finished text: "25" fills {0} and
    // the translated "gems" fills {1}.
    text.MarkDirty();
    EXPECT_EQ(updates, (std::vector<std::string>{"You earned 25 gems"}));

    // The template still asks for {1}, but one parameter is left. The format failure has to end in
    // the log instead of escaping from UpdateValue.
    text.localizedTextParams.pop_back();
    text.UpdateValue();
    EXPECT_TRUE(log.Contains("Incorrect parameters count (1) in LocalizedText using localized string key \"reward\". "
                             "FormatException message: "));
    text.SetLocalizedStringKey(nullptr);
    EXPECT_TRUE(log.Contains("Setting null reference as a key. Make sure this was intended!"));
    // Without a service a key entry shows its raw text.
    EXPECT_EQ((LocalizedEntry{true, "gems", "raw"}).GetTranslatedString(nullptr), "raw");

    Lumora::LocaleCommands::SetActiveLanguage(&localization, "de");
    EXPECT_EQ(localization.language, "de");
    EXPECT_TRUE(log.Contains("LocaleCommands is obsolete and will be removed in the future. Use LocalizationCommands instead."));
    Lumora::LocalizationCommands::SetActiveLanguage(nullptr, "fr");  // no service: nothing
}

TEST(SceneWaitsTest, ASceneLoadWaitReportsProgressUntilDoneAndTheWatcherSeesItsObject) {
    Engine::Testing::TestWorld world;
    world.RegisterScene(0, "Boot", [](Engine::Scene&) {});
    world.RegisterScene(1, "Next", [](Engine::Scene&) {});
    world.LoadScene(0);
    Lumora::Host::EngineHostService host(world);
    static_cast<Lumora::ICoreServiceBase&>(host).Initialize();
    Lumora::WaitForSceneLoad wait(world, 1);
    std::vector<float> progress;
    // Subscribed before the routine starts, so the first progress value is not missed.
    auto subscription = wait.ProgressChangedTo().Subscribe([&](float p) { progress.push_back(p); });
    bool done = false;
    // The wait and the flag are passed as parameters because the lambda object is a temporary.
    // Captures would be gone when the coroutine resumes, whereas the reference parameters live in
    // its frame and point to locals that outlast the steps.
    host.StartRoutine([](Lumora::WaitForSceneLoad& w, bool& finished) -> Engine::Routine {
        co_await w.Wait();
        finished = true;
    }(wait, done));
    world.StepFrames(6);
    EXPECT_TRUE(done);
    EXPECT_EQ(progress, (std::vector<float>{0.9f, 1.0f}));

    auto& object = world.CreateGameObject("Watched");
    auto& watcher = object.AddComponent<Lumora::ObjectLifecycleWatcher>();
    std::vector<std::string> events;
    auto a = watcher.Disabled().Subscribe([&] { events.push_back("disabled"); });
    auto b = watcher.Enabled().Subscribe([&] { events.push_back("enabled"); });
    auto c = watcher.Destroyed().Subscribe([&] { events.push_back("destroyed"); });
    object.SetActive(false);
    object.SetActive(true);
    // Destroying an active object reports "disabled" before "destroyed", which is why "disabled"
    // is expected twice.
    world.Destroy(object);
    world.StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"disabled", "enabled", "disabled", "destroyed"}));
}

}  // namespace
