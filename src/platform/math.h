// Vectors, colours, rotations and matrices of the engine.
//
// Conventions: left-handed, y up, the main camera looks along +z. Euler angles are degrees,
// applied z first, then x, then y (rotation = Ry * Rx * Rz), and read back in the same convention.
#pragma once

#include <array>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    // Exact, component by component. Use approx_equal for the engine's tolerant comparison.
    friend bool operator==(Vec3, Vec3) = default;
};

[[nodiscard]] constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
[[nodiscard]] constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
[[nodiscard]] inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
[[nodiscard]] inline float distance(Vec3 a, Vec3 b) { return length(a - b); }
[[nodiscard]] inline Vec3 normalized(Vec3 a) {
    const float l = length(a);
    return l > 1e-20f ? a / l : Vec3{};
}
[[nodiscard]] constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// The engine's vector equality: the squared length of the difference is below 9.99999944e-11.
[[nodiscard]] constexpr bool approx_equal(Vec3 a, Vec3 b) { return dot(a - b, a - b) < 9.99999944e-11f; }

// Red, green, blue, alpha from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// Unit quaternion.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    [[nodiscard]] static Quat from_euler(Vec3 degrees);  // Ry * Rx * Rz
    [[nodiscard]] static Quat angle_axis(float degrees, Vec3 axis);
    [[nodiscard]] Vec3 to_euler() const;  // each angle in [0, 360)
    [[nodiscard]] Quat inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Vec3 rotate(Vec3 v) const;
    friend Quat operator*(Quat a, Quat b);
};

// 4x4 matrix, column-major (m[column][row]), as OpenGL takes it.
struct Mat4 {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    [[nodiscard]] static Mat4 trs(Vec3 translation, Quat rotation, Vec3 scale);
    [[nodiscard]] static Mat4 perspective(float fov_y_degrees, float aspect, float near_z, float far_z);
    [[nodiscard]] static Mat4 orthographic(float left, float right, float bottom, float top, float near_z,
                                           float far_z);
    [[nodiscard]] Mat4 inverse() const;
    [[nodiscard]] Vec3 transform_point(Vec3 p) const;      // w divided out
    [[nodiscard]] Vec3 transform_direction(Vec3 d) const;  // no translation
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace engine
