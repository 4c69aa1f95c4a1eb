/*
 * Small value types for 2D and 3D vectors, rotations and colours, with the interpolation and angle
 * helpers they need. Angles come in and go out in degrees and are turned into radians only around
 * the trigonometric calls. Quat builds rotations from an axis or Euler angles, combines them and
 * turns vectors, and ToEuler leads back to angles through NormalizeAngle.
 */
#pragma once
#include <cmath>
#include <algorithm>

namespace engine {

/// Degrees-to-radians and back.
inline constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  float SqrMagnitude() const { return x * x + y * y; }
  /// Unit vector in the same direction; zero stays zero.
  Vec2 Normalized() const { float m = Magnitude(); return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{}; }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Lengths up to 1e-5 count as zero, which avoids dividing by a tiny number.
  Vec3 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vec3{}; }
  /// Component-wise product.
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  /// Unclamped linear interpolation.
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
};

/// Normalises an angle in degrees into [0, 360).
inline float NormalizeAngle(float deg) {
  if (deg >= 0.0f && deg < 360.0f) return deg;  // the common case, without the division
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 750 gives 30.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360 in float; this brings it back to
  // 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

/// Rotation as a unit quaternion. Euler angles are applied z first, then x, then y (degrees).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat Identity() { return {}; }
  static Quat AxisAngle(Vec3 axis, float deg) {
    // A quaternion holds half the angle: 90 degrees about z gives roughly (0, 0, 0.707, 0.707).
    // The axis need not be a unit vector but must be longer than 1e-5.
    float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
    Vec3 a = axis.Normalized();
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  static Quat Euler(Vec3 deg) {
    return AxisAngle({0, 1, 0}, deg.y) * AxisAngle({1, 0, 0}, deg.x) * AxisAngle({0, 0, 1}, deg.z);
  }
  Quat operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates without building a matrix and expects a unit quaternion. For 90 degrees about z and v
  // = (1, 0, 0), t is about (0, 1.414, 0), t * w adds (0, 1, 0) and the last cross product adds
  // (-1, 0, 0), giving (0, 1, 0).
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // The conjugate equals the inverse only at unit length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  /// Euler angles (z, x, y order) with each angle in [0, 360).
  Vec3 ToEuler() const {
    // Rotation matrix elements needed for the ZXY decomposition.
    float m21 = 2 * (y * z - w * x);  // -sin(x)
    // Rounding can push the value just past 1, where asin would return NaN.
    float sx = std::clamp(-m21, -1.0f, 1.0f);
    // asin gives x only from -90 to 90, so equal rotations can come back as other angles:
    // Euler(120, 0, 0) returns about (60, 180, 180).
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.9999f) {
      ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
      ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
      // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart,
      // so y takes the whole turn: Euler(90, 50, 20) returns about (90, 30, 0).
      ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
      ez = 0;
    }
    return {NormalizeAngle(ex * kRad2Deg), NormalizeAngle(ey * kRad2Deg), NormalizeAngle(ez * kRad2Deg)};
  }
};

/// RGBA colour with float channels in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static Color LerpUnclamped(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Clamps t, so the result stays between a and b; LerpUnclamped can go past them.
inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
