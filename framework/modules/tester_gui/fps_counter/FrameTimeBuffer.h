#pragma once
#include <cstdint>
#include <utility>

#include "framework/modules/tester_gui/output_panel/buffers/Buffer.h"

namespace Lumora::TesterGUI::FpsCounter {

// The FPS graph's samples: frame times in seconds, oldest first, with -1 as a
// marker. Figures read only the positive frame times.
class FrameTimeBuffer : public Output::Buffer<float> {
public:
    static constexpr float MarkerValue = -1.0f;

    explicit FrameTimeBuffer(std::int32_t size) : Buffer<float>(size) {}

    // (minimum, maximum) of the positive samples over every slot; without one
    // (2^31, -2^31), so the minimum lies above the maximum.
    std::pair<float, float> GetMinMaxFromRange() const;
    // The sum of the positive samples over Count; also kept in averageInBuffer.
    float GetAverageFrameTimeInBuffer();
    float GetLastValue() const { return LastAddedValue(); }
    // The newest sample that is not a marker; 0 when there is none.
    float GetLastFrameTime() const;

    float averageInBuffer = 0.0f;
};

}  // namespace Lumora::TesterGUI::FpsCounter
