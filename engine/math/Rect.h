/*
 * Stores a rectangle as a corner plus a signed size and derives its edges on demand. The edge
 * getters sort out negative sizes, and the hit and overlap tests go through them, so a rectangle
 * dragged leftwards or downwards still tests correctly.
 */
#pragma once
#include "engine/math/Vector2.h"

namespace Engine {

// Axis-aligned rectangle: position is the minimum corner, y grows upwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    // A negative width means x is the right edge: x = 4 with width = -3 gives xMin 1 and xMax 4.
    constexpr float xMin() const { return width < 0.0f ? x + width : x; }
    constexpr float yMin() const { return height < 0.0f ? y + height : y; }
    constexpr float xMax() const { return width < 0.0f ? x : x + width; }
    constexpr float yMax() const { return height < 0.0f ? y : y + height; }

    // Edges on the minimum side are inside, edges on the maximum side outside.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Compares the stored fields, so two rectangles covering the same area with opposite size
    // signs are unequal.
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
