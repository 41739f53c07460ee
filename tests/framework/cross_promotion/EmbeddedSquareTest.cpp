/*
 * Drives embedded squares, video ads drawn into a texture, through simulated time and checks the
 * events they raise, the clicks and impressions the server counts, and the log. A test fills the
 * queue, takes a square whose events go to one shared list, shows it on the common host object and
 * advances frames. Since that list collects from all hooked squares, tests clear it between
 * phases. Later tests swap in a square with a scripted click task or a scripted package manager to
 * force rare timings, and run the sample component on a canvas.
 */
#include "framework/modules/cross_promotion/embedded_square/EmbeddedSquare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/media/TemporaryTextures.h"
#include "engine/media/VideoPlayerComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "engine/ui/UiHit.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/cross_promotion/samples/NativeAdVideoPlayer.h"
#include "framework/modules/json_serializer/Json.h"
#include "platform/android/InstalledPackages.h"
#include "platform/android/PackageManagerStandIn.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaClassStandIn.h"
#include "platform/java/JavaInstance.h"
#include "tests/framework/cross_promotion/ReadyCampaigns.h"
#include "tests/support/CrossPromoWorld.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace EmbeddedSquareTesting {

using namespace CrossPromoTesting;
using Answer = Tests::CrossPromoServer::Answer;
using Engine::LogType;

// Squares from the framework's own service over campaigns whose 2 s clips
// are on the device; what each square raised, in order.
class EmbeddedSquareTest : public ::testing::Test {
protected:
    // The unit is JSON text spliced into the patch, so it must be a complete object itself:
    // {"behaviourOnClick":0} becomes the value of embeddedSquareConfiguration inside CrossPromo.
    // The patch goes into the shared configuration, so a test applies it before it takes the
    // square that is to follow it.
    static void UseUnitConfiguration(const std::string& unit) {
        auto patch = Lumora::Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"CrossPromo":{"embeddedSquareConfiguration":)" + unit + "}}");
        Core::Config()->Update(*patch);
    }
    void FillApps(const std::vector<std::string>& apps) {
        std::vector<WaterfallEntry> entries;
        // Each app gets a clip named after it, "a" for instance a.mp4, and the entries keep the
        // order given, which the turn-taking test relies on.
        for (const std::string& app : apps)
            entries.push_back(campaigns.Entry(app, app + ".mp4", Tests::CrossPromoServer::Clip().body));
        ReadyCampaigns::Fill(AdUnit::EmbeddedSquare, entries);
    }
    // Gives null when the service hands out no ad. The handlers are added before the square is
    // returned, so even events raised inside the Show call are recorded.
    std::shared_ptr<EmbeddedSquare> NextSquare() {
        auto square = ReadyCampaigns::Service()->GetAdAs<EmbeddedSquare>(AdUnit::EmbeddedSquare, "default");
        if (!square) return nullptr;
        square->Shown().Add([this] { events.push_back("shown"); });
        square->Hidden().Add([this] { events.push_back("hidden"); });
        square->ShowFailed().Add([this] { events.push_back("show failed"); });
        square->Clicked().Add([this] { events.push_back("clicked"); });
        return square;
    }
    // The hide handler only notes its call, which lets a test check its place between the other
    // events.
    void Show(EmbeddedSquare& square) {
        square.Show(texture, &host, [this](EmbeddedSquare&) { events.push_back("hide handler"); });
    }
    // An ad without an app id reads as "none", which equals no app name used in these tests.
    static std::string Playing(const EmbeddedSquare& square) {
        return square.DisplayedAdInfo()->PromotedAppId().value_or("none");
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    // Members are built from top to bottom and destroyed in reverse, so the log, being first, is
    // there while the world is set up and torn down. The campaigns need the server and the world
    // above them for the same reason.
    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    Tests::CrossPromoServer server;
    ReadyCampaigns campaigns{server, framework.world.temporaryRoot()};
    // The world owns this object; the reference is good only while the world lives and nobody
    // destroys the object. The squares of a test share it as host.
    Engine::GameObject& host = framework.world.CreateGameObject("Square");
    std::shared_ptr<Engine::Texture> texture = std::make_shared<Engine::Texture>(64, 64);
    std::vector<std::string> events;
};

