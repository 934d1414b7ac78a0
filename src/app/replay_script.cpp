/*
 * Turns replay text into a list of commands and stops at the first bad line. parseReplay cuts the
 * text into lines, drops comments, splits off the verb and lets the branch for that verb fill one
 * ReplayCommand. Counts and ranges are checked here, so whoever runs the list can index numbers
 * without testing its size. Commands read before an error stay in the result, so callers must look
 * at ok() first.
 */
#include "app/replay_script.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

namespace app {

namespace {

using Kind = ReplayCommand::Kind;

// The carriage return counts as blank, so scripts with Windows line endings parse the same. A line
// of blanks gives "".
std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// strtod has to consume the whole word: "1e3" gives 1000, while "12px" stops at the "p" and is
// refused. "inf" and "nan" get through strtod and are caught by isfinite.
bool number(const std::string& w, double& out) {
  char* end = nullptr;
  out = std::strtod(w.c_str(), &end);
  // Every number ends up a float: one beyond its range would become infinite.
  return end && *end == '\0' && !w.empty() && std::isfinite(out) && std::fabs(out) <= double(std::numeric_limits<float>::max());
}

// "@Name" or "@Name(arg)" into the command's target and argument; anything else is a node path.
bool parseTarget(const std::string& t, ReplayCommand& c, std::string& err) {
  if (t.empty()) {
    err = "needs a node path or @Operation";
    return false;
  }
  if (t[0] != '@') {
    c.target = t;
    return true;
  }
  c.byOperation = true;
  const auto open = t.find('(');
  if (open == std::string::npos) {
    c.target = t.substr(1);
  } else {
    // The argument runs from the first "(" to the end of the word, so inner brackets are kept:
    // "@Open(a(b))" has the argument "a(b)".
    if (t.back() != ')') {
      err = "\"" + t + "\" lacks its closing \")\"";
      return false;
    }
    c.target = t.substr(1, open - 1);
    // The 2 stands for the two brackets: "@Open(cat)" has size 10 and open 5, so 3 characters are
    // taken from index 6. "@Open()" sets an empty argument, whereas "@Open" leaves it unset.
    c.argument = t.substr(open + 1, t.size() - open - 2);
  }
  // Catches "@" alone as well as "@(x)", whose name before the bracket is empty.
  if (c.target.empty()) {
    err = "\"@\" needs an operation name";
    return false;
  }
  return true;
}

}  // namespace

ReplayParseResult parseReplay(std::string_view script) {
  // The second value is how many numbers must follow the verb, counting the pointer id of press,
  // move and release.
  static const std::map<std::string, std::pair<Kind, int>> pointerCommands = {
      {"tap", {Kind::Tap, 2}}, {"press", {Kind::Press, 3}}, {"move", {Kind::Move, 3}},
      {"release", {Kind::Release, 3}}, {"drag", {Kind::Drag, 5}}, {"wheel", {Kind::Wheel, 3}}};
  ReplayParseResult result;
  int lineNo = 0;
  size_t pos = 0;
  // The last line may lack a newline, so the loop also runs at pos == size(), where substr is
  // still valid. Setting pos to size() + 1 is what ends it.
  while (pos <= script.size()) {
    const size_t nl = script.find('\n', pos);
    std::string_view raw = script.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? script.size() + 1 : nl + 1;
    ++lineNo;
    // A "#" cuts the line wherever it stands, so a path or an expected log text cannot contain
    // one.
    const auto hash = raw.find('#');
    const std::string line = trim(hash == std::string_view::npos ? raw : raw.substr(0, hash));
    if (line.empty()) continue;

    ReplayCommand c;
    c.line = lineNo;
    const auto space = line.find_first_of(" \t");
    std::string verb = line.substr(0, space);
    // rest keeps its inner blanks for paths and log text; args is the same text split into words
    // for commands that count them.
    const std::string rest = space == std::string::npos ? "" : trim(std::string_view(line).substr(space));
    const auto args = words(rest);
    std::string err;
    auto fail = [&](const std::string& why) { result.error = "line " + std::to_string(lineNo) + ": " + why; };
    // Leaves the reason in err and returns false; the caller passes it to fail, which adds the
    // line number.
    auto numbers = [&](size_t n) {
      if (args.size() != n) {
        err = "\"" + verb + "\" takes " + std::to_string(n) + " number" + (n == 1 ? "" : "s");
        return false;
      }
      for (auto& a : args) {
        double v;
        if (!number(a, v)) {
          err = "\"" + a + "\" is not a number";
          return false;
        }
        c.numbers.push_back(v);
      }
      return true;
    };

    std::string base = verb;
    // The "w" is cut only when a pointer command remains: "tapw" becomes "tap" in world units, but
    // "waitw" stays unknown. verb keeps the suffix, so messages quote what was typed.
    if (base.size() > 1 && base.back() == 'w' && pointerCommands.count(base.substr(0, base.size() - 1))) {
      c.world = true;
      base.pop_back();
    }
    if (auto it = pointerCommands.find(base); it != pointerCommands.end()) {
      c.kind = it->second.first;
      if (!numbers(static_cast<size_t>(it->second.second))) return fail(err), result;
      if (c.kind == Kind::Press || c.kind == Kind::Move || c.kind == Kind::Release) {
        // The id is checked as a double before the cast, then removed, so that X and Y sit at 0
        // and 1 as they do for tap: "press 2 100 50" gives pointer 2 and numbers {100, 50}.
        const double id = c.numbers.front();
        if (id != std::floor(id) || id < -8 || id > 9) return fail("pointer id must be a whole number from -8 to 9"), result;
        c.pointer = static_cast<int>(id);
        c.numbers.erase(c.numbers.begin());
      }
      if (c.kind == Kind::Drag && (c.numbers[4] < 0 || c.numbers[4] > 3600)) return fail("a drag lasts 0 to 3600 seconds"), result;
    } else if (verb == "wait") {
      c.kind = Kind::Wait;
      if (!numbers(1)) return fail(err), result;
      if (c.numbers[0] < 0 || c.numbers[0] > 3600) return fail("wait takes 0 to 3600 seconds"), result;
    } else if (verb == "frames") {
      c.kind = Kind::Frames;
      if (!numbers(1)) return fail(err), result;
      if (c.numbers[0] < 0 || c.numbers[0] != std::floor(c.numbers[0]) || c.numbers[0] > 1e6)
        return fail("frames takes a whole number from 0 to 1000000"), result;
    } else if (verb == "click") {
      c.kind = Kind::Click;
      if (!parseTarget(rest, c, err)) return fail(err), result;
    } else if (verb == "slider") {
      c.kind = Kind::Slider;
      // The last blank divides target from value, so a path may contain blanks: "slider
      // Root/Volume Bar 0.5" gives "Root/Volume Bar" and 0.5. rest is already trimmed, so that
      // blank is not a trailing one.
      const auto last = rest.find_last_of(" \t");
      double v;
      if (last == std::string::npos || !number(rest.substr(last + 1), v)) return fail("slider takes a target and a value"), result;
      if (v < 0 || v > 1) return fail("a slider value is from 0 to 1"), result;
      c.numbers.push_back(v);
      if (!parseTarget(trim(std::string_view(rest).substr(0, last)), c, err)) return fail(err), result;
    } else if (verb == "back" || verb == "pause" || verb == "resume") {
      c.kind = verb == "back" ? Kind::Back : verb == "pause" ? Kind::Pause : Kind::Resume;
      if (!args.empty()) return fail("\"" + verb + "\" takes nothing"), result;
    } else if (verb == "screen" || verb == "shot" || verb == "dump") {
      c.kind = verb == "screen" ? Kind::Screen : verb == "shot" ? Kind::Shot : Kind::Dump;
      if (args.size() != 1) return fail("\"" + verb + "\" takes one name"), result;
      // Shot and dump names must stay a single path component; a screen name is not a file name
      // and skips this test.
      if (c.kind != Kind::Screen && (args[0].find('/') != std::string::npos || args[0].find("..") != std::string::npos))
        return fail("a shot or dump name is a plain file name"), result;
      c.text = args[0];
    } else if (verb == "expect-log") {
      c.kind = Kind::ExpectLog;
      if (rest.empty()) return fail("expect-log takes the text to look for"), result;
      c.text = rest;
    } else {
      return fail("unknown command \"" + verb + "\""), result;
    }
    result.commands.push_back(std::move(c));
  }
  return result;
}

}  // namespace app
