/*
 * A cursor over borrowed text that the path, transform, length and viewBox readers share. A failed
 * number or flag leaves the position where it was and records a message, so callers stop at the
 * first false and copy error().
 */
#include "platform/svg/svg_scanner.h"

#include <charconv>
#include <cmath>

#include "platform/svg/svg_limits.h"

namespace engine {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void SvgScanner::skipSpace() {
  while (!atEnd() && isSpace(text_[pos_])) ++pos_;
}

// Takes one comma at most, so in "1,,2" the second comma is left for number() to reject.
void SvgScanner::skipCommaSpace() {
  skipSpace();
  if (peek() == ',') {
    ++pos_;
    skipSpace();
  }
}

bool SvgScanner::startsNumber() const {
  char c = peek();
  return isDigit(c) || c == '-' || c == '+' || c == '.';
}

void SvgScanner::fail(std::string message) {
  // Keeps the first message, which is the closest to the cause.
  if (error_.empty()) error_ = std::move(message);
}

// Finds the end of the number by hand, then converts exactly that span. Neighbours may touch:
// "10-5" reads as 10 and -5, and "1.5.5" as 1.5 and .5.
bool SvgScanner::number(double& out) {
  size_t start = pos_, p = pos_;
  const size_t n = text_.size();
  if (p < n && (text_[p] == '+' || text_[p] == '-')) ++p;
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" fail.
  size_t digits = 0;
  while (p < n && isDigit(text_[p])) ++p, ++digits;
  if (p < n && text_[p] == '.') {
    ++p;
    while (p < n && isDigit(text_[p])) ++p, ++digits;
  }
  if (digits == 0) {
    fail("malformed number near '" + std::string(text_.substr(start, 16)) + "'");
    return false;
  }
  // An exponent only counts with digits after it, so "1em" stays a number with a unit.
  if (p < n && (text_[p] == 'e' || text_[p] == 'E')) {
    size_t q = p + 1;
    if (q < n && (text_[q] == '+' || text_[q] == '-')) ++q;
    if (q < n && isDigit(text_[q])) {
      while (q < n && isDigit(text_[q])) ++q;
      p = q;
    }
  }
  const char* first = text_.data() + start;
  // std::from_chars accepts a leading minus but not a plus.
  if (*first == '+') ++first;
  double value = 0;
  auto [end, ec] = std::from_chars(first, text_.data() + p, value);
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(value)) ||
      (ec == std::errc() && std::fabs(value) > SvgLimits::kMaxMagnitude)) {
    fail("number out of range: '" + std::string(text_.substr(start, std::min<size_t>(p - start, 32))) + "'");
    return false;
  }
  // The conversion has to use up the whole span, or the text and the value would disagree.
  if (ec != std::errc() || end != text_.data() + p) {
    fail("malformed number near '" + std::string(text_.substr(start, 16)) + "'");
    return false;
  }
  out = value;
  pos_ = p;
  return true;
}

bool SvgScanner::flag(bool& out) {
  char c = peek();
  if (c != '0' && c != '1') {
    fail("arc flag must be 0 or 1");
    return false;
  }
  out = c == '1';
  ++pos_;
  return true;
}

bool parseSingleNumber(std::string_view text, double& out, std::string& error) {
  SvgScanner s(text);
  s.skipSpace();
  // Writes out before the trailing text is checked, so out may have changed even when the result
  // is false.
  if (!s.number(out)) {
    error = s.error();
    return false;
  }
  s.skipSpace();
  if (!s.atEnd()) {
    error = "unexpected text after number: '" + std::string(s.rest().substr(0, 16)) + "'";
    return false;
  }
  return true;
}

}  // namespace engine