TEST_F(EmbeddedSquareTest, ATapClicksOnceAndActsByTheConfiguredBehaviour) {
    // Behaviour 1 goes on to the next creative after nextVideoDelay seconds, 2 hides the square, 0
    // leaves it as it is. A delay of -1 counts as 0 and logs one warning, hence the expected 0.0
    // in that row.
    const struct {
        const char* name;
        const char* unit;
        double nextAfter;  // seconds from the tap to the next creative; < 0: none
        bool hides;
        bool warns;
    } cases[] = {
        {"next at once", R"({"behaviourOnClick":1,"nextVideoDelay":0})", 0.0, false, false},
        {"next after half a second", R"({"behaviourOnClick":1,"nextVideoDelay":0.5})", 0.5, false, false},
        {"negative delay", R"({"behaviourOnClick":1,"nextVideoDelay":-1})", 0.0, false, true},
        {"hide", R"({"behaviourOnClick":2,"nextVideoDelay":0})", -1.0, true, false},
        {"nothing", R"({"behaviourOnClick":0,"nextVideoDelay":0})", -1.0, false, false},
    };
    // More than one app is needed, because the next creative has to differ from the one that was
    // tapped.
    FillApps({"a", "b", "c"});
    // Each first ping is held until the second tap has come.
    server.SetStall(std::chrono::seconds(20));
    for (const char* app : {"a", "b", "c"}) server.Script("/t/click-" + std::string(app), {Answer::Stalled(200, "")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseUnitConfiguration(c.unit);
        // The previous round released its stalls. They are armed again so that this round's ping
        // is still open at the second tap.
        server.RearmStalls();
        auto square = NextSquare();
        ASSERT_NE(square, nullptr);
        Show(*square);
        framework.StepFrame();
        const std::string tapped = Playing(*square);
        // Five rounds share three apps, so the server's counts add up across rounds and only the
        // difference tells something.
        const int clicksBefore = campaigns.Clicks(tapped);
        // Drops the "shown" of the first creative; from here on that event means a next one.
        events.clear();
        log.Clear();
        const double tapAt = framework.Now();
        square->Click();
        square->Click();  // the first click's ping is still on its way
        // The second tap falls into the pending click and must not raise the event again.
        EXPECT_EQ(Count("clicked"), 1);
        EXPECT_TRUE(square->IsClickPending());
        server.ReleaseStalls();
        // No frame has run since the tap, so with no delay the next creative must not wait for a
        // later frame.
        if (c.nextAfter == 0.0) {
            EXPECT_EQ(Count("shown"), 1) << "the next creative at once";
            EXPECT_NE(Playing(*square), tapped);
        } else if (c.nextAfter > 0.0) {
            EXPECT_EQ(Count("shown"), 0);
            ASSERT_TRUE(framework.RunUntil([&] { return Count("shown") == 1; }, 2.0));
            // One and a half frames at 60 per second, 25 ms: a delay is only noticed on a frame,
            // so half a second may be seen as up to 0.525 s.
            EXPECT_NEAR(framework.Now() - tapAt, c.nextAfter, 1.5 / 60.0);
        }
        if (c.hides) {
            // The order is part of the check: the handler runs before the hidden event, and both
            // follow the click.
            EXPECT_EQ(events, (std::vector<std::string>{"clicked", "hide handler", "hidden"}));
            EXPECT_EQ(square->VideoPlayer(), nullptr);
        }
        EXPECT_EQ(log.CountContaining(LogType::Warning, "[CP] Delay has been set to be less than 0!"), c.warns ? 1u : 0u);
        ASSERT_TRUE(framework.RunUntil([&] { return !square->IsClickPending(); }, 5.0));
        // Longer than the longest delay of the table, 0.5 s, so a second creative scheduled by
        // mistake would be counted below.
        framework.Advance(0.6);
        EXPECT_EQ(campaigns.Clicks(tapped), clicksBefore + 1);
        EXPECT_EQ(Count("shown"), c.nextAfter >= 0.0 ? 1 : 0) << "exactly one next creative";
        square->Hide();
        framework.StepFrame();
    }
}

TEST_F(EmbeddedSquareTest, ShowChecksItsArgumentsInOrderAndRefusesAHiddenSquare) {
    FillApps({"a"});
    std::vector<std::string> errors;
    // The argument checks report their exceptions here instead of throwing them at the caller, so
    // the test collects the messages and goes on.
    auto watch = Lumora::Exceptions::WouldThrow().Subscribe([&](const std::exception& e) { errors.push_back(e.what()); });
    // With all three arguments missing only the handler is named, so it is checked first and the
    // first failure ends the call. The other rows leave out one argument each.
    const struct {
        bool handler, host, texture;
        const char* named;
    } cases[] = {
        {false, false, false, "hideElementDisplayingAdHandler"},
        {true, false, true, "host"},
        {true, true, false, "targetTexture"},
    };
    auto square = NextSquare();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        errors.clear();
        square->Show(c.texture ? texture : nullptr, c.host ? &host : nullptr,
                     c.handler ? EmbeddedSquare::HideHandler([](EmbeddedSquare&) {}) : EmbeddedSquare::HideHandler());
        EXPECT_EQ(errors, (std::vector<std::string>{c.named}));
        // A refused call leaves nothing behind, neither on the host nor in the square, which is
        // why one square can serve all rows and still be shown properly afterwards.
        EXPECT_EQ(host.GetComponent<Engine::VideoPlayerComponent>(), nullptr);
        EXPECT_EQ(square->VideoPlayer(), nullptr);
    }
    EXPECT_TRUE(events.empty());

    errors.clear();
    // The cast reaches the interface's Show without arguments, which has no texture or host to
    // work with. It reports an error that names the overload to call.
    static_cast<IAd&>(*square).Show();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Show(targetTexture, host, hideElementDisplayingAdHandler)"), std::string::npos);

    // One regular show and hide use the square up. The second show then raises only "show failed"
    // and reports the disposed message, without calling the hide handler.
    Show(*square);
    square->Hide();
    errors.clear();
    events.clear();
    Show(*square);
    EXPECT_EQ(events, (std::vector<std::string>{"show failed"}));
    EXPECT_EQ(errors, (std::vector<std::string>{EmbeddedSquare::DisposedMessage}));
}

