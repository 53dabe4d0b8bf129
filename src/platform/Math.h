/*
 * Supplies the value math the engine works with: 2D vectors, colours, rotation in degrees, and
 * clamped blending and stepping for vectors and single floats. Arguments come in by value or const
 * reference and results go out by value, so calls share no state and need no order. The compound
 * operators write to their own object by way of the binary ones.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eb {

// A 2D vector in world units (or pixels, for the interface).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    Vec2 normalized() const {
        // A length of 1e-6 or less yields the zero vector instead of a division by almost nothing,
        // so a caller can test the result for zero. {3, 4} gives {0.6, 0.8}.
        float l = length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
    static Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta) {
        Vec2 d = target - current;
        float l = d.length();
        // Returning the target itself ends the approach exactly, without overshoot; the second
        // test keeps a near-zero length out of the division below.
        if (l <= maxDelta || l < 1e-9f) return target;
        return current + d / l * maxDelta;
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

// An RGBA colour, each channel 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

inline Vec2 rotate(Vec2 v, float degrees) {
    // 90 degrees takes {1, 0} to {0, 1}, within float rounding.
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline float moveTowards(float current, float target, float maxDelta) {
    // From 2 towards 5 with maxDelta 2 the steps are 4, then exactly 5.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace eb
