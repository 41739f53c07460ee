#pragma once

namespace Engine {

// Clamps to 0..1; a NaN (a 0/0 progress ratio) reads as 0 instead of
// spreading into fills, alphas and content positions.
inline float ClampUnit(float value) { return value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f; }

}  // namespace Engine
