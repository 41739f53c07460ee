/*
 * Drives a queue of cross-promotion ads through scripted steps and checks which ad is answered,
 * which files are fetched and how the positions move. A case sets up the fake host, hands its
 * entries to a controller and takes the queue of its placement; the steps then act on the host,
 * the controller or the queue and compare the outcome as text. State carries over from step to
 * step, so each expectation depends on the steps before it. The second group of tests calls the
 * controller directly, for placements without a queue, an empty placement and lists handed over
 * more than once.
 */
#include "framework/modules/cross_promotion/queue_data/AdQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "tests/framework/cross_promotion/FakeQueueHost.h"
#include "tests/support/CrossPromoWorld.h"
#include "tests/support/ThrowingExceptions.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace AdQueueTesting {

using namespace CrossPromoTesting;

// One step of a queue script and what it must show.
struct QueueStep {
    enum Kind { Get, Advance, Arrive, Available, ContentAt, Waiting, Started, AnyReady } kind;
    std::string arg = {};     // Arrive: the address; ContentAt: the app id
    std::string expect = {};  // Get: app id or "-"; Available/AnyReady: "yes"/"no"; ContentAt: index;
                         // Waiting: indices joined by ","; Started: addresses started so far, joined by ","
};

// A case is pure data: the host settings, the entries in queue order and the steps to run. Its
// name becomes part of the test name, so it must be unique and hold only characters that
// GoogleTest accepts there.
struct QueueCase {
    const char* name;
    // Both flags go to the controller's constructor and again to every Get step, so that the two
    // ask for the same kind of readiness.
    bool requiresHost, requiresAsset;
    std::vector<WaterfallEntry> entries;
    // App ids as given to MakeEntry; an ad whose id is listed here is passed over.
    std::vector<std::string> installed;
    // How many ads are prefetched from the front of the queue. With three missing files, 2 starts
    // a.mp4 and b.mp4 but not c.mp4; the "offline" queue starts all three even with 1.
    int inAdvance;
    std::string placement;
    std::vector<QueueStep> steps;
};

// An empty list gives an empty text, so a Waiting or Started step with an empty expectation checks
// that there is nothing at all.
std::string JoinQueueTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) joined += (joined.empty() ? "" : ",") + text;
    return joined;
}

class AdQueueTest : public ::testing::TestWithParam<QueueCase> {
protected:
    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    FakeQueueHost host;
};

TEST_P(AdQueueTest, FollowsItsScript) {
    const QueueCase& c = GetParam();
    // The host is filled in before the entries are handed over, because the hand-over alone can
    // start downloads. Were the installed apps set later, the look-ahead could already have
    // fetched a file for one of them.
    host.installed = {c.installed.begin(), c.installed.end()};
    host.inAdvance = c.inAdvance;
    TestUnitController controller(host, AdUnit::Interstitial, c.requiresHost, c.requiresAsset);
    controller.SetWaterfallsData(c.entries);
    AdQueue* queue = controller.Queue(c.placement);
    // Fatal on purpose: the steps below use the pointer without another check.
    ASSERT_NE(queue, nullptr);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const QueueStep& step = c.steps[i];
        // Adds the zero-based step number to each failure message, since all steps of a script
        // share the same few check lines.
        SCOPED_TRACE("step " + std::to_string(i));
        switch (step.kind) {
            case QueueStep::Get: {
                auto ad = queue->GetNextReadyQueueElement(c.requiresHost, c.requiresAsset);
                // "-" stands for no ad and "?" for an ad without an id, so the two can't be
                // confused in a failure. Asking does not move the rotation: in the first case two
                // Gets in a row both answer A.
                EXPECT_EQ(ad ? ad->internalIdentifier.value_or("?") : "-", step.expect);
                break;
            }
            // Advancing reports an impression. With A, B and C ready the current position goes 0,
            // 1, 2 and back to 0, so after three advances A is answered again. If the ad just
            // answered came from the waiting list, its own creative rotates instead and the
            // current ad stays due: B goes to creative 1 while C, still at creative 0, is the next
            // answer.
            case QueueStep::Advance: controller.AdvanceQueue(c.placement); break;
            // Fatal, because a file that was never started can't arrive and the remaining steps
            // would then check a state that was not reached.
            case QueueStep::Arrive: ASSERT_TRUE(host.assets->Finish(step.arg)) << step.arg; break;
            case QueueStep::Available:
                // Availability follows the controller's own flags. In the split page case a page
                // is required and a clip is not, so the answer is still "yes" once the rotation
                // reaches creative 1, which has no clip.
                EXPECT_EQ(controller.IsAdAvailableForPlacement(c.placement) ? "yes" : "no", step.expect);
                break;
            case QueueStep::ContentAt: {
                // Stays -1 when no ad has the id, a value that can't be mistaken for a creative's
                // index.
                int found = -1;
                for (int a = 0; a < queue->Size(); ++a)
                    if (queue->At(a)->internalIdentifier == step.arg) found = queue->At(a)->ContentIndex();
                EXPECT_EQ(std::to_string(found), step.expect);
                break;
            }
            case QueueStep::Waiting: {
                std::vector<std::string> indices;
                // The numbers are positions in the queue, not ads: "1" is B in a queue of A, B and
                // C. B is waiting there because its current creative lacks b0.mp4 while C is
                // answered in its place.
                for (int index : queue->WaitingIndices()) indices.push_back(std::to_string(index));
                EXPECT_EQ(JoinQueueTexts(indices), step.expect);
                break;
            }
            // The list is cumulative and ordered. "a.mp4,a.html" therefore shows that the file was
            // asked for before the page, and also that the look-ahead did not go on to b.mp4.
            case QueueStep::Started: EXPECT_EQ(JoinQueueTexts(host.assets->started), step.expect); break;
            case QueueStep::AnyReady: EXPECT_EQ(queue->IsAnyAdReady() ? "yes" : "no", step.expect); break;
        }
    }
}

