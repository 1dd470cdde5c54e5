// Quaternions and matrices of platform/math.h. Euler angles follow the engine's one convention:
// degrees, rotation = Ry * Rx * Rz (z applied first), read back in the same order.
#include "platform/math.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr double deg_to_rad = std::numbers::pi / 180.0;
constexpr double rad_to_deg = 180.0 / std::numbers::pi;

// Angles within this many degrees below 360 read back as 0, so that a rounding error of a
// quaternion does not turn 0 into 359.99998.
constexpr double wrap_snap_degrees = 1e-4;

// Below this cosine of x (x within about 0.0003 degrees of +-90) y and z are not separable in
// single precision: the rotation is read as gimbal-locked.
constexpr double gimbal_cos = 5e-6;

// Brings an angle into [0, 360). -90 becomes 270, and 359.99995 snaps to 0.
float wrap_degrees(double a) {
    a = std::fmod(a, 360.0);
    // fmod keeps the sign of its input. A tiny negative remainder can round to exactly 360 here,
    // which the snap below turns into 0.
    if (a < 0) a += 360.0;
    if (a >= 360.0 - wrap_snap_degrees) a = 0;
    return static_cast<float>(a);
}

// The rotation matrix of a unit quaternion, rows first: r[row][column].
using Rows = std::array<std::array<double, 3>, 3>;
// Doesn't normalize: a quaternion of another length gives a matrix that is no pure rotation. For
// 90 degrees about y (y = w = 0.7071), r[0][2] is 1, so +z turns to +x.
Rows rotation_rows(const Quat& q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
             {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
             {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}}};
}

}  // namespace

// The Hamilton product: a * b turns by b first, then by a. It does not commute, so the order of
// factors matters to callers.
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The axis may have any nonzero length, since it is normalized first. Half the angle goes in
// because rotating applies the quaternion twice: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
Quat Quat::angle_axis(float degrees, Vec3 axis) {
    const Vec3 n = normalized(axis);
    const double half = degrees * deg_to_rad * 0.5;
    const auto s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

// The rightmost factor acts first. to_euler() relies on this exact order, so the two must change
// together.
Quat Quat::from_euler(Vec3 d) {
    return angle_axis(d.y, {0, 1, 0}) * angle_axis(d.x, {1, 0, 0}) * angle_axis(d.z, {0, 0, 1});
}

// Returns an equivalent rotation, not necessarily the angles it was built from: x is read within
// 90 degrees of 0, so (100, 0, 0) comes back as (80, 180, 180).
Vec3 Quat::to_euler() const {
    // R = Ry * Rx * Rz gives r[1] = (cx*sz, cx*cz, -sx) and the third column (sy*cx, -sx, cy*cx).
    const Rows r = rotation_rows(*this);
    // The length of (cx*sz, cx*cz) is |cx|, whatever z is. Using atan2 with it keeps x accurate
    // near +-90 degrees, where asin would lose precision or leave its domain.
    const double cx = std::hypot(r[1][0], r[1][1]);
    const double x = std::atan2(-r[1][2], cx);
    double y = 0, z = 0;
    // Both atan2 calls carry the common factor cx, which cancels as long as it is clearly above 0.
    // In the locked case z stays 0: with x = 90, y = 30 and z = 10 read back as y = 20; with x =
    // -90, as y = 40.
    if (cx > gimbal_cos) {
        y = std::atan2(r[0][2], r[2][2]);
        z = std::atan2(r[1][0], r[1][1]);
    } else {
        // x is +-90 degrees: only y -/+ z is defined; put it all in y.
        y = std::atan2(r[1][2] < 0 ? r[0][1] : -r[0][1], r[0][0]);
    }
    // Negative angles come out on the 0 to 360 scale: x = -30 reads as 330.
    return {wrap_degrees(x * rad_to_deg), wrap_degrees(y * rad_to_deg), wrap_degrees(z * rad_to_deg)};
}

// Equals q * v * conjugate(q) for a unit quaternion, with two cross products. For 90 degrees about
// y and v = (0, 0, 1), t is (1.414, 0, 0) and the sum is (1, 0, 0).
Vec3 Quat::rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = 2.0f * cross(u, v);
    return v + w * t + cross(u, t);
}

// Matrices are stored as m[column][row] and multiply column vectors, so a * b applies b first.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[k][row] * b.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

// Scales first, then rotates, then moves.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    const Rows r = rotation_rows(q);
    Mat4 out;
    const float sc[3] = {s.x, s.y, s.z};
    // Column c is where the local axis c ends up, so the scale multiplies whole columns; scaling
    // rows would stretch along the axes after the rotation.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) out.m[c][row] = static_cast<float>(r[row][c]) * sc[c];
    out.m[3] = {t.x, t.y, t.z, 1};
    return out;
}

Mat4 Mat4::perspective(float fov_y_degrees, float aspect, float near_z, float far_z) {
    // Left-handed: the camera looks along +z; depth maps to [-1, 1] as OpenGL expects.
    const float f = 1.0f / static_cast<float>(std::tan(fov_y_degrees * deg_to_rad * 0.5));
    Mat4 p;
    // Clears the default contents; m[3][3] in particular must be 0, so that w is the depth z
    // alone.
    p.m = {};
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    // With near 1 and far 3 this is 2 and m[3][2] is -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
    // 3 / 3 = 1. Equal near and far would divide by zero.
    p.m[2][2] = (far_z + near_z) / (far_z - near_z);
    p.m[2][3] = 1;
    p.m[3][2] = -2 * far_z * near_z / (far_z - near_z);
    return p;
}

// Maps each range to [-1, 1], with near_z at -1. For left 0 and right 10, x = 10 gives 2 - 1 = 1.
// Opposite bounds must differ.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float near_z, float far_z) {
    Mat4 p;
    p.m[0][0] = 2 / (right - left);
    p.m[1][1] = 2 / (top - bottom);
    p.m[2][2] = 2 / (far_z - near_z);
    p.m[3] = {-(right + left) / (right - left), -(top + bottom) / (top - bottom),
              -(far_z + near_z) / (far_z - near_z), 1};
    return p;
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion in double precision.
    double a[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) a[c * 4 + r] = m[c][r];
    // The cofactors, already transposed, in the same column-first layout as a; dividing by the
    // determinant completes the inverse.
    double inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors above, so they must be computed first.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // Only an exact zero counts. With the all-zero result, transform_point() gives the origin for
    // finite points.
    if (det == 0) {
        out.m = {};  // singular (a zero scale): nothing maps back
        return out;
    }
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out.m[c][r] = static_cast<float>(inv[c * 4 + r] / det);
    return out;
}

Vec3 Mat4::transform_point(Vec3 p) const {
    const float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    const float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    const float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // w is 1 for moves, rotations and scales, so they skip the division. At w = 0, a point in the
    // camera's plane under a perspective matrix, the coordinates are returned undivided.
    if (w == 1 || w == 0) return {x, y, z};
    return {x / w, y / w, z / w};
}

// Leaves out column 3, so translation has no effect. Scale still applies and the result isn't
// normalized: a scale of 2 doubles its length.
Vec3 Mat4::transform_direction(Vec3 d) const {
    return {m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z, m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z,
            m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z};
}

}  // namespace engine
