/*
 * Builds, combines, applies and inverts affine transforms that act on column vectors, so in a
 * product the right-hand matrix acts first. Columns 0 to 2 hold the rotated and scaled axes and
 * column 3 the translation, which transformPoint() adds and transformVector() leaves out.
 * inverted() inverts the 3×3 part by cofactors, then uses transformVector() to work out the
 * opposite translation.
 */
#include "platform/core/math.h"

namespace engine {

Matrix4 Matrix4::trs(Vector3 t, Vector3 e, Vector3 s) {
  const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
  const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
  const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
  // R = Ry · Rx · Rz
  const float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
  const float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
  const float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
  Matrix4 r;
  // Scale acts before rotation, so each factor multiplies a whole column. With e.z 90 and s.x 2,
  // column 0 is about (0, 2, 0): local x runs along the parent's y at twice the length.
  r.m[0][0] = r00 * s.x; r.m[0][1] = r10 * s.x; r.m[0][2] = r20 * s.x; r.m[0][3] = 0;
  r.m[1][0] = r01 * s.y; r.m[1][1] = r11 * s.y; r.m[1][2] = r21 * s.y; r.m[1][3] = 0;
  r.m[2][0] = r02 * s.z; r.m[2][1] = r12 * s.z; r.m[2][2] = r22 * s.z; r.m[2][3] = 0;
  r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z; r.m[3][3] = 1;
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
      r.m[c][row] = v;
    }
  return r;
}

Vector3 Matrix4::transformPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4::transformVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

std::optional<Matrix4> Matrix4::inverted() const {
  // Invert the 3×3 linear part, then the translation.
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float d = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  // Cofactors of the first row. They give the determinant here and, divided by it, the first
  // column of the inverse below.
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  if (!std::isfinite(det) || std::fabs(det) < 1e-30f) {
    // A layer flattened in z (scale z 0) still maps its plane one to one: invert that plane.
    const bool flatZ = std::fabs(c) + std::fabs(f) + std::fabs(i) < 1e-30f && std::fabs(a * e - b * d) >= 1e-30f;
    if (!flatZ) return std::nullopt;
    // For an unrotated scale of (2, 3, 0), det is 0 but a * e - b * d is 6, so the copy with a
    // unit z axis has determinant 6 and inverts. The recursion goes one level at most, since with
    // i at 1 flatZ cannot hold again.
    Matrix4 plane = *this;
    plane.m[2][0] = plane.m[2][1] = 0;
    plane.m[2][2] = 1;
    return plane.inverted();
  }
  const float inv = 1.0f / det;
  Matrix4 r;
  r.m[0][0] = A * inv;                 r.m[1][0] = -(b * i - c * h) * inv; r.m[2][0] = (b * f - c * e) * inv;
  r.m[0][1] = B * inv;                 r.m[1][1] = (a * i - c * g) * inv;  r.m[2][1] = -(a * f - c * d) * inv;
  r.m[0][2] = C * inv;                 r.m[1][2] = -(a * h - b * g) * inv; r.m[2][2] = (a * e - b * d) * inv;
  const Vector3 t = translation();
  // The determinant does not involve the translation, so a NaN or infinity there has to be caught
  // separately.
  if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z)) return std::nullopt;
  // Undoing q = L * p + t gives p = L⁻¹ * q - L⁻¹ * t. With scale 2 and translation 10, the
  // inverse has scale 0.5 and translation -5.
  const Vector3 it = r.transformVector(t);
  r.m[3][0] = -it.x; r.m[3][1] = -it.y; r.m[3][2] = -it.z;
  return r;
}

}  // namespace engine