using S = QueueStep;
// The fields are the page address, the file address, whether the page is split and whether the
// files are already on the device. These three creatives need no download, so an ad made from one
// is ready at once.
const CreativeFiles kReadyA{"", "a.mp4", false, true};
const CreativeFiles kReadyB{"", "b.mp4", false, true};
const CreativeFiles kReadyC{"", "c.mp4", false, true};

// Steps that leave out their texts get empty ones, which is enough for Advance. The look-ahead
// cases have a single Started step, so what they see was started by handing over the entries and
// by nothing else.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AdQueueTest,
    ::testing::Values(
        QueueCase{"ReadyAdsRotateOnlyOnImpressions", false, true,
                  {MakeEntry("A", "default", {kReadyA}), MakeEntry("B", "default", {kReadyB}),
                   MakeEntry("C", "default", {kReadyC})},
                  {}, 1, "default",
                  {{S::Get, "", "A"}, {S::Get, "", "A"}, {S::Advance}, {S::Get, "", "B"}, {S::Advance}, {S::Advance},
                   {S::Get, "", "A"}}},
        // B's first creative is missing; its second is on the device.
        QueueCase{"AWaitingAdIsAnsweredFirstAndItsImpressionKeepsTheCurrentAdDue", false, true,
                  {MakeEntry("A", "default", {kReadyA}),
                   MakeEntry("B", "default", {{"", "b0.mp4"}, {"", "b1.mp4", false, true}}),
                   MakeEntry("C", "default", {kReadyC})},
                  {}, 1, "default",
                  {{S::Get, "", "A"},
                   {S::Advance},
                   {S::Get, "", "C"},
                   {S::Waiting, "", "1"},
                   {S::Started, "", "b0.mp4"},
                   {S::Arrive, "b0.mp4"},
                   {S::Get, "", "B"},
                   {S::Waiting, "", ""},
                   {S::Advance},
                   {S::ContentAt, "B", "1"},
                   {S::ContentAt, "C", "0"},
                   {S::Get, "", "C"}}},
        QueueCase{"AnInstalledAppsAdIsNeitherAnsweredNorRecordedNorFetched", false, true,
                  {MakeEntry("A", "default", {{"", "a.mp4"}}), MakeEntry("B", "default", {kReadyB})},
                  {"A"}, 1, "default",
                  {{S::Get, "", "B"}, {S::Advance}, {S::Get, "", "B"}, {S::Waiting, "", ""}, {S::Started, "", ""}}},
        QueueCase{"AQueueOfInstalledAppsKeepsThePreCheckFalse", false, true,
                  {MakeEntry("A", "default", {kReadyA}), MakeEntry("B", "default", {kReadyB})},
                  {"A", "B"}, 1, "default",
                  {{S::Get, "", "-"}, {S::AnyReady, "", "no"}, {S::Available, "", "no"}}},
        // A host page with its clip, then a split page alone: the interstitial needs only the page.
        QueueCase{"AnInterstitialStaysAvailableWhenTheRotationReachesASplitPage", true, false,
                  {MakeEntry("A", "default", {{"a.html", "a.mp4", false, true}, {"s.html", "", true, true}})},
                  {}, 1, "default",
                  {{S::Available, "", "yes"}, {S::Advance}, {S::ContentAt, "A", "1"}, {S::Available, "", "yes"},
                   {S::Get, "", "A"}}},
        QueueCase{"LookAheadFetchesTheFileThenThePageAndStops", false, true,
                  {MakeEntry("A", "default", {{"a.html", "a.mp4"}}), MakeEntry("B", "default", {{"", "b.mp4"}})},
                  {}, 1, "default", {{S::Started, "", "a.mp4,a.html"}}},
        QueueCase{"LookAheadStopsAfterAMissingFile", false, true,
                  {MakeEntry("A", "default", {{"", "a.mp4"}}), MakeEntry("B", "default", {{"", "b.mp4"}})},
                  {}, 1, "default", {{S::Started, "", "a.mp4"}}},
        QueueCase{"LookAheadPassesOverAReadyAd", false, true,
                  {MakeEntry("A", "default", {kReadyA}), MakeEntry("B", "default", {{"b.html", "b.mp4"}})},
                  {}, 1, "default", {{S::Started, "", "b.mp4,b.html"}}},
        QueueCase{"TheOfflineQueuePrefetchesEveryAd", false, true,
                  {MakeEntry("A", "offline", {{"", "a.mp4"}}), MakeEntry("B", "offline", {{"", "b.mp4"}}),
                   MakeEntry("C", "offline", {{"", "c.mp4"}})},
                  {}, 1, "offline", {{S::Started, "", "a.mp4,b.mp4,c.mp4"}}},
        QueueCase{"OtherQueuesPrefetchTheConfiguredNumber", false, true,
                  {MakeEntry("A", "default", {{"", "a.mp4"}}), MakeEntry("B", "default", {{"", "b.mp4"}}),
                   MakeEntry("C", "default", {{"", "c.mp4"}})},
                  {}, 2, "default", {{S::Started, "", "a.mp4,b.mp4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The controller is built from the host, so it has to be declared after it: members are
// constructed in the order of their declaration. It needs a content file but no page, which the
// clips without a page satisfy.
class CrossPromoUnitControllerTest : public ::testing::Test {
protected:
    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    FakeQueueHost host;
    TestUnitController controller{host, AdUnit::EmbeddedSquare, false, true};
};

TEST_F(CrossPromoUnitControllerTest, APlacementWithoutQueueIsServedByTheDefaultOne) {
    EXPECT_FALSE(controller.IsAdAvailableForPlacement("menu")) << "nothing before the first list";
    controller.SetWaterfallsData({MakeEntry("A", "default", {kReadyA}), MakeEntry("B", "default", {kReadyB})});
    EXPECT_TRUE(controller.IsAvailable());
    EXPECT_TRUE(controller.IsAdAvailableForPlacement("menu"));
    // There is no "menu" queue, so the advance has to show up in the default one, whose position
    // goes from 0 to 1.
    controller.AdvanceQueue("menu");
    EXPECT_EQ(controller.Queue("default")->CurrentAdIndex(), 1);
}

TEST_F(CrossPromoUnitControllerTest, AdvancingAnEmptyPlacementIsAnArgumentErrorAndMovesNothing) {
    controller.SetWaterfallsData({MakeEntry("A", "default", {kReadyA}), MakeEntry("B", "default", {kReadyB})});
    {
        // Errors are thrown only while this object lives, so the block limits it to one call. The
        // same call after the block returns normally, and the position must still be 0 after both.
        Testing::ThrowingExceptions throwing;
        EXPECT_THROW(controller.AdvanceQueue(""), std::invalid_argument);
    }
    controller.AdvanceQueue("");
    EXPECT_EQ(controller.Queue("default")->CurrentAdIndex(), 0);
    EXPECT_EQ(controller.Queue("default")->At(0)->ContentIndex(), 0);
}

TEST_F(CrossPromoUnitControllerTest, ARepeatedListAddsNothingAndAnotherIsAppendedWithEveryQueuePrefetchedAgain) {
    const std::vector<WaterfallEntry> first{MakeEntry("A", "default", {{"", "a.mp4"}}),
                                            MakeEntry("M", "menu", {{"", "m.mp4"}})};
    controller.SetWaterfallsData(first);
    controller.SetWaterfallsData(first);
    EXPECT_EQ(controller.Queue("default")->Size(), 1);
    EXPECT_EQ(controller.Queue("menu")->Size(), 1);
    // Drops the prewarm messages of the first two hand-overs; the counts of 1 below are meant for
    // the third alone.
    log.Clear();
    // Same app, another creative: a new ad behind the first.
    auto other = MakeEntry("A", "default", {{"", "a2.mp4"}});
    // Sets the new entry apart from the first by its creative id as well as by its file, although
    // the app id is the same.
    other.creativeId = "cr-A2";
    controller.SetWaterfallsData({other});
    EXPECT_EQ(controller.Queue("default")->Size(), 2);
    // The new list has no entry for "menu", yet that queue is prewarmed again too, exactly once.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "[CP] Starting assets prewarm for placement menu"), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "[CP] Starting assets prewarm for placement default"), 1u);
}

}  // namespace AdQueueTesting
