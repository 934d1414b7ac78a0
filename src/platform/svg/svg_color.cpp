/*
 * Turns colour and paint text into optional values, with nullopt for text it does not recognise.
 * parsePaint handles the paint keywords and url references and passes the rest to parse, which
 * tries hex, then rgb or rgba, then transparent and the named table. Helpers slice views of the
 * caller's text instead of copying it.
 */
#include "platform/svg/svg_color.h"

#include <cctype>
#include <string>

#include "platform/svg/svg_scanner.h"

namespace engine {

namespace {

// The casts matter because isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  // Equal sizes also make the b[i] index below valid.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> parseHex(std::string_view h) {
  // Checking the digits first means the lambdas below never see hexValue's -1.
  for (char c : h)
    if (hexValue(c) < 0) return std::nullopt;
  auto byte = [&](size_t i) { return hexValue(h[i]) * 16 + hexValue(h[i + 1]); };
  // A short digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as 88 in hex.
  auto nibble = [&](size_t i) { return hexValue(h[i]) * 17; };
  Color32 c;
  if (h.size() == 3 || h.size() == 4) {
    c = {uint8_t(nibble(0)), uint8_t(nibble(1)), uint8_t(nibble(2)), uint8_t(h.size() == 4 ? nibble(3) : 255)};
  } else if (h.size() == 6 || h.size() == 8) {
    c = {uint8_t(byte(0)), uint8_t(byte(2)), uint8_t(byte(4)), uint8_t(h.size() == 8 ? byte(6) : 255)};
  } else {
    return std::nullopt;
  }
  return c.toColor();
}

// rgb(r, g, b) and rgba(r, g, b, a); channels are 0..255 numbers or percentages, clamped.
std::optional<Color> parseFunctional(std::string_view body, bool withAlpha) {
  SvgScanner s(body);
  float channels[4] = {0, 0, 0, 1};
  int count = withAlpha ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    s.skipSpace();
    double v = 0;
    if (!s.number(v)) return std::nullopt;
    bool percent = s.peek() == '%';
    if (percent) s.advance();
    // Alpha is already on a 0 to 1 scale, while plain colour channels are out of 255: 51 gives
    // 0.2, and 20% gives 0.2 in either place.
    double unit = i == 3 ? (percent ? v / 100 : v) : (percent ? v / 100 : v / 255);
    channels[i] = static_cast<float>(std::clamp(unit, 0.0, 1.0));
    s.skipSpace();
    if (i + 1 < count) {
      if (s.peek() != ',') return std::nullopt;
      s.advance();
    }
  }
  // Rejects leftovers, so rgb with a fourth channel fails instead of dropping it.
  if (!s.atEnd()) return std::nullopt;
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> SvgColor::parse(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') return parseHex(text.substr(1));
  auto open = text.find('(');
  if (open != std::string_view::npos && text.back() == ')') {
    // The 2 removes both brackets: "rgb(1,2,3)" has size 10 and open 3, leaving a body of 5
    // characters.
    std::string_view fn = trim(text.substr(0, open)), body = text.substr(open + 1, text.size() - open - 2);
    if (equalsNoCase(fn, "rgb")) return parseFunctional(body, false);
    if (equalsNoCase(fn, "rgba")) return parseFunctional(body, true);
    return std::nullopt;
  }
  if (equalsNoCase(text, "transparent")) return Color::clear();
  if (auto c = named(text)) return c->toColor();
  return std::nullopt;
}

std::optional<SvgPaint> SvgColor::parsePaint(std::string_view text) {
  text = trim(text);
  if (equalsNoCase(text, "none")) return SvgPaint{SvgPaint::Kind::None, {}};
  if (equalsNoCase(text, "currentColor")) return SvgPaint{SvgPaint::Kind::CurrentColor, {}};
  if (text.size() >= 4 && equalsNoCase(text.substr(0, 4), "url(")) {
    auto close = text.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view fallback = trim(text.substr(close + 1));
    if (fallback.empty()) return SvgPaint{SvgPaint::Kind::None, {}};
    // In "url(#a) red" the fallback is "red". It may be another url; the text gets shorter each
    // time, so the recursion ends.
    return parsePaint(fallback);
  }
  if (auto c = parse(text)) return SvgPaint{SvgPaint::Kind::Color, *c};
  return std::nullopt;
}

}  // namespace engine