TEST_F(EmbeddedSquareTest, WithoutTheNextCreationTheVideoLoopsOrHidesAtItsEnd) {
    FillApps({"a", "b"});
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loops" : "hides");
        auto square = NextSquare();
        square->SetAutoDisplayNextCreation(false);
        square->SetLoopCreationInManualMode(loop);
        // Read from the square, not assumed, since the two rounds need not get the same app.
        const std::string app = Playing(*square);
        // The server keeps counting over both rounds, so the check at the end compares with this
        // starting value.
        const int impressions = campaigns.Impressions(app);
        events.clear();
        Show(*square);
        const double shownAt = framework.Now();
        if (loop) {
            // Five seconds are two and a half runs of a 2 s clip, so the video has started over at
            // least twice when it is found playing.
            framework.Advance(5.0);
            ASSERT_NE(square->VideoPlayer(), nullptr);
            EXPECT_TRUE(square->VideoPlayer()->isLooping());
            EXPECT_TRUE(square->VideoPlayer()->isPlaying());
            EXPECT_EQ(Playing(*square), app);
            EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
            square->Hide();
        } else {
            ASSERT_TRUE(framework.RunUntil([&] { return square->IsDestroyed(); }, 5.0));
            // Without looping the square lives exactly one clip length, give or take a few frames.
            EXPECT_NEAR(framework.Now() - shownAt, 2.0, 0.1);
            EXPECT_EQ(events, (std::vector<std::string>{"shown", "hide handler", "hidden"}));
        }
        framework.StepFrame();
        EXPECT_EQ(campaigns.Impressions(app), impressions + 1) << "one impression, however often it loops";
    }
}

