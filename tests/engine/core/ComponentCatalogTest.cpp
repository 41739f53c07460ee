// The catalog registry: what a tool may list and change of a component,
// registered per class, with the Component base's two methods in every listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ComponentCatalog.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/spline/SplineFollower.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/RoutineWaits.h"

namespace CatalogProbe {

// Never registered with the catalog, so its listing can hold nothing beyond the two base methods.
struct Unlisted : Engine::Component {};

// Registered on its own and also named as the base of Counter, which shows that a field's range
// and a method travel into the listing of a derived class.
class Dial : public Engine::Component {
public:
    float level() const { return level_; }
    void SetLevel(float v) { level_ = v; }
    void Reset() { level_ = 0.0f; }

protected:
    float level_ = 0.5f;
};

// Its three methods cover the signatures the catalog must tell apart: Bump takes and returns
// nothing, Twice returns a value and Add needs an argument. Only the first kind can be invoked
// through a listing.
class Counter final : public Dial {
public:
    int count() const { return count_; }
    void SetCount(int v) { count_ = v; }
    bool armed() const { return armed_; }
    void SetArmed(bool v) { armed_ = v; }
    void Bump() { ++count_; }
    int Twice() const { return count_ * 2; }
    void Add(int n) { count_ += n; }

private:
    int count_ = 3;
    bool armed_ = false;
};

// An interface a component may carry beside its Component base.
struct IKnob {
    virtual ~IKnob() = default;
    virtual int Turns() const = 0;
};
// IKnob is a second base, so its part of the object lies at another address than the Component
// part. A search that starts from components needs a real cast to reach it.
struct Knob : Engine::Component, IKnob {
    explicit Knob(int turns) : turns_(turns) {}
    int Turns() const override { return turns_; }
    int turns_;
};

}  // namespace CatalogProbe

