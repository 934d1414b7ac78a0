/*
 * Reads SVG path data and replays it as PathBuilder calls with absolute coordinates. The loop
 * picks a command, either from a letter or by repeating the last one, charges the shared budget,
 * reads the arguments and draws. The current point and the last control points carry over between
 * rounds, for relative coordinates and smooth curves.
 */
#include "platform/svg/svg_path_parser.h"

#include "platform/svg/path_builder.h"
#include "platform/svg/svg_scanner.h"

namespace engine {

namespace {

// Numbers consumed by one repetition. Z gives 0 but is still a command, so callers test for >= 0;
// -1 means the letter is no command.
int argumentCount(char upper) {
  switch (upper) {
    case 'M': case 'L': case 'T': return 2;
    case 'H': case 'V': return 1;
    case 'C': return 6;
    case 'S': case 'Q': return 4;
    case 'A': return 7;
    case 'Z': return 0;
    default: return -1;
  }
}

char toUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// v needs room for 7 values. Arc flags are read as single characters, so "a1 1 0 0110 5" yields
// flags 0 and 1 and then the end point 10, 5.
bool readArguments(SvgScanner& s, char upper, double* v) {
  int n = argumentCount(upper);
  for (int i = 0; i < n; ++i) {
    if (i > 0) s.skipCommaSpace();
    if (upper == 'A' && (i == 3 || i == 4)) {
      bool flag = false;
      if (!s.flag(flag)) return false;
      v[i] = flag ? 1 : 0;
    } else if (!s.number(v[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool SvgPathParser::parse(std::string_view d, PathData& out, SvgBudget& budget, std::string& error) {
  SvgScanner s(d);
  PathBuilder b(out);
  char cmd = 0;
  // Reflection sources for S and T; they only count right after a curve of the same family.
  DPoint lastCubicCtrl, lastQuadCtrl;
  // The last command drawn, in upper case. It differs from cmd after a moveto, where cmd already
  // holds the implied lineto.
  char previous = 0;
  s.skipSpace();
  while (!s.atEnd()) {
    char c = s.peek();
    if (argumentCount(toUpper(c)) >= 0) {
      cmd = c;
      s.advance();
      s.skipSpace();
    } else if (!(cmd != 0 && toUpper(cmd) != 'Z' && s.startsNumber())) {
      error = "unexpected character in path data: '" + std::string(1, c) + "'";
      return false;
    }
    if (previous == 0 && toUpper(cmd) != 'M') {
      error = "path data must begin with a moveto";
      return false;
    }
    if (++budget.commands > SvgLimits::kMaxPathCommands) {
      error = "too many path commands";
      return false;
    }
    char upper = toUpper(cmd);
    if (upper != 'Z' && ++budget.points > SvgLimits::kMaxPoints) {
      error = "too many path points";
      return false;
    }
    double v[7] = {};
    if (!readArguments(s, upper, v)) {
      error = s.error();
      return false;
    }
    // Read before drawing, so every coordinate pair of a relative curve is offset from the
    // segment's start, not from the pair before it.
    DPoint cur = b.current();
    bool rel = cmd != upper;
    double ox = rel ? cur.x : 0, oy = rel ? cur.y : 0;
    DPoint cubicCtrl{}, quadCtrl{};
    switch (upper) {
      case 'M':
        b.moveTo({v[0] + ox, v[1] + oy});
        // Further pairs after a moveto are lines: "M0 0 10 0" draws a line to 10, 0.
        cmd = rel ? 'l' : 'L';
        break;
      case 'L': b.lineTo({v[0] + ox, v[1] + oy}); break;
      case 'H': b.lineTo({v[0] + ox, cur.y}); break;
      case 'V': b.lineTo({cur.x, v[0] + oy}); break;
      case 'C':
        cubicCtrl = {v[2] + ox, v[3] + oy};
        b.cubicTo({v[0] + ox, v[1] + oy}, cubicCtrl, {v[4] + ox, v[5] + oy});
        break;
      case 'S': {
        // Mirrors the last control point through the current point: from 10, 10 with control 8, 6
        // it gives 12, 14. After any other command the current point itself is used.
        DPoint c1 = toUpper(previous) == 'C' || toUpper(previous) == 'S'
                        ? DPoint{2 * cur.x - lastCubicCtrl.x, 2 * cur.y - lastCubicCtrl.y} : cur;
        cubicCtrl = {v[0] + ox, v[1] + oy};
        b.cubicTo(c1, cubicCtrl, {v[2] + ox, v[3] + oy});
        break;
      }
      case 'Q':
        quadCtrl = {v[0] + ox, v[1] + oy};
        b.quadTo(quadCtrl, {v[2] + ox, v[3] + oy});
        break;
      case 'T':
        // The mirrored point is stored in turn, so a run of T commands keeps reflecting from one
        // to the next.
        quadCtrl = toUpper(previous) == 'Q' || toUpper(previous) == 'T'
                       ? DPoint{2 * cur.x - lastQuadCtrl.x, 2 * cur.y - lastQuadCtrl.y} : cur;
        b.quadTo(quadCtrl, {v[0] + ox, v[1] + oy});
        break;
      case 'A': b.arcTo(v[0], v[1], v[2], v[3] != 0, v[4] != 0, {v[5] + ox, v[6] + oy}); break;
      case 'Z': b.close(); break;
      default: break;
    }
    // Non-curve commands store zeros here, which are never used because S and T check previous
    // first.
    lastCubicCtrl = cubicCtrl;
    lastQuadCtrl = quadCtrl;
    previous = upper;
    s.skipCommaSpace();
  }
  return true;
}

}  // namespace engine