TEST_F(EmbeddedSquareTest, TheQueuePlaysInTurnWithOneImpressionEachAndEndsWithTheLastReadyAd) {
    FillApps({"a", "b", "c"});
    auto square = NextSquare();
    Show(*square);
    const double shownAt = framework.Now();
    std::vector<std::pair<std::string, double>> impressions;
    std::map<std::string, int> seen;
    // The condition is false each time on purpose: it serves as a probe while time runs to 6.5 s,
    // noting each new impression with its time.
    framework.RunUntil(
        [&] {
            for (const char* app : {"a", "b", "c"}) {
                // The map holds how many impressions per app are already noted. When the count of
                // "a" goes from 1 to 2, one more entry is added and the map catches up, so nothing
                // is noted twice.
                for (int n = campaigns.Impressions(app); seen[app] < n; ++seen[app])
                    impressions.emplace_back(app, framework.Now() - shownAt);
            }
            return false;
        },
        6.5);
    // Clips of 2 s start at 0, 2 and 4; at 6 the queue begins again with "a". The window closes
    // before a fifth start at 8.
    const std::vector<std::pair<std::string, double>> expected = {{"a", 0.0}, {"b", 2.0}, {"c", 4.0}, {"a", 6.0}};
    ASSERT_EQ(impressions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(impressions[i].first, expected[i].first) << i;
        EXPECT_NEAR(impressions[i].second, expected[i].second, 0.15) << i;
    }
    EXPECT_EQ(Count("shown"), 4);
    EXPECT_EQ(host.GetComponents<Engine::VideoPlayerComponent>().size(), 1u) << "one player for every creative";

    // The only ad left is installed meanwhile: the square hides when its video ends.
    square->Hide();
    FillApps({"d"});
    // With the first three apps installed, only "d" can still be handed out.
    framework.world.GetSystem<Platform::Android::InstalledPackages>().Install("a");
    framework.world.GetSystem<Platform::Android::InstalledPackages>().Install("b");
    framework.world.GetSystem<Platform::Android::InstalledPackages>().Install("c");
    auto last = NextSquare();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Playing(*last), "d");
    events.clear();
    Show(*last);
    // Installed after the show began: the running video is not cut short, but the search for a
    // next ad at its end finds nothing.
    framework.world.GetSystem<Platform::Android::InstalledPackages>().Install("d");
    const double lastShown = framework.Now();
    ASSERT_TRUE(framework.RunUntil([&] { return last->IsDestroyed(); }, 5.0));
    EXPECT_NEAR(framework.Now() - lastShown, 2.0, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hide handler", "hidden"}));
    EXPECT_TRUE(log.Contains("[CP] No ad is available for embedded square."));
}

TEST_F(EmbeddedSquareTest, WithoutAutomaticImpressionsOnlyImpressSendsOne) {
    FillApps({"a"});
    auto square = NextSquare();
    square->SetAutoExecuteImpression(false);
    Show(*square);
    framework.Advance(0.5);
    EXPECT_EQ(campaigns.Impressions("a"), 0);
    square->Impress();
    // The repeated call must not count; the server is to see a single impression for this square.
    square->Impress();
    framework.Advance(0.5);
    EXPECT_EQ(campaigns.Impressions("a"), 1);

    // With them, Impress adds nothing to the show's own.
    auto automatic = NextSquare();
    Show(*automatic);
    automatic->Impress();
    framework.Advance(0.5);
    // One from the first square and one from this show; if Impress added its own there would be 3.
    EXPECT_EQ(campaigns.Impressions("a"), 2);
}

TEST_F(EmbeddedSquareTest, AShowFromAWorkerThreadRunsOnTheMainThread) {
    FillApps({"a"});
    auto square = NextSquare();
    bool shownOnMain = false;
    square->Shown().Add([&] { shownOnMain = Lumora::Utility::ThreadUtility::IsMainThread(); });
    std::thread worker([&] { Show(*square); });
    // Joining first means the worker's call has returned completely, so the empty state checked
    // next shows that the work was put off, not merely slow. It also lets this thread read the
    // events without a race.
    worker.join();
    EXPECT_EQ(square->VideoPlayer(), nullptr);
    EXPECT_TRUE(events.empty());
    // The show that was handed over takes place during this frame, on the main thread.
    framework.StepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(shownOnMain);
    ASSERT_NE(host.GetComponent<Engine::VideoPlayerComponent>(), nullptr);
    EXPECT_EQ(host.GetComponent<Engine::VideoPlayerComponent>()->targetTexture(), texture);
}

// A square whose first click's tracking fails while it is pending.
class FailingFirstClickSquare : public EmbeddedSquare {
public:
    using EmbeddedSquare::EmbeddedSquare;
    // Settled by the test; until then the first click stays pending.
    Engine::TaskCompletionSource<bool> firstClick;
    // Counts clicks that got as far as starting their tracking, so 0 means a click was turned down
    // earlier.
    int started = 0;

protected:
    // Only the first call gets the test's own task, which sends nothing. Later calls go through
    // the real tracking and reach the server.
    Engine::Task<bool> StartClick() override {
        return ++started == 1 ? firstClick.Task() : EmbeddedSquare::StartClick();
    }
};

