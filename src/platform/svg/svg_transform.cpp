/*
 * Parses a transform list into one matrix. Each round reads a name and up to six numbers, has
 * build() turn them into a matrix, and multiplies that onto the running product. The caller's
 * matrix is written only once the whole list has parsed.
 */
#include "platform/svg/svg_transform.h"

#include <cmath>

#include "platform/svg/svg_scanner.h"

namespace engine {

namespace {

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;

bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Follows the matrix() argument order, so 90 degrees takes 1, 0 to 0, 1, which looks clockwise
// with y pointing down.
Affine2 rotation(double degrees) {
  double r = degrees * kDegToRadD, c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

// Only the first n entries of v are set, so n must be checked before an optional one is read. A
// missing translate y is 0, whereas a missing scale y repeats x.
bool build(std::string_view name, const double* v, int n, Affine2& out) {
  if (name == "matrix" && n == 6) {
    out = {v[0], v[1], v[2], v[3], v[4], v[5]};
  } else if (name == "translate" && (n == 1 || n == 2)) {
    out = {1, 0, 0, 1, v[0], n == 2 ? v[1] : 0};
  } else if (name == "scale" && (n == 1 || n == 2)) {
    out = {v[0], 0, 0, n == 2 ? v[1] : v[0], 0, 0};
  } else if (name == "rotate" && n == 1) {
    out = rotation(v[0]);
  } else if (name == "rotate" && n == 3) {
    Affine2 to{1, 0, 0, 1, v[1], v[2]}, back{1, 0, 0, 1, -v[1], -v[2]};
    // Read right to left: move the centre to the origin, rotate, move back. The centre itself
    // stays put.
    out = to * rotation(v[0]) * back;
  } else if (name == "skewX" && n == 1) {
    out = {1, 0, std::tan(v[0] * kDegToRadD), 1, 0, 0};
  } else if (name == "skewY" && n == 1) {
    out = {1, std::tan(v[0] * kDegToRadD), 0, 1, 0, 0};
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool SvgTransform::parse(std::string_view text, Affine2& out, std::string& error) {
  SvgScanner s(text);
  Affine2 result;
  s.skipCommaSpace();
  while (!s.atEnd()) {
    size_t start = s.position();
    while (isNameChar(s.peek())) s.advance();
    std::string_view name = text.substr(start, s.position() - start);
    s.skipSpace();
    if (name.empty() || s.peek() != '(') {
      error = "malformed transform near '" + std::string(text.substr(start, 16)) + "'";
      return false;
    }
    s.advance();
    double v[6];
    int n = 0;
    s.skipSpace();
    while (s.peek() != ')') {
      // The count is tested first, so a seventh argument never writes past v. The scanner has no
      // message in that case, which is how the next line tells the two faults apart.
      if (n == 6 || !s.number(v[n])) {
        error = s.error().empty() ? "too many transform arguments" : s.error();
        return false;
      }
      ++n;
      s.skipCommaSpace();
      if (s.atEnd()) {
        error = "unterminated transform";
        return false;
      }
    }
    s.advance();
    Affine2 step;
    if (!build(name, v, n, step)) {
      error = "unknown transform or wrong argument count: " + std::string(name);
      return false;
    }
    // In "translate(10,0) scale(2)" the scale acts on points first, so x = 1 ends at 12.
    result = result * step;
    s.skipCommaSpace();
  }
  out = result;
  return true;
}

}  // namespace engine
