#pragma once
// Each measured frame's (or save's) wall time, for the p50 and p99 figures. The storage
// is reserved before measuring, so keeping a sample allocates nothing.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace Bench {

class FrameTimes {
public:
    explicit FrameTimes(std::size_t frames) { micros_.reserve(frames); }

    void Clear() { micros_.clear(); }
    void Add(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
        micros_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    // The q-quantile (0..1) of the kept frames; 0 with none.
    double Percentile(double q) {
        if (micros_.empty()) return 0.0;
        std::sort(micros_.begin(), micros_.end());
        return micros_[static_cast<std::size_t>(q * static_cast<double>(micros_.size() - 1))];
    }

private:
    std::vector<double> micros_;
};

}  // namespace Bench