TEST_F(EmbeddedSquareTest, AClickThatCannotStartOrWhoseWaitFailsLeavesTheSquareClickable) {
    UseUnitConfiguration(R"({"behaviourOnClick":0})");
    FillApps({"a"});
    auto made = NextSquare();
    // The service hands out plain squares, so this one is built from the address and ad info of a
    // square that is never shown itself.
    auto square = std::make_shared<FailingFirstClickSquare>(
        made->AssetUrl(), true, *std::static_pointer_cast<DisplayedAdInfo>(made->DisplayedAdInfo()));
    // The handlers added by NextSquare belong to the other square, so the click event is hooked up
    // here again.
    square->Clicked().Add([this] { events.push_back("clicked"); });
    Show(*square);

    // Without the configuration nothing is sent, and the square stays clickable.
    auto config = Core::Config();
    // Taken away for one click only and put back at once, since the clicks that follow need it.
    Core::SetConfig(nullptr);
    square->Click();
    Core::SetConfig(config);
    EXPECT_EQ(square->started, 0);
    EXPECT_EQ(Count("clicked"), 0);
    EXPECT_EQ(log.CountContaining(LogType::Error, "node \"CrossPromo\""), 1u);

    square->Click();
    square->Click();
    EXPECT_EQ(Count("clicked"), 1) << "pending";
    square->firstClick.TrySetException(std::runtime_error("ping lost"));
    // The failure is noticed on a frame; only then is the warning logged and the click no longer
    // pending.
    framework.StepFrame();
    EXPECT_EQ(log.CountContaining(LogType::Warning, "[CP] Waiting for click task failed: ping lost."), 1u);
    EXPECT_FALSE(square->IsClickPending());
    square->Click();
    EXPECT_EQ(Count("clicked"), 2);
    ASSERT_TRUE(framework.RunUntil([&] { return !square->IsClickPending(); }, 5.0));
    // Two click events but one counted click: the first one's task failed in the test and never
    // reached the server.
    EXPECT_EQ(campaigns.Clicks("a"), 1);
    EXPECT_TRUE(square->DisplayedAdInfo()->AlreadyClicked());
}

// The package manager as a test scripts it: which packages count as installed, asked per query.
class ScriptedPackageManager final : public Platform::Java::JavaClassStandIn {
public:
    std::function<bool(const std::string&)> installed = [](const std::string&) { return false; };
    // The method looks at the installed member each time it runs, so a test can swap the function
    // while the framework already holds this object.
    ScriptedPackageManager() {
        AddMethod("getLaunchIntentForPackage", {Platform::Java::JavaType::String},
                  [this](Platform::Java::JavaInstance&, const std::vector<Platform::Java::JavaValue>& arguments) {
                      // An empty value plays the null that Android returns when a package has no
                      // launch intent, which here reads as not installed. Otherwise a bare intent
                      // object is enough.
                      if (!installed(arguments[0].AsString())) return Platform::Java::JavaValue();
                      return Platform::Java::JavaValue(std::make_shared<Platform::Java::JavaInstance>(
                          Platform::Android::PackageManagerStandIn::IntentClassName));
                  });
    }
};

// The sample on a raw image of a full-screen canvas, woken with its image set, as a scene would.
struct SampleScene {
    explicit SampleScene(Engine::World& world) {
        auto& events = world.GetSystem<Engine::EventSystem>();
        events.SetScreenSize({1000.0f, 2000.0f});
        Engine::GameObject& canvasObject = world.CreateGameObject("Canvas");
        canvasObject.SetLayer(Engine::kUiLayer);
        canvasObject.AddComponent<Engine::RectTransform>();
        canvasObject.AddComponent<Engine::Canvas>().FitScreen(events.screenSize());
        object = &world.CreateGameObject("Square", &canvasObject.transform());
        // Inactive while the components are added, so the sample wakes only at the final
        // activation, when its image is already assigned.
        object->SetActive(false);
        object->SetLayer(Engine::kUiLayer);
        object->AddComponent<Engine::RectTransform>().SetSizeDelta({400.0f, 400.0f});
        image = &object->AddComponent<Engine::RawImage>();
        // Starts disabled, so that an enabled image later can be put down to the sample.
        image->SetEnabled(false);
        sample = &object->AddComponent<Lumora::CrossPromo::Samples::NativeAdVideoPlayer>();
        sample->rawImage = image;
        object->SetActive(true);
    }
    // These point into objects the world owns and must not be used once the object has been
    // destroyed.
    Engine::GameObject* object = nullptr;
    Engine::RawImage* image = nullptr;
    Lumora::CrossPromo::Samples::NativeAdVideoPlayer* sample = nullptr;
};

