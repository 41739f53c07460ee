// The seats' part of the restaurant's data file: what the seated path needs
// of it to run at all.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include "SourceDir.h"

namespace {

using nlohmann::json;

// Parses the data file afresh for each test, so no test sees another's state. A missing or
// malformed file makes the parser throw, and the test fails before its body runs.
class SeatsDataTest : public ::testing::Test {
protected:
    SeatsDataTest() {
        std::ifstream in(std::string(RESTAURANT_SOURCE_DIR) + "/data/scenes/restaurant.json");
        data = json::parse(in);
    }
    // Const access doesn't create missing keys, so the key has to be present in the file.
    const json& customers() const { return data["customers"]; }

    json data;
};

// Distance in the ground plane from a point to the carousel ring.
float DistanceToRing(const json& carousel, float x, float z) {
    // Ring points are offsets from the centre, so the centre is added to each. Elements 0 and 2
    // are x and z; height is left out here and checked separately.
    const auto& c = carousel["centre"];
    const auto& points = carousel["points"];
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& a = points[i];
        // The modulo closes the ring: with four points, the last segment runs from point 3 back to
        // point 0.
        const auto& b = points[(i + 1) % points.size()];
        const float ax = c[0].get<float>() + a[0].get<float>(), az = c[2].get<float>() + a[2].get<float>();
        const float bx = c[0].get<float>() + b[0].get<float>(), bz = c[2].get<float>() + b[2].get<float>();
        const float dx = bx - ax, dz = bz - az;
        // Finds how far along the segment the nearest point lies, held to its ends. For a segment
        // from (0, 0) to (4, 0) and the point (6, 3), t is 24 / 16 = 1.5, held to 1, and the
        // distance is that from (4, 0), about 3.6. Neighbouring points must differ, or the
        // division is by zero.
        const float t = std::clamp(((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - (ax + t * dx), z - (az + t * dz)));
    }
    return best;
}

TEST_F(SeatsDataTest, TwelveSeatsEachWithItsDetectorOnTheCarouselsPath) {
    const json& seats = customers()["seats"]["allSeats"];
    ASSERT_EQ(seats.size(), 12u);
    const json& carousel = data["kitchen"]["carousel"];
    const float ringHeight = carousel["centre"][1].get<float>();
    for (std::size_t i = 0; i < seats.size(); ++i) {
        SCOPED_TRACE(i);
        const json& seat = seats[i];
        EXPECT_EQ(seat["maxWaitTimeForCustomerInThisSeat"].get<float>(), 45.0f);
        for (const char* point : {"position", "chair", "sittingSpot", "seatTargetPos", "trashStackPos"}) EXPECT_EQ(seat[point].size(), 3u) << point;
        const json& box = seat["detector"];
        ASSERT_EQ(box["position"].size(), 3u);
        ASSERT_EQ(box["size"].size(), 3u);
        const float x = box["position"][0], y = box["position"][1], z = box["position"][2];
        // Half the shorter side is used so that the direction of the ring doesn't matter. A box of
        // 0.6 by 1.0 needs the ring within 0.3 of its middle, which puts the nearest ring point
        // inside the box.
        EXPECT_LT(DistanceToRing(carousel, x, z), std::min(box["size"][0].get<float>(), box["size"][2].get<float>()) / 2.0f);
        // The belt's height must also fall within the box, or food would pass above or below the
        // detector.
        EXPECT_LE(std::abs(ringHeight - y), box["size"][1].get<float>() / 2.0f);
    }
}

TEST_F(SeatsDataTest, TheTableHasAPortionOfEveryFoodWithATopPoint) {
    const json& portions = customers()["table"]["preplacedFoods"];
    std::set<int> types;
    for (const json& portion : portions) {
        types.insert(portion["foodType"].get<int>());
        EXPECT_EQ(portion["topStackPoint"].size(), 3u);
    }
    // Comparing sets lets a food have several portions, but a missing type or one outside 0 to 9
    // fails.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(customers()["table"]["eatingClips"].size(), 10u);
}

// The seated clock runs while eating, so every eating time must fit in the
// smallest seat wait, and stay above zero at every level.
TEST_F(SeatsDataTest, EatingTimesStayBetweenZeroAndTheSmallestSeatWait) {
    // Starts at infinity so that the first seat's wait replaces it.
    float smallestWait = std::numeric_limits<float>::infinity();
    for (const json& seat : customers()["seats"]["allSeats"]) smallestWait = std::min(smallestWait, seat["maxWaitTimeForCustomerInThisSeat"].get<float>());
    const json& eating = data["startingSaveState"]["customerEatingSpeedData"]["eatingSpeedUpgradeDatas"];
    // The top level is included because it gives the shortest time when the step is positive. With
    // a base of 6 and a step of 0.08, level 10 would give 5.2 seconds.
    for (int level = 0; level <= eating["maxLevel"].get<int>(); ++level) {
        const float seconds = eating["baseValue"].get<float>() - eating["toIncreaseValue"].get<float>() * static_cast<float>(level);
        EXPECT_GT(seconds, 0.0f) << "level " << level;
        EXPECT_LT(seconds, smallestWait) << "level " << level;
    }
}

TEST_F(SeatsDataTest, EatingStatesRunAtEatTimeAndSayWhenTheyAreDone) {
    const json& states = customers()["template"]["animator"]["states"];
    // The order matters: a name's index is also the number its DoneEating event must carry.
    const char* eating[] = {"Burger", "Fries", "Chicken", "Donut", "Pizza", "Burrito", "Tacos", "Coke", "Coffee", "Milkshake"};
    auto find = [&](const std::string& name) -> const json* {
        for (const json& state : states) {
            if (state["name"] == name) return &state;
        }
        return nullptr;
    };
    // True when the named event sits exactly at the end of the clip with the given parameter. A
    // missing intParameter counts as 0, and a state without events gives false.
    auto endsWith = [](const json& state, const std::string& event, int parameter) {
        for (const json& e : state.value("events", json::array())) {
            if (e["functionName"] == event && e["normalizedTime"].get<float>() == 1.0f && e.value("intParameter", 0) == parameter) return true;
        }
        return false;
    };
    for (int type = 0; type < 10; ++type) {
        const json* state = find(eating[type]);
        ASSERT_NE(state, nullptr) << eating[type];
        // The fallbacks here and for loop are values that fail the check, so a state that leaves
        // either one out is reported. A looping state would not come to rest after its one bite.
        EXPECT_EQ(state->value("speedParameter", ""), "EatTime") << eating[type];
        EXPECT_FALSE(state->value("loop", true)) << eating[type];
        EXPECT_TRUE(endsWith(*state, "DoneEating", type)) << eating[type];
    }
    const json* sit = find("Sit_on_chair");
    ASSERT_NE(sit, nullptr);
    // The sitting clip has to report its end as well, through SatOnSeat with parameter 0 or none
    // given.
    EXPECT_TRUE(endsWith(*sit, "SatOnSeat", 0));
}

}  // namespace
