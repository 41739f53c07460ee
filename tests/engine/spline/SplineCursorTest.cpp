#include "engine/spline/SplineCursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/spline/Polyline.h"

namespace Engine {
namespace {

struct Recorder {
    std::vector<std::string> log;
    SplineCursor::Handlers Handlers() {
        return {[this](std::size_t i) { log.push_back("point" + std::to_string(i)); },
                [this] { log.push_back("end"); }};
    }
};

TEST(SplineCursorTest, ClosedPathFiresItsPointOncePerLapWhateverTheStep) {
    struct Case {
        double step;
        int steps;
        int expected;  // laps through 0.25 starting from 0
    } cases[] = {
        {0.013, 240, 3},  // 3.12 laps
        {0.1, 31, 3},     // 3.1 laps, never exactly on the point
        {0.25, 12, 3},    // lands exactly on the point each lap
        {0.37, 9, 4},     // 3.33 laps
        {0.999, 4, 4},    // almost a lap per frame: 3.996 laps, 4 crossings
        {2.5, 2, 5},      // several laps in one frame
    };
    for (const auto& c : cases) {
        for (int direction : {1, -1}) {
            SCOPED_TRACE(std::to_string(c.step) + " x" + std::to_string(direction));
            SplineCursor cursor;
            // backwards from 0 the point at 0.75 plays the same part as 0.25 forwards
            cursor.Points() = {direction > 0 ? 0.25f : 0.75f};
            Recorder r;
            for (int i = 0; i < c.steps; ++i) cursor.Advance(direction * c.step, true, r.Handlers());
            EXPECT_EQ(static_cast<int>(r.log.size()), c.expected);
            EXPECT_GE(cursor.Position(), 0.0);
            EXPECT_LT(cursor.Position(), 1.0);
        }
    }
}

TEST(SplineCursorTest, OpenPathReportsItsEndOnceThenStandsStill) {
    SplineCursor cursor;
    cursor.Points() = {0.5f};
    Recorder r;
    cursor.SetPosition(1.0, false);
    for (int i = 0; i < 30; ++i) cursor.Advance(-0.1, false, r.Handlers());  // backwards: the end is the start
    EXPECT_EQ(r.log, (std::vector<std::string>{"point0", "end"}));
    EXPECT_EQ(cursor.Position(), 0.0);
    EXPECT_TRUE(cursor.AtEnd());

    r.log.clear();
    for (int i = 0; i < 30; ++i) cursor.Advance(0.3, false, r.Handlers());  // forwards again re-arms it
    EXPECT_EQ(r.log, (std::vector<std::string>{"point0", "end"}));
    EXPECT_EQ(cursor.Position(), 1.0);
}

TEST(SplineCursorTest, AHandlerThatPlacesTheCursorEndsTheStep) {
    SplineCursor cursor;
    cursor.Points() = {0.2f, 0.4f};
    std::vector<std::size_t> fired;
    bool ended = false;
    SplineCursor::Handlers h{[&](std::size_t i) {
                                 fired.push_back(i);
                                 cursor.SetPosition(0.0, false);
                             },
                             [&] { ended = true; }};
    cursor.Advance(1.0, false, h);
    EXPECT_EQ(fired, std::vector<std::size_t>{0});
    EXPECT_FALSE(ended);
    EXPECT_EQ(cursor.Position(), 0.0);
}

TEST(PolylineTest, MeasuresAndWalksOpenAndClosedPaths) {
    // a 3 x 4 rectangle's corner path with a doubled point (zero-length segment)
    const std::vector<Vector3> pts{{0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 4}, {0, 0, 4}};
    const Polyline open(pts, false);
    const Polyline closed(pts, true);
    EXPECT_FLOAT_EQ(open.Length(), 10.0f);
    EXPECT_FLOAT_EQ(closed.Length(), 14.0f);

    struct Case {
        const Polyline* path;
        float distance;
        Vector3 point;
        Vector3 direction;
    } cases[] = {
        {&open, 1.5f, {1.5f, 0, 0}, {1, 0, 0}},
        {&open, 3.0f, {3, 0, 0}, {0, 0, 1}},   // the corner belongs to the next real segment
        {&open, 12.0f, {0, 0, 4}, {-1, 0, 0}}, // clamped to the end
        {&open, -1.0f, {0, 0, 0}, {1, 0, 0}},
        {&closed, 12.0f, {0, 0, 2}, {0, 0, -1}},
        {&closed, 15.0f, {1, 0, 0}, {1, 0, 0}}, // wraps
        {&closed, -2.0f, {0, 0, 2}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const Vector3 p = c.path->PointAt(c.distance);
        const Vector3 d = c.path->DirectionAt(c.distance);
        EXPECT_NEAR(Vector3::Distance(p, c.point), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Distance(d, c.direction), 0.0f, 1e-5f);
    }
    EXPECT_EQ(Polyline({{1, 2, 3}}, true).PointAt(5.0f), (Vector3{1, 2, 3}));
    EXPECT_EQ(Polyline().Length(), 0.0f);
}

}  // namespace
}  // namespace Engine