TEST_F(EmbeddedSquareTest, TheSampleShowsTheSquareOnItsImageTapsClickItAndDestroyReleasesTheTexture) {
    auto& pool = framework.world.GetSystem<Engine::TemporaryTextures>();
    SampleScene scene(framework.world);
    // The sample borrows its texture from the pool when it wakes, before there is an ad to show.
    ASSERT_NE(scene.image->texture(), nullptr);
    EXPECT_EQ(scene.image->texture()->Width(), 512);
    EXPECT_EQ(scene.image->texture()->Height(), 512);
    EXPECT_EQ(pool.LentCount(), 1u);
    framework.Advance(0.5);
    EXPECT_FALSE(scene.sample->isShowingAd()) << "nothing to show yet";
    EXPECT_FALSE(scene.image->enabled());

    // The ad arrives only after the sample has been running; one frame is enough for it to be
    // found.
    FillApps({"a"});
    framework.StepFrame();
    ASSERT_TRUE(scene.sample->isShowingAd());
    EXPECT_TRUE(scene.image->enabled()) << "enabled at Shown";
    EXPECT_NE(Engine::ScreenDump::Text(framework.world).find("raw image Canvas/Square texture 512x512"), std::string::npos)
        << Engine::ScreenDump::Text(framework.world);
    // Pressed by its path on the canvas, so the tap has to reach the square through the sample and
    // not by a direct call.
    ASSERT_TRUE(Engine::ScreenDump::Press(framework.world, "Canvas/Square"));
    ASSERT_TRUE(framework.RunUntil([&] { return campaigns.Clicks("a") == 1; }, 2.0));
    EXPECT_TRUE(log.Contains("[CP] Clicked an ad"));

    // Its app installed: the square hides at the end of the video and the image with it.
    framework.world.GetSystem<Platform::Android::InstalledPackages>().Install("a");
    ASSERT_TRUE(framework.RunUntil([&] { return !scene.sample->isShowingAd(); }, 5.0));
    EXPECT_FALSE(scene.image->enabled());
    EXPECT_EQ(scene.sample->currentAd(), nullptr);

    framework.world.Destroy(*scene.object);
    framework.StepFrame();
    // The texture went back to the pool and is kept there for reuse: none lent, one free.
    EXPECT_EQ(pool.LentCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 1u);
}

TEST_F(EmbeddedSquareTest, TheSampleKeepsPollingWhenAnAvailableAdIsNotHandedOut) {
    auto packages = std::make_shared<ScriptedPackageManager>();
    // Registered under the Java name before the ads are filled, so later queries about installed
    // apps go to the script.
    framework.world.GetSystem<Platform::Java::JavaBridge>().RegisterClass(
        Platform::Android::PackageManagerStandIn::JavaName, packages);
    FillApps({"a"});
    ASSERT_TRUE(ReadyCampaigns::Service()->IsAdAvailable(AdUnit::EmbeddedSquare, "default"));
    // Not installed when availability asks, installed a moment later when the ad is taken.
    int queries = 0;
    // The first query says not installed, so the ad counts as available; from the second on it
    // says installed, so taking the ad fails. The availability check above ran with the default
    // function and is not counted.
    packages->installed = [&](const std::string&) { return ++queries >= 2; };
    SampleScene scene(framework.world);
    framework.StepFrame();
    EXPECT_GE(queries, 2);
    // Shows that the sample got as far as trying, and did not stop at the availability question.
    EXPECT_TRUE(log.Contains("[CP] Show Ad"));
    EXPECT_FALSE(scene.sample->isShowingAd());

    packages->installed = [](const std::string&) { return false; };
    framework.StepFrame();
    EXPECT_TRUE(scene.sample->isShowingAd()) << "asked again on the next frame";
    EXPECT_TRUE(scene.image->enabled());
}

}  // namespace EmbeddedSquareTesting