namespace {

using Engine::ComponentCatalog;
using Kind = Engine::ComponentCatalog::FieldKind;

// Keeps the order of the listing, so a comparison also fails when the right names come in the
// wrong order.
std::vector<std::string> ListedFieldNames(const ComponentCatalog::Listing& listing) {
    std::vector<std::string> names;
    for (const auto& field : listing.fields) names.push_back(field.name);
    return names;
}
std::vector<std::string> ListedMethodNames(const ComponentCatalog::Listing& listing) {
    std::vector<std::string> names;
    for (const auto& method : listing.methods) names.push_back(method.name);
    return names;
}
// Returns a reference into the listing, so it must not outlive the listing. An unknown name
// throws, which fails the test at once instead of giving back something unusable.
const ComponentCatalog::Field& ListedField(const ComponentCatalog::Listing& listing, const std::string& name) {
    for (const auto& field : listing.fields)
        if (field.name == name) return field;
    throw std::runtime_error("no field " + name);
}
// Works like ListedField, for methods.
const ComponentCatalog::Method& ListedMethod(const ComponentCatalog::Listing& listing, const std::string& name) {
    for (const auto& method : listing.methods)
        if (method.name == name) return method;
    throw std::runtime_error("no method " + name);
}

class ComponentCatalogTest : public ::testing::Test {
protected:
    Engine::Testing::TestWorld world;
    // Fetched from world, which therefore has to stay declared above it.
    ComponentCatalog& catalog = world.GetSystem<ComponentCatalog>();
};

TEST_F(ComponentCatalogTest, ARegisteredClassListsItsFieldsThenItsBasesAndMethodsWithTheBaseTwoLast) {
    catalog.Register<CatalogProbe::Dial>()
        .Value("level", &CatalogProbe::Dial::level, &CatalogProbe::Dial::SetLevel, ComponentCatalog::Range{0.0f, 100.0f})
        .Method("Reset", &CatalogProbe::Dial::Reset);
    // No kind is passed for a field. It follows from the accessor types, so count is listed as
    // Int, armed as Bool and level as Float.
    catalog.Register<CatalogProbe::Counter>()
        .Value("count", &CatalogProbe::Counter::count, &CatalogProbe::Counter::SetCount)
        .Value("armed", &CatalogProbe::Counter::armed, &CatalogProbe::Counter::SetArmed)
        .Method("Bump", &CatalogProbe::Counter::Bump)
        .Method("Twice", &CatalogProbe::Counter::Twice)
        .Method("Add", &CatalogProbe::Counter::Add)
        .Base<CatalogProbe::Dial>();
    auto& counter = world.CreateGameObject("c").AddComponent<CatalogProbe::Counter>();
    // A listing describes the class and not this one object, which is why the accessors and
    // invokers below are handed counter again on each call.
    const ComponentCatalog::Listing& listing = catalog.Describe(counter);

    EXPECT_EQ(listing.simpleName, "Counter");
    EXPECT_EQ(ListedFieldNames(listing), (std::vector<std::string>{"count", "armed", "level"}));
    EXPECT_EQ(ListedMethodNames(listing),
              (std::vector<std::string>{"Bump", "Twice", "Add", "Reset", "StopAllRoutines", "CancelInvoke"}));

    // Kinds, range, value text and writes (integers truncated towards zero).
    const auto& count = ListedField(listing, "count");
    EXPECT_EQ(count.kind, Kind::Int);
    EXPECT_FALSE(count.range);
    // Writes go through a double whatever the field's kind. -2.7 becomes -2, where rounding down
    // would have given -3.
    count.set(counter, -2.7);
    EXPECT_EQ(counter.count(), -2);
    EXPECT_EQ(count.text(counter), "-2");
    const auto& armed = ListedField(listing, "armed");
    EXPECT_EQ(armed.kind, Kind::Bool);
    // For a Bool field the number 1.0 means true, and the text form is capitalised.
    armed.set(counter, 1.0);
    EXPECT_TRUE(counter.armed());
    EXPECT_EQ(armed.text(counter), "True");
    const auto& level = ListedField(listing, "level");
    EXPECT_EQ(level.kind, Kind::Float);
    // Asserted, not just expected, because the next line reads through the optional range.
    ASSERT_TRUE(level.range);
    EXPECT_EQ(level.range->max, 100.0f);
    EXPECT_EQ(level.number(counter), 0.5);

    // Signatures: only a method without parameters and result can be invoked.
    EXPECT_EQ(ListedMethod(listing, "Twice").returnsValue, true);
    EXPECT_FALSE(ListedMethod(listing, "Twice").invoke);
    EXPECT_EQ(ListedMethod(listing, "Add").parameterCount, 1);
    EXPECT_FALSE(ListedMethod(listing, "Add").invoke);
    ListedMethod(listing, "Bump").invoke(counter);
    // The write above left the count at -2, so one Bump makes it -1.
    EXPECT_EQ(counter.count(), -1);
    ListedMethod(listing, "Reset").invoke(counter);
    EXPECT_EQ(counter.level(), 0.0f);
    // The flag separates the two methods that come from the component base from those a class
    // registered itself.
    EXPECT_TRUE(ListedMethod(listing, "CancelInvoke").engineProvided);
    EXPECT_FALSE(ListedMethod(listing, "Bump").engineProvided);
}

TEST_F(ComponentCatalogTest, TheBaseMethodsStopRoutinesAndCancelDelayedCallsOfAnUnregisteredClass) {
    auto& probe = world.CreateGameObject("u").AddComponent<CatalogProbe::Unlisted>();
    const ComponentCatalog::Listing& listing = catalog.Describe(probe);
    EXPECT_EQ(listing.simpleName, "Unlisted");
    EXPECT_TRUE(listing.fields.empty());
    EXPECT_EQ(ListedMethodNames(listing), (std::vector<std::string>{"StopAllRoutines", "CancelInvoke"}));

    int calls = 0;
    // Due after one second and cancelled before any frame runs. The Advance of two seconds further
    // down passes that moment, so a call that was still pending would show in the count.
    probe.Invoke(1.0f, [&calls] { ++calls; });
    ListedMethod(listing, "CancelInvoke").invoke(probe);
    int resumed = 0;
    // The lambda captures nothing and takes the counter as a parameter on purpose. The lambda
    // object is gone at the end of this statement while the coroutine lives on, so captures would
    // dangle. Parameters are kept in the coroutine frame, and the reference stays good because
    // resumed outlives the routine's last step.
    probe.StartRoutine([](int& count) -> Engine::Routine {
        for (;;) {
            co_await Engine::NextFrame();
            ++count;
        }
    }(resumed));
    // One frame resumes the endless loop once. After StopAllRoutines the count must stay at 1
    // however much time passes.
    world.StepFrame();
    EXPECT_EQ(resumed, 1);
    ListedMethod(listing, "StopAllRoutines").invoke(probe);
    world.Advance(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(resumed, 1);
}

TEST_F(ComponentCatalogTest, TheEnginesInspectableComponentsListTheirOwn) {
    auto& object = world.CreateGameObject("agent");
    auto& agent = object.AddComponent<Engine::NavAgent>();
    const ComponentCatalog::Listing& nav = catalog.Describe(agent);
    EXPECT_EQ(nav.simpleName, "NavAgent");
    ListedField(nav, "speed").set(agent, 7.5);
    EXPECT_EQ(agent.speed(), 7.5f);
    // A vector is neither number nor flag, so its kind is Other. It still has a text form, with
    // two decimals for each part.
    EXPECT_EQ(ListedField(nav, "destination").kind, Kind::Other);
    EXPECT_EQ(ListedField(nav, "destination").text(agent), "(0.00, 0.00, 0.00)");
    EXPECT_EQ(ListedMethod(nav, "SetDestination").parameterCount, 1);
    EXPECT_TRUE(ListedMethod(nav, "ResetPath").invoke);

    auto& audio = object.AddComponent<Engine::AudioSource>("clip_a");
    const ComponentCatalog::Listing& sound = catalog.Describe(audio);
    EXPECT_EQ(ListedField(sound, "clip").text(audio), "clip_a");
    EXPECT_EQ(ListedField(sound, "volume").range->max, 1.0f);
    ListedMethod(sound, "Play").invoke(audio);
    EXPECT_TRUE(audio.isPlaying());

    auto& follower = object.AddComponent<Engine::SplineFollower>();
    const ComponentCatalog::Listing& spline = catalog.Describe(follower);
    EXPECT_EQ(ListedField(spline, "follow").kind, Kind::Bool);
    // A reference that was never set is shown as "None" and not as an empty text.
    EXPECT_EQ(ListedField(spline, "lookAt").text(follower), "None");
    EXPECT_TRUE(ListedMethod(spline, "GetPercent").returnsValue);
}

TEST(CatalogNames, TheSimpleNameIsThePartAfterTheLastScopeOutsideTemplateArguments) {
    // In "Engine::Box<Game::Item>" the last scope mark lies inside the template argument, and
    // cutting there would give "Item>". The expected "Box" needs the arguments left out before the
    // last scope is looked for. An empty name stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Game::Kitchen::Oven", "Oven"}, {"Oven", "Oven"}, {"Engine::Box<Game::Item>", "Box"}, {"", ""}};
    for (const auto& [qualified, simple] : cases) EXPECT_EQ(ComponentCatalog::SimpleName(qualified), simple) << qualified;
}

TEST(FindObjectsOfTypeInterface, ComponentsAreFoundByAnInterfaceTheyCarry) {
    Engine::Testing::TestWorld world;
    world.CreateGameObject("a").AddComponent<CatalogProbe::Knob>(1);
    auto& hidden = world.CreateGameObject("b");
    hidden.AddComponent<CatalogProbe::Knob>(2);
    hidden.SetActive(false);
    world.CreateGameObject("c").AddComponent<CatalogProbe::Unlisted>();
    auto turns = [](const std::vector<CatalogProbe::IKnob*>& knobs) {
        std::vector<int> values;
        for (const auto* knob : knobs) values.push_back(knob->Turns());
        return values;
    };
    // Objects that are not active are skipped unless true is passed, so the knob with 2 turns
    // appears only in the second search. The Unlisted component appears in neither, since it does
    // not carry the interface.
    EXPECT_EQ(turns(world.FindObjectsOfType<CatalogProbe::IKnob>()), (std::vector<int>{1}));
    EXPECT_EQ(turns(world.FindObjectsOfType<CatalogProbe::IKnob>(true)), (std::vector<int>{1, 2}));
}

}  // namespace
