/*
 * Drives a TestWorld by hand, one StepFrame or one setter at a time, and checks which hooks run,
 * in what order and on which objects. Many tests let a Recorder or a small local component write
 * down what it sees, then compare that record with a literal list. Work asked for during a frame,
 * such as Destroy, shows its effect at a fixed later point, so the order of the calls and the
 * number of frames stepped matter to the results. Later tests check lookups by name, type and
 * hierarchy after the same kinds of change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Ref;
using Engine::Testing::LogCapture;
using Engine::Testing::TestWorld;

// Records every hook into a shared journal as "<name>.<Hook>".
struct Recorder : Component {
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string id = {}) : journal(journal), id(std::move(id)) {}
    // Not owned, and null turns recording off. A journal has to be declared before its world:
    // locals are destroyed in reverse order, and the world's teardown still sends hooks that write
    // here.
    std::vector<std::string>* journal;
    std::string id;
    void Note(const char* hook) {
        if (journal) journal->push_back(id + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

// Keeps the entries that end with the given text, in journal order. The size test must come first,
// because the subtraction is unsigned and would wrap for a shorter entry. A match by ending means
// that "Update" also picks "a.LateUpdate"; ".Update" with the dot picks Update alone.
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& e : journal)
        if (e.size() >= hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) out.push_back(e);
    return out;
}

TEST(Lifecycle, SceneAwakesAllBeforeAnyStartAndStartsBeforeFirstUpdate) {
    std::vector<std::string> journal;  // outlives the world, which journals its teardown
    TestWorld world;
    // Each component reads a value the other sets in Awake: both must be set
    // before either Start runs.
    struct Peer : Recorder {
        using Recorder::Recorder;
        Ref<Peer> other;
        int awakeValue = 0;
        // -1 stays if Start never ran, -2 means the reference was empty, 0 would mean the other's
        // Awake had not run yet, and 7 is the wanted result.
        int seenInStart = -1;
        // Overrides the Recorder's hook, so it calls it by hand; without that the journal would
        // lack the Awake entry.
        void Awake() override {
            Recorder::Awake();
            awakeValue = 7;
        }
        void Start() override {
            Recorder::Start();
            seenInStart = other ? other->awakeValue : -2;
        }
    };
    Peer* a = nullptr;
    Peer* b = nullptr;
    // The builder sets a and b when it runs for LoadScene, so neither may be used earlier. It
    // links the references before any Awake runs, so the hooks can rely on them.
    world.RegisterScene(1, "Main", [&](Engine::Scene& scene) {
        a = &scene.CreateGameObject("A").AddComponent<Peer>(&journal, "a");
        b = &scene.CreateGameObject("B").AddComponent<Peer>(&journal, "b");
        a->other = b;
        b->other = a;
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the builder runs";
    });
    world.LoadScene(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    world.StepFrame();
    EXPECT_EQ(a->seenInStart, 7);
    EXPECT_EQ(b->seenInStart, 7);
    // Within the frame a phase finishes for both objects before the next begins: Start, then
    // Update, then LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                                 "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, UpdateValueIsSeenByLateUpdateOfTheSameFrame) {
    TestWorld world;
    struct Writer : Component {
        int value = 0;
        void Update() override { value = static_cast<int>(world().time().frameCount()); }
    };
    struct Reader : Component {
        Ref<Writer> writer;
        std::vector<int> seen;
        void LateUpdate() override { seen.push_back(writer->value); }
    };
    // The reader is created first, so order of creation does not explain it.
    auto& reader = world.CreateGameObject("R").AddComponent<Reader>();
    auto& writer = world.CreateGameObject("W").AddComponent<Writer>();
    reader.writer = writer;
    world.StepFrames(3);
    // frameCount is 1 in the first frame stepped. Had LateUpdate run in the same pass as Update,
    // the reader, being created first, would have seen each value a frame late: 0, 1, 2.
    EXPECT_EQ(reader.seen, (std::vector<int>{1, 2, 3}));
}

TEST(Lifecycle, ActivationChangesSendEnableAndDisableThroughTheHierarchy) {
    std::vector<std::string> journal;  // outlives the world, which journals its teardown
    TestWorld world;
    GameObject& parent = world.CreateGameObject("P");
    GameObject& child = world.CreateGameObject("C", &parent.transform());
    child.SetActive(false);
    auto& rec = child.AddComponent<Recorder>(&journal, "c");
    EXPECT_TRUE(journal.empty()) << "an inactive object does not wake";

    child.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    rec.SetEnabled(false);  // no change while the parent is off
    // The component is switched off by now, so the parent coming back sends nothing; the second
    // OnEnable in the list below comes from the next line.
    parent.SetActive(true);
    rec.SetEnabled(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));

    // Re-parenting under an inactive object deactivates.
    GameObject& off = world.CreateGameObject("Off");
    off.SetActive(false);
    child.transform().SetParent(&off.transform());
    EXPECT_EQ(journal.back(), "c.OnDisable");
    EXPECT_FALSE(rec.isActiveAndEnabled());
}

// Switches other objects from inside its own OnEnable.
struct Switcher : Component {
    GameObject* hide = nullptr;
    GameObject* show = nullptr;
    // Runs while the outer SetActive is still walking its own tree, so these calls start nested
    // walks over other trees. Null pointers are skipped, so either half can be left out.
    void OnEnable() override {
        if (hide) hide->SetActive(false);
        if (show) show->SetActive(true);
    }
};

TEST(Lifecycle, ActivationChangedFromInsideAnEnableHookFinishesEveryLevel) {
    std::vector<std::string> journal;
    TestWorld world;
    GameObject& panel = world.CreateGameObject("Panel");
    panel.SetActive(false);
    GameObject& row = world.CreateGameObject("Row", &panel.transform());
    row.AddComponent<Recorder>(&journal, "row");
    GameObject& tip = world.CreateGameObject("Tip");
    // Tip is active and wakes here, unlike the recorders under the inactive panel and badge. Its
    // setup entries are what the clear below removes.
    tip.AddComponent<Recorder>(&journal, "tip");
    GameObject& badge = world.CreateGameObject("Badge");
    badge.SetActive(false);
    GameObject& badgeIcon = world.CreateGameObject("Icon", &badge.transform());
    badgeIcon.AddComponent<Recorder>(&journal, "icon");
    // Added while the panel is off, so OnEnable waits for the first SetActive(true) and finds both
    // pointers set.
    auto& switcher = panel.AddComponent<Switcher>();
    switcher.hide = &tip;
    switcher.show = &badge;
    GameObject& after = world.CreateGameObject("After", &panel.transform());
    after.AddComponent<Recorder>(&journal, "after");
    journal.clear();

    // The panel itself comes first, so its hook's switches run before its
    // children wake. Twice, so the reused lists of each level serve again.
    for (int round = 0; round < 2; ++round) {
        panel.SetActive(true);
        EXPECT_TRUE(row.activeInHierarchy());
        EXPECT_TRUE(after.activeInHierarchy());
        EXPECT_FALSE(tip.activeInHierarchy());
        EXPECT_TRUE(badgeIcon.activeInHierarchy());
        // Undoes the switches so that the next round starts alike. Turning Tip back on is what
        // puts tip.OnEnable at the end of each round's list.
        panel.SetActive(false);
        tip.SetActive(true);
        badge.SetActive(false);
    }
    EXPECT_EQ(Only(journal, "OnEnable"),
              (std::vector<std::string>{"icon.OnEnable", "row.OnEnable", "after.OnEnable", "tip.OnEnable",
                                        "icon.OnEnable", "row.OnEnable", "after.OnEnable", "tip.OnEnable"}));
    // Each round disables the four recorders once: tip by the switcher, row and after with the
    // panel, icon with the badge, so 4 times 2 rounds.
    EXPECT_EQ(Only(journal, "OnDisable").size(), 8u);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadEmpty) {
    std::vector<std::string> journal;  // outlives the world, which journals its teardown
    TestWorld world;
    GameObject& victim = world.CreateGameObject("Victim");
    auto& rec = victim.AddComponent<Recorder>(&journal, "v");
    GameObject& child = world.CreateGameObject("Child", &victim.transform());
    child.AddComponent<Recorder>(&journal, "c");
    Ref<GameObject> victimRef(victim);
    Ref<Recorder> recRef(rec);
    Ref<GameObject> childRef(child);

    struct Killer : Component {
        Ref<GameObject> target;
        bool seenAliveInLateUpdate = false;
        void Update() override {
            // The test comes first because following an empty Ref throws, and the target is empty
            // once the frame that destroyed it has ended.
            if (target) world().Destroy(*target);
        }
        void LateUpdate() override { seenAliveInLateUpdate = static_cast<bool>(target); }
    };
    auto& killer = world.CreateGameObject("Killer").AddComponent<Killer>();
    killer.target = victimRef;
    world.StepFrame();

    EXPECT_TRUE(killer.seenAliveInLateUpdate) << "still there during the frame";
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(Only(journal, "OnDisable"), (std::vector<std::string>{"v.OnDisable", "c.OnDisable"}));
    EXPECT_EQ(Only(journal, "OnDestroy"), (std::vector<std::string>{"v.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
    std::vector<std::string> journal;  // outlives the world, which journals its teardown
    TestWorld world;
    GameObject& go = world.CreateGameObject("Go");
    auto& rec = go.AddComponent<Recorder>(&journal, "r");
    world.StepFrame();
    LogCapture log;
    world.Destroy(rec);
    world.Destroy(go.transform());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << "the Transform is refused";
    world.StepFrame();  // still updates in the frame it goes at
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "r.OnDestroy");
    world.StepFrame();
    // The Recorder updated in the first frame and in the one it was destroyed at; the third adds
    // none. The dot keeps LateUpdate entries out of the count.
    EXPECT_EQ(Only(journal, ".Update").size(), 2u);
    EXPECT_EQ(go.componentCount(), 1u);
}

TEST(Lifecycle, ExceptionsFromHooksAreLoggedWithTheObjectNameAndTheFrameGoesOn) {
    TestWorld world;
    LogCapture log;
    struct Thrower : Component {
        void Start() override { throw std::runtime_error("start broke"); }
        void Update() override { throw std::runtime_error("update broke"); }
    };
    struct Counter : Component {
        int updates = 0;
        int lates = 0;
        void Update() override { ++updates; }
        void LateUpdate() override { ++lates; }
    };
    // Faulty is made first, so in each frame its throw comes before Fine's turn; the counts of 2
    // show that the walk goes on past it.
    world.CreateGameObject("Faulty").AddComponent<Thrower>();
    auto& counter = world.CreateGameObject("Fine").AddComponent<Counter>();
    world.StepFrames(2);
    EXPECT_EQ(counter.updates, 2);
    EXPECT_EQ(counter.lates, 2);
    auto messages = log.messages();
    // Two frames give at least three messages: one from Start and two from Update, as a Start that
    // threw does not keep Update from running. The check also guards the index below.
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0].context, "Faulty");
    EXPECT_NE(messages[0].message.find("start broke"), std::string::npos);
    EXPECT_NE(messages[0].message.find("Faulty"), std::string::npos);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "update broke"), 2u);
}

TEST(Lifecycle, ComponentsWithoutFrameHooksLeaveTheFrameLists) {
    TestWorld world;
    struct Idle : Component {};
    struct Busy : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    for (int i = 0; i < 50; ++i) world.CreateGameObject("idle").AddComponent<Idle>();
    auto& busy = world.CreateGameObject("busy").AddComponent<Busy>();
    world.StepFrames(2);
    EXPECT_EQ(busy.n, 2);
    EXPECT_EQ(world.updateListSize(), 1u) << "idle components are no longer visited";
}

// Who updates follows every change made inside the frame, also after the
// lists have dropped their idle entries and closed up.
TEST(Lifecycle, UpdatesFollowChangesMadeDuringTheFrame) {
    TestWorld world;
    std::vector<std::string> journal;
    // Update follows the journal pointer unchecked, so it must be set before the component's first
    // frame; both places that create a Noted do so right after adding it.
    struct Noted : Component {
        std::vector<std::string>* journal = nullptr;
        std::string id;
        void Update() override { journal->push_back(id); }
    };
    struct Idle : Component {};
    // Stays in the lists, switched off: the entries noted apart by more than a word of them.
    struct Asleep : Component {
        void Update() override {}
    };
    struct Driver : Component {
        std::function<void(int)> act;
        int frame = 0;
        void Update() override { act(++frame); }
    };
    // Created first so that its Update runs ahead of the others: the changes it makes land before
    // the affected components have had their turn in that frame.
    auto& driver = world.CreateGameObject("driver").AddComponent<Driver>();
    // Puts 3 idle and 70 switched-off components in front of each noted one, so the lists have
    // both entries to drop and long stretches to skip.
    auto noted = [&](const std::string& id) -> Noted& {
        for (int i = 0; i < 3; ++i) world.CreateGameObject("idle").AddComponent<Idle>();
        for (int i = 0; i < 70; ++i) world.CreateGameObject("asleep").AddComponent<Asleep>().SetEnabled(false);
        auto& n = world.CreateGameObject(id).AddComponent<Noted>();
        n.journal = &journal;
        n.id = id;
        return n;
    };
    Noted& disabled = noted("disabled");
    Noted& destroyed = noted("destroyed");
    Noted& enabled = noted("enabled");
    Noted& flicked = noted("flicked");
    enabled.SetEnabled(false);
    driver.act = [&](int frame) {
        journal.push_back("frame " + std::to_string(frame));
        if (frame != 2) return;
        // Its turn has not come yet in this frame, so it is absent from frame 2 already, whereas
        // the destroyed one still updates until the frame ends.
        disabled.SetEnabled(false);
        world.Destroy(destroyed);
        enabled.SetEnabled(true);
        // Off and on again before its turn: it keeps its place in the order and updates once in
        // this frame.
        flicked.SetEnabled(false);
        flicked.SetEnabled(true);
        // Made in the middle of frame 2, so its first Update comes in frame 3, after the older
        // components.
        auto& added = world.CreateGameObject("added").AddComponent<Noted>();
        added.journal = &journal;
        added.id = "added";
    };
    world.StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame 1", "disabled", "destroyed", "flicked",
                                                 // destroyed at the end of the frame; enabled starts next frame
                                                 "frame 2", "destroyed", "flicked",
                                                 "frame 3", "enabled", "flicked", "added"}));
}

// Find gives the first active object of a name in creation order, also
// after renames and destruction.
TEST(Lifecycle, FindByNameFollowsRenamesAndDestruction) {
    TestWorld world;
    GameObject& first = world.CreateGameObject("Sign");
    GameObject& second = world.CreateGameObject("Sign");
    GameObject& other = world.CreateGameObject("Other");
    EXPECT_EQ(world.Find("Sign"), &first);
    first.SetActive(false);
    EXPECT_EQ(world.Find("Sign"), &second);
    first.SetActive(true);
    first.SetName("Gone");
    EXPECT_EQ(world.Find("Sign"), &second);
    EXPECT_EQ(world.Find("Gone"), &first);
    other.SetName("Sign");  // made after `second`: found after it
    EXPECT_EQ(world.Find("Sign"), &second);
    first.SetName("Sign");  // back in its place, before both
    EXPECT_EQ(world.Find("Sign"), &first);
    EXPECT_EQ(world.Find("Gone"), nullptr);
    world.Destroy(first);
    world.Destroy(second);
    world.StepFrame();
    EXPECT_EQ(world.Find("Sign"), &other);
    GameObject& copy = world.Instantiate(other);
    EXPECT_EQ(world.Find("Sign(Clone)"), &copy);
    world.Destroy(other);
    world.Destroy(copy);
    world.StepFrame();
    EXPECT_EQ(world.Find("Sign"), nullptr);
    EXPECT_EQ(world.Find("Sign(Clone)"), nullptr);
    // A name whose objects all went is found again on the next one made.
    GameObject& again = world.CreateGameObject("Sign");
    GameObject& later = world.CreateGameObject("Sign");
    EXPECT_EQ(world.Find("Sign"), &again);
    world.Destroy(again);
    world.StepFrame();
    EXPECT_EQ(world.Find("Sign"), &later);
}

TEST(Lifecycle, ApplicationEventsGoOnlyOnChangesAndNeverAtLaunch) {
    std::vector<std::string> journal;  // outlives the world, which journals its teardown
    TestWorld world;
    world.CreateGameObject("App").AddComponent<Recorder>(&journal, "a");
    GameObject& off = world.CreateGameObject("Off");
    off.AddComponent<Recorder>(&journal, "off");
    // Switched off after it woke, so having woken is not enough: the expected list has no "off"
    // entries, as an inactive object gets no application events.
    off.SetActive(false);
    journal.clear();

    world.StepFrame();
    world.SetApplicationPaused(false);  // already running: nothing
    world.SetApplicationFocus(true);    // already focused: nothing
    EXPECT_TRUE(Only(journal, "Resume").empty());
    EXPECT_TRUE(Only(journal, "Focus").empty());

    world.SetApplicationFocus(false);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    world.SetApplicationFocus(true);
    world.Quit();
    world.Quit();
    std::vector<std::string> app;
    // The frame stepped above wrote Start, Update and LateUpdate entries; matching "Update"
    // anywhere in the text drops both update hooks.
    for (const auto& e : journal)
        if (e.find("Update") == std::string::npos && e.find("Start") == std::string::npos) app.push_back(e);
    EXPECT_EQ(app, (std::vector<std::string>{"a.Blur", "a.Pause", "a.Resume", "a.Focus", "a.Quit"}));
    EXPECT_TRUE(world.isQuitting());
}

TEST(Lifecycle, WorldTeardownSendsOnDestroyToEveryObject) {
    std::vector<std::string> journal;
    {
        // The inner scope ends the world before the journal is read, so the teardown's entries are
        // in.
        TestWorld world;
        world.CreateGameObject("A").AddComponent<Recorder>(&journal, "a");
        GameObject& b = world.CreateGameObject("B");
        b.SetActive(false);
        b.AddComponent<Recorder>(&journal, "b");  // never woke: no OnDestroy
        world.StepFrame();
    }
    EXPECT_EQ(Only(journal, "OnDestroy"), (std::vector<std::string>{"a.OnDestroy"}));
}

TEST(Lifecycle, OnDestroyMayCreateAndDestroyObjectsSafely) {
    TestWorld world;
    LogCapture log;
    struct Spawner : Component {
        Ref<GameObject> spawned;
        // Runs while the world is freeing this object, so both calls change the set of objects in
        // the middle of that work. The result of Find is dereferenced unchecked, so the test has
        // to create Other before the frame is stepped.
        void OnDestroy() override {
            // Under the dying object: refused as a child, made a root instead.
            spawned = world().CreateGameObject("Debris", &transform());
            world().Destroy(*world().Find("Other"));
        }
    };
    world.CreateGameObject("Other");
    GameObject& dying = world.CreateGameObject("Dying");
    auto& spawner = dying.AddComponent<Spawner>();
    Ref<Spawner> spawnerRef(spawner);
    world.Destroy(dying);
    world.StepFrame();
    EXPECT_FALSE(spawnerRef);
    EXPECT_EQ(world.Find("Other"), nullptr) << "destroyed within the same end of frame";
    ASSERT_NE(world.Find("Debris"), nullptr);
    EXPECT_EQ(world.Find("Debris")->transform().parent(), nullptr);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "being freed"), 1u);
}

TEST(Lifecycle, ComponentQueriesSearchTheHierarchy) {
    TestWorld world;
    struct Marker : Component {};
    GameObject& root = world.CreateGameObject("Root");
    GameObject& a = world.CreateGameObject("A", &root.transform());
    GameObject& b = world.CreateGameObject("B", &a.transform());
    GameObject& hidden = world.CreateGameObject("Hidden", &root.transform());
    auto& deep = b.AddComponent<Marker>();
    auto& off = hidden.AddComponent<Marker>();
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &deep);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    // Passing true includes inactive objects. The walk goes depth first: deep, two levels down
    // under A, comes before off, which sits on a direct child.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&deep, &off}));
    // The search starts at the component's own object, so it stops at b's Transform and not at a
    // parent's.
    EXPECT_EQ(deep.GetComponentInParent<Engine::Transform>(), &b.transform());
    EXPECT_EQ(world.FindObjectOfType<Marker>(), &deep);
    EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    // The path is taken relative to root, a slash leading one level down; a last part that does
    // not exist gives null.
    EXPECT_EQ(root.transform().Find("A/B"), &b.transform());
    EXPECT_EQ(root.transform().Find("A/C"), nullptr);
}

// Finding by type remembers what it found between changes: every added,
// copied, destroyed or freed component must show in the next answer, and
// activity is read at each ask.
TEST(Lifecycle, FindingByTypeFollowsEveryChangeOfObjectsAndComponents) {
    TestWorld world;
    struct Base : Component {};
    struct Derived : Base {};
    GameObject& a = world.CreateGameObject("A");
    GameObject& b = world.CreateGameObject("B");
    auto& first = a.AddComponent<Base>();
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{&first}));

    auto& second = b.AddComponent<Derived>();
    // Added after second, yet listed before it, because object A is older than B.
    auto& third = a.AddComponent<Derived>();
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{&first, &third, &second})) << "object order, then component order";
    EXPECT_EQ(world.FindObjectOfType<Derived>(), &third);

    a.SetActive(false);
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{&second}));
    EXPECT_EQ(world.FindObjectsOfType<Base>(true).size(), 3u);
    a.SetActive(true);

    // B carries a single Derived, so the clone raises the count from 2 to 3 and, as the newest
    // object, comes last.
    GameObject& copy = world.Instantiate(b);
    ASSERT_EQ(world.FindObjectsOfType<Derived>().size(), 3u);
    EXPECT_EQ(world.FindObjectsOfType<Derived>().back(), copy.GetComponent<Derived>());

    world.Destroy(third);
    world.Destroy(b);
    // Ends the frame, which frees third and everything on B; what is left is first and the clone's
    // component.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{&first, copy.GetComponent<Base>()}));
    EXPECT_EQ(world.FindObjectOfType<Derived>(), copy.GetComponent<Derived>());

    // Made after the lists were read: after the others, in order of making.
    GameObject& late = world.CreateGameObject("Late");
    auto& lateDerived = late.AddComponent<Derived>();
    auto& lateBase = late.AddComponent<Base>();
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{&first, copy.GetComponent<Base>(), &lateDerived, &lateBase}));
    // Joining an object already listed, before the later ones.
    auto& joined = a.AddComponent<Derived>();
    // joined is the newest component, but its object A is the oldest, so it leads.
    EXPECT_EQ(world.FindObjectsOfType<Derived>(), (std::vector<Derived*>{&joined, copy.GetComponent<Derived>(), &lateDerived}));
    world.Destroy(lateDerived);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{&first, &joined, copy.GetComponent<Base>(), &lateBase}));
}

// A cast to a second base lands on that base's part of the component, the
// first time it is asked and every time after, and a type that is not there
// stays absent.
TEST(Lifecycle, CastsToASecondBaseFindItsPartEveryTime) {
    TestWorld world;
    struct Named {
        virtual ~Named() = default;
        int id = 7;
    };
    // Named comes second, so its part generally lies at an offset inside the object; a pointer to
    // the component taken as Named without that shift would read a wrong id.
    struct Both : Component, Named {};
    struct Other : Component {};
    GameObject& o = world.CreateGameObject("O");
    // Added first, so a search for Named has to pass over a component that does not have it.
    auto& plain = o.AddComponent<Other>();
    auto& both = o.AddComponent<Both>();
    for (int ask = 0; ask < 2; ++ask) {
        Named* named = o.GetComponent<Named>();
        ASSERT_EQ(named, static_cast<Named*>(&both)) << "ask " << ask;
        EXPECT_EQ(named->id, 7);
        EXPECT_EQ(o.GetComponent<Other>(), &plain);
        EXPECT_EQ(world.FindObjectsOfType<Named>(), (std::vector<Named*>{static_cast<Named*>(&both)}));
        EXPECT_EQ(plain.GetComponents<Both>(), (std::vector<Both*>{&both}));
    }
    GameObject& copy = world.Instantiate(o);
    EXPECT_EQ(copy.GetComponent<Named>(), static_cast<Named*>(copy.GetComponent<Both>()));
}

}  // namespace
