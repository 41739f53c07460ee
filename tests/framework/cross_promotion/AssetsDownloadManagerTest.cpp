/*
 * Tests the scheduler that decides which asset downloads run, wait or are asked for again. Scripts
 * request files for ads with a priority and then let the fake assets service finish or fail them,
 * while the checks read the order of starts, the number running, the waiting priorities and the
 * local paths stored in the ads. Requests are keyed by address, so several ads can depend on one
 * download. The last test sends a request from another thread and shows that it waits for the next
 * frame of the main thread.
 */
#include "framework/modules/cross_promotion/downloads/AssetsDownloadManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/queue_data/AdData.h"
#include "tests/framework/cross_promotion/FakeQueueHost.h"
#include "tests/support/CrossPromoWorld.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace AssetsDownloadManagerTesting {

using namespace CrossPromoTesting;
using Lumora::CrossPromo::WaterfallSource::NetworkHandler;

// One step of a scheduler script. The ads: "A".."D" with the file "<x>.mp4",
// "P" and "Q" sharing "pic.png", "R" with two creatives "r0.mp4" and "r1.mp4".
struct DownloadStep {
    // Request to Rotate change something, and Started to Errors only check. Fields that a kind
    // does not use keep their defaults.
    enum Kind { Request, Finish, Fail, Cache, Offline, Wait, Stop, Rotate, Started, Active, Priority, PathOf, Errors } kind;
    std::string ad = {};   // Request, Rotate, PathOf
    std::string url = {};  // Request, Finish, Fail, Cache, PathOf (the asset's remote address), Priority
    double value = 0;      // Request: priority; Wait: seconds; Active, Priority, Errors: the expected number
    std::string expect = {};  // Started: addresses started so far, joined by ","; PathOf: the local path
};

struct DownloadCase {
    const char* name;
    // The limit on downloads running at once. A limit of 1 keeps later requests waiting, which is
    // what makes priorities and their order visible.
    int maximum;
    std::vector<DownloadStep> steps;
};

// Kept apart from the parameterised class so that a plain test can use the same ads and host.
class DownloadFixture : public ::testing::Test {
protected:
    DownloadFixture() {
        for (const char* id : {"A", "B", "C", "D"}) ads[id] = Ad(id, {std::string(id) + ".mp4"});
        // Two separate ads with separate assets and only the address in common, so a path found in
        // both shows that one download served them both.
        ads["P"] = Ad("P", {"pic.png"});
        ads["Q"] = Ad("Q", {"pic.png"});
        ads["R"] = Ad("R", {"r0.mp4", "r1.mp4"});
    }
    static std::shared_ptr<AdData> Ad(const std::string& id, const std::vector<std::string>& files) {
        std::vector<CreativeFiles> creatives;
        for (const auto& file : files) creatives.push_back({"", file});
        return AdData::FromWaterfallEntry(MakeEntry(id, "default", creatives));
    }
    // Looks through all creatives and not just the current one, so that a file can still be found
    // after its ad has rotated. An empty result means the file has not arrived; the marker text
    // means the script named a file the ad does not have.
    std::string LocalPath(const std::string& ad, const std::string& url) const {
        for (const auto& content : ads.at(ad)->contents)
            if (content.VideoAsset() && content.VideoAsset()->RemoteUri == url) return content.VideoAsset()->LocalUri();
        return "<no such asset>";
    }

    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    FakeQueueHost host;
    std::map<std::string, std::shared_ptr<AdData>> ads;
};

// Takes only the parameter interface because DownloadFixture is already a Test. TestWithParam
// would bring in a second Test base.
class AssetsDownloadManagerTest : public DownloadFixture, public ::testing::WithParamInterface<DownloadCase> {};

std::string JoinStarted(const std::vector<std::string>& urls) {
    std::string joined;
    for (const auto& url : urls) joined += (joined.empty() ? "" : ",") + url;
    return joined;
}

