/*
 * Derives the FPS graph's summary figures by scanning the buffer's samples afresh on each call.
 */
#include "framework/modules/tester_gui/fps_counter/FrameTimeBuffer.h"

namespace Lumora::TesterGUI::FpsCounter {

std::pair<float, float> FrameTimeBuffer::GetMinMaxFromRange() const {
    float min = 2147483648.0f;
    float max = -2147483648.0f;
    for (std::int32_t i = 0; i < Length(); ++i) {
        const float value = (*this)[i];
        // Written as a negated comparison so that NaN is skipped too, along with zeros and the
        // marker.
        if (!(value > 0.0f)) continue;
        if (value < min) min = value;
        if (value > max) max = value;
    }
    return {min, max};
}

float FrameTimeBuffer::GetAverageFrameTimeInBuffer() {
    float sum = 0.0f;
    for (std::int32_t i = 0; i < Count(); ++i)
        if (const float value = (*this)[i]; value > 0.0f) sum += value;
    averageInBuffer = Count() > 0 ? sum / static_cast<float>(Count()) : 0.0f;
    return averageInBuffer;
}

float FrameTimeBuffer::GetLastFrameTime() const {
    // Walks back from the newest sample and skips markers alone, so a stored 0 would be returned
    // as it is.
    for (std::int32_t i = Count() - 1; i >= 0; --i)
        if (const float value = (*this)[i]; value != MarkerValue) return value;
    return 0.0f;
}

}  // namespace Lumora::TesterGUI::FpsCounter
