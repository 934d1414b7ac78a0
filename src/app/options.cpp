/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * text. The first bad argument ends the pass with a reason in the error field; options read before
 * it stay filled in, so a caller must look at the error first. When an option is repeated, the
 * last one wins. Only the form of values is checked here: whether a folder, file or screen exists
 * is left to the caller.
 */
#include "app/options.h"

#include <cmath>
#include <cstdlib>

namespace app {

// The raw string reaches the terminal with its line breaks and indentation as typed. The defaults
// it quotes are plain text, so a changed default in Options or main has to be changed here too.
std::string usage() {
  return R"(Usage: glimmerby [options]

A children's creativity game: colouring book, drawing, puzzles and instruments.

Options:
  --assets DIR       the picture catalogue (default: the installed one, else ./assets)
  --resources DIR    built-in resources (default: the installed ones, else ./resources)
  --data DIR         where works, copies and settings are kept
                     (default: $XDG_DATA_HOME/glimmerby or ~/.local/share/glimmerby)
  --server URL       content server root address ending in "/" (default: none, the catalogue)
  --screen NAME      first screen (default: HomeScene)
  --size WxH         screen size in pixels (default: a 9:16 window; 1080x1920 headless)
  --headless         no window and no sound: draw offscreen (for tests and servers)
  --fullscreen       start covering the screen (F11 switches at any time)
  --verbose          the log on the terminal too (it always goes to glimmerby.log in the data folder)
  --dt S             fixed frame time in seconds (default: real time; 1/60 in a replay)
  --seed N           seed of the random source
  --app-id ID        the app identifier a store build reports (default com.glimmerby.game);
                     it decides the sales channel and which grown-up entries show
  --parental-gate on|off
                     ask a grown-up's sum before the game opens anything outside it
                     (the privacy page, the store, an account login); off only on a
                     grown-up's own device (default: on)
  --engine-check     add the engine's own check screen "EngineCheck" (for its tests; not a
                     game screen)
  --replay FILE      run the commands in FILE, then quit (see tests/e2e/ for examples)
  --shots DIR        where replay screenshots and dumps go (default: .)
  --frame-stats      after a replay, print the number of frames, the slowest and mean frame and
                     how many took over 16.7 ms and over 33.3 ms
  --help             this text
  --version          the version

Exit codes: 0 done, 1 the game cannot start (no display, for example), 2 bad arguments or a bad
replay line, 3 a failed expectation.
)";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions r;
  Options& o = r.options;
  // Returns a copy of the whole result, so "return fail(...)" records the reason and leaves
  // parseOptions at once.
  auto fail = [&](std::string why) {
    r.error = std::move(why);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves the index past it, so the loop does not read the value as
    // an option. The name in the outer reference stays bound to the option itself, which the
    // messages rely on. At the end of the list it returns false and leaves the output untouched.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--engine-check") {
      o.engineCheck = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--assets" || a == "--resources" || a == "--data" || a == "--server" || a == "--screen" ||
               a == "--replay" || a == "--shots" || a == "--app-id") {
      if (!value(v) || v.empty()) return fail(a + " needs a value");
      if (a == "--assets") o.assets = v;
      else if (a == "--resources") o.resources = v;
      else if (a == "--data") o.data = v;
      else if (a == "--server") {
        // rfind with position 0 is a "starts with" test. The file form needs all three slashes, so
        // one that names a host is refused.
        if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0 && v.rfind("file:///", 0) != 0)
          return fail("--server takes an http://, https:// or file:/// address");
        // Keeps the rule that a root address ends in a slash: one ending in "/pics" is stored
        // ending in "/pics/".
        if (v.back() != '/') v += '/';
        o.server = v;
      } else if (a == "--screen") o.screen = v;
      else if (a == "--replay") o.replay = v;
      else if (a == "--app-id") o.appIdentifier = v;
      else o.shots = v;
    } else if (a == "--parental-gate") {
      if (!value(v) || (v != "on" && v != "off")) return fail("--parental-gate takes on or off");
      o.parentalGate = v == "on";
      o.parentalGateGiven = true;
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH, for example 1080x1920");
      // Splits at the first x: "1080x1920" gives "1080" and "1920". With "10x20x30" the second
      // part is "20x30", where the number stops at the x and the end pointer check refuses it.
      const auto x = v.find('x');
      // The end pointers point into these, so they must outlive the checks.
      const std::string ws = x == std::string::npos ? "" : v.substr(0, x);
      const std::string hs = x == std::string::npos ? "" : v.substr(x + 1);
      char* e1 = nullptr;
      char* e2 = nullptr;
      const long w = std::strtol(ws.c_str(), &e1, 10);
      const long h = std::strtol(hs.c_str(), &e2, 10);
      // strtol clamps a number too large for long, so the upper bound refuses that as well. Past
      // this test both sides fit an int.
      if (x == std::string::npos || ws.empty() || hs.empty() || *e1 || *e2 || w < 64 || h < 64 || w > 8192 || h > 8192)
        return fail("--size takes WxH with each side from 64 to 8192, for example 1080x1920");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--dt") {
      if (!value(v)) return fail("--dt needs seconds, for example 0.0166667");
      char* e = nullptr;
      const double d = std::strtod(v.c_str(), &e);
      // isfinite is needed because "nan" would pass both comparisons. An empty value converts to 0
      // and is refused by the lower bound.
      if (*e || !std::isfinite(d) || d <= 0 || d > 1) return fail("--dt takes seconds above 0 and at most 1");
      o.dt = d;
    } else if (a == "--seed") {
      if (!value(v)) return fail("--seed needs a number");
      char* e = nullptr;
      const unsigned long long s = std::strtoull(v.c_str(), &e, 10);
      // strtoull accepts a minus sign and wraps, turning -1 into the largest value, so a leading
      // minus is refused. An empty text would otherwise count as 0.
      if (*e || v.empty() || v[0] == '-') return fail("--seed takes a whole number");
      o.seed = s;
      o.seedGiven = true;
    } else {
      // There are no positional arguments, so a bare word ends up here too.
      return fail("unknown option \"" + a + "\"");
    }
  }
  return r;
}

}  // namespace app