TEST_P(AssetsDownloadManagerTest, FollowsItsScript) {
    const DownloadCase& c = GetParam();
    auto& scheduler = host.scheduler;
    // Has to come before the first step, since a request can start its download immediately.
    scheduler.SetMaximumActiveDownloads(c.maximum);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const DownloadStep& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        switch (step.kind) {
            case DownloadStep::Request:
                // Ad and address are given separately, so a script can let C or D ask for B.mp4
                // and repeat a waiting request on behalf of another ad.
                scheduler.QueueAssetDownload(step.url, true, ads.at(step.ad), static_cast<float>(step.value));
                break;
            // Finishing a download frees its slot and the next one starts within the same call:
            // with a limit of 3, D.mp4 starts as soon as B.mp4 arrives, and three are running
            // again.
            case DownloadStep::Finish: ASSERT_TRUE(host.assets->Finish(step.url)); break;
            case DownloadStep::Fail: ASSERT_TRUE(host.assets->Fail(step.url)); break;
            // Marks the file as already on the device, even while its request is waiting. When
            // C.mp4 gets its turn it is listed as started and completes at once, so B.mp4 follows
            // in the same pass and one download stays active.
            case DownloadStep::Cache: host.assets->cached.insert(step.url); break;
            // While offline a failure frees the slot but logs no error and starts nothing else. In
            // the script B.mp4 starts only when another request, for C.mp4, comes in.
            case DownloadStep::Offline: NetworkHandler::SetOffline(true); break;
            // Moves the framework's time on. A failed A.mp4 is not started again after 10 seconds,
            // but is after 10 + 20.1 = 30.1, even though a different ad asks for it then.
            case DownloadStep::Wait: framework.Advance(step.value); break;
            // Drops what is waiting: after a stop, the arrival of A.mp4 does not start B.mp4,
            // which has to be requested again.
            case DownloadStep::Stop: scheduler.StopAllDownloads(); break;
            // Makes another creative current while a file may still be on its way. r0.mp4 must
            // then fill its own creative and leave the path of r1.mp4 empty.
            case DownloadStep::Rotate: ads.at(step.ad)->RotateContent(); break;
            case DownloadStep::Started: EXPECT_EQ(JoinStarted(host.assets->started), step.expect); break;
            case DownloadStep::Active: EXPECT_EQ(scheduler.ActiveDownloads(), static_cast<int>(step.value)); break;
            case DownloadStep::Priority:
                // An address that isn't waiting reads as -1. Lower values go first: each repeated
                // request halves the waiting value, 2 to 1 to 0.5, so B.mp4 overtakes C.mp4, which
                // waits at 1. Those halves are exact in a float, so comparing for equality works.
                EXPECT_EQ(scheduler.QueuedPriority(step.url).value_or(-1.0f), static_cast<float>(step.value));
                break;
            case DownloadStep::PathOf: EXPECT_EQ(LocalPath(step.ad, step.url), step.expect); break;
            case DownloadStep::Errors:
                // Counts all matching errors since the test began, not just those since the last
                // step.
                EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "[CP] Could not download asset"),
                          static_cast<std::size_t>(step.value));
                break;
        }
    }
}

using D = DownloadStep;

