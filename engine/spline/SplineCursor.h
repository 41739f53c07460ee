#pragma once
// Where a follower stands on a path, as a normalised position (0 = start,
// 1 = end), and what it passes when it moves: point events and the end.
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class SplineCursor {
public:
    struct Handlers {
        std::function<void(std::size_t pointIndex)> onPoint;
        std::function<void()> onEnd;
    };

    double Position() const { return position_; }
    // Places the cursor without passing anything; re-arms the end. A position
    // that is not a finite number throws std::invalid_argument.
    void SetPosition(double position, bool closed);
    bool AtEnd() const { return ended_; }

    // Normalised positions of the point events, in any order.
    std::vector<float>& Points() { return points_; }
    const std::vector<float>& Points() const { return points_; }

    // Moves by `delta` (normalised; negative goes backwards). A point event
    // fires each time the cursor passes its position (moving onto it counts,
    // leaving it does not), so on a closed path once per lap even when one
    // step spans several laps. An open path stops at its far end (the start
    // when going backwards) and fires the end once; it stays there until
    // moved the other way or placed again. A handler that places the cursor
    // ends the step.
    void Advance(double delta, bool closed, const Handlers& handlers);

private:
    void AdvanceOpen(double delta, const Handlers& handlers);
    void AdvanceClosed(double delta, const Handlers& handlers);

    double position_ = 0.0;
    bool ended_ = false;
    std::uint64_t placement_ = 0;
    std::vector<float> points_;
    std::vector<std::pair<double, std::size_t>> crossings_;  // scratch, reused between steps
};

}  // namespace Engine
