// Plain value types shared by every module: points, colours, rectangles and an affine 4×4 matrix.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vector2 o) const { return x * o.x + y * o.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).length(); }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: as in the engines children's games are made with
  constexpr Vector2 xy() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static float distance(Vector3 a, Vector3 b) { return (a - b).length(); }
};

struct Color32;

// RGBA with float channels 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr bool operator==(const Color&) const = default;
  Color32 to32() const;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// RGBA with byte channels 0..255.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color32&) const = default;
  constexpr uint32_t packed() const {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
  }
  // Each byte divided by 255.
  constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Clamp to 0..1, multiply by 255 in single precision, truncate: a byte / 255 converts back to itself.
inline uint8_t channelToByte(float c) {
  float clamped = std::clamp(c, 0.0f, 1.0f);
  return static_cast<uint8_t>(clamped * 255.0f);
}
inline Color32 Color::to32() const {
  return {channelToByte(r), channelToByte(g), channelToByte(b), channelToByte(a)};
}

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // The part inside both (no overlap: a zero width or height).
  constexpr Rect intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool operator==(const RectInt&) const = default;
  // Smallest rectangle holding both; an empty side is ignored.
  constexpr RectInt unite(RectInt o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

// Column-major affine transform; m[col][row].
struct Matrix4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4 identity() { return {}; }
  // Translation · rotation (Euler degrees applied z, then x, then y) · scale.
  static Matrix4 trs(Vector3 t, Vector3 eulerDegrees, Vector3 s);
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 transformPoint(Vector3 p) const;
  Vector3 transformVector(Vector3 v) const;
  // Inverse of an affine matrix; one flattened in z inverts its x-y plane (z to 0). Nothing when
  // it folds its plane onto a line or a point (scaled to 0 on x or y) or is not finite.
  std::optional<Matrix4> inverted() const;
  // inverted(), or the identity when there is none.
  Matrix4 inverse() const { return inverted().value_or(Matrix4{}); }
  Vector3 translation() const { return {m[3][0], m[3][1], m[3][2]}; }
};

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace engine