// Each script gets a fresh fixture, so downloads and paths do not carry over from one to the next.
// In the order of starts, a waiting file shows up only once a slot was free for it.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AssetsDownloadManagerTest,
    ::testing::Values(
        DownloadCase{"AtMostTheMaximumRunAtOnce", 3,
                     {{D::Request, "A", "A.mp4", 2}, {D::Request, "B", "B.mp4", 2}, {D::Request, "C", "C.mp4", 2},
                      {D::Request, "D", "D.mp4", 2}, {D::Started, "", "", 0, "A.mp4,B.mp4,C.mp4"}, {D::Active, "", "", 3},
                      {D::Finish, "", "B.mp4"}, {D::Started, "", "", 0, "A.mp4,B.mp4,C.mp4,D.mp4"}, {D::Active, "", "", 3}}},
        DownloadCase{"OneDownloadServesEveryAdOfTheAddress", 3,
                     {{D::Request, "P", "pic.png", 2}, {D::Request, "Q", "pic.png", 2}, {D::Started, "", "", 0, "pic.png"},
                      {D::Finish, "", "pic.png"}, {D::PathOf, "P", "pic.png", 0, "/cache/pic.png"},
                      {D::PathOf, "Q", "pic.png", 0, "/cache/pic.png"}, {D::Active, "", "", 0}}},
        DownloadCase{"AnArrivedFileIsHandedOutAtOnce", 3,
                     {{D::Request, "P", "pic.png", 2}, {D::Finish, "", "pic.png"}, {D::Request, "Q", "pic.png", 2},
                      {D::PathOf, "Q", "pic.png", 0, "/cache/pic.png"}, {D::Started, "", "", 0, "pic.png"}}},
        DownloadCase{"ARepeatedRequestHalvesTheWaitingPriority", 1,
                     {{D::Request, "A", "A.mp4", 2}, {D::Request, "B", "B.mp4", 2}, {D::Priority, "", "B.mp4", 2},
                      {D::Request, "C", "B.mp4", 2}, {D::Priority, "", "B.mp4", 1}, {D::Request, "D", "B.mp4", 2},
                      {D::Priority, "", "B.mp4", 0.5}, {D::Request, "C", "C.mp4", 1}, {D::Finish, "", "A.mp4"},
                      {D::Started, "", "", 0, "A.mp4,B.mp4"}}},
        DownloadCase{"ACachedFileCompletesInsideTheCallAndTheNextStarts", 1,
                     {{D::Request, "A", "A.mp4", 2}, {D::Request, "B", "B.mp4", 2}, {D::Cache, "", "C.mp4"},
                      {D::Request, "C", "C.mp4", 1}, {D::Finish, "", "A.mp4"},
                      {D::PathOf, "C", "C.mp4", 0, "/cache/C.mp4"}, {D::Started, "", "", 0, "A.mp4,C.mp4,B.mp4"},
                      {D::Active, "", "", 1}}},
        DownloadCase{"AFailureWhileOfflineFreesTheSlotSilently", 1,
                     {{D::Request, "A", "A.mp4", 2}, {D::Request, "B", "B.mp4", 2}, {D::Offline}, {D::Fail, "", "A.mp4"},
                      {D::Active, "", "", 0}, {D::Errors, "", "", 0}, {D::Started, "", "", 0, "A.mp4"},
                      {D::Request, "C", "C.mp4", 2}, {D::Started, "", "", 0, "A.mp4,B.mp4"}}},
        DownloadCase{"AFailedFileIsAskedForAgainAfterThePause", 3,
                     {{D::Request, "A", "A.mp4", 2}, {D::Fail, "", "A.mp4"}, {D::Errors, "", "", 1}, {D::Wait, "", "", 10},
                      {D::Request, "A", "A.mp4", 2}, {D::Started, "", "", 0, "A.mp4"}, {D::Wait, "", "", 20.1},
                      {D::Request, "B", "A.mp4", 2}, {D::Started, "", "", 0, "A.mp4,A.mp4"}, {D::Finish, "", "A.mp4"},
                      {D::PathOf, "A", "A.mp4", 0, "/cache/A.mp4"}}},
        DownloadCase{"AStoppedRequestIsQueuedAgainWhenAskedFor", 1,
                     {{D::Request, "A", "A.mp4", 2}, {D::Request, "B", "B.mp4", 2}, {D::Stop}, {D::Finish, "", "A.mp4"},
                      {D::Started, "", "", 0, "A.mp4"}, {D::Request, "B", "B.mp4", 2}, {D::Started, "", "", 0, "A.mp4,B.mp4"}}},
        DownloadCase{"AFileArrivingAfterARotationFillsItsOwnCreative", 3,
                     {{D::Request, "R", "r0.mp4", 2}, {D::Rotate, "R"}, {D::Finish, "", "r0.mp4"},
                      {D::PathOf, "R", "r0.mp4", 0, "/cache/r0.mp4"}, {D::PathOf, "R", "r1.mp4", 0, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The web-view thread asks too; the assets service is the main thread's.
TEST_F(DownloadFixture, ARequestFromAnotherThreadStartsOnTheMainThread) {
    // Joining at once means the request has fully returned before the checks, so an empty start
    // list shows that the work was put off and not that the thread was slow.
    std::thread([&] { host.scheduler.QueueAssetDownload("A.mp4", true, ads.at("A"), 2.0f); }).join();
    EXPECT_TRUE(host.assets->started.empty());
    EXPECT_TRUE(host.scheduler.IsQueued("A.mp4"));
    // The frame is what starts the waiting download; until then the address is only queued.
    framework.StepFrame();
    EXPECT_EQ(host.assets->started, std::vector<std::string>{"A.mp4"});
    EXPECT_EQ(host.scheduler.ActiveDownloads(), 1);
}

}  // namespace AssetsDownloadManagerTesting
