// Reads SVG's number lists (paths, points, transforms, viewBox): strict numbers, finite and bounded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class SvgScanner {
 public:
  explicit SvgScanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  void advance() { ++pos_; }
  void skipSpace();
  // Spaces, at most one comma, spaces: the separator between list items.
  void skipCommaSpace();
  // True when the next character can begin a number.
  bool startsNumber() const;
  // False with error() set when the text is not a number, or is non-finite or beyond the magnitude cap.
  bool number(double& out);
  // An arc flag: a single '0' or '1', which needs no separator after it.
  bool flag(bool& out);
  size_t position() const { return pos_; }
  std::string_view rest() const { return text_.substr(pos_); }
  const std::string& error() const { return error_; }
  void fail(std::string message);

 private:
  std::string_view text_;
  size_t pos_ = 0;
  std::string error_;
};

// A whole attribute holding exactly one number (units are the caller's business).
bool parseSingleNumber(std::string_view text, double& out, std::string& error);

}  // namespace engine
