// Every test process renders and plays offscreen: no display or sound device is needed or touched.
#include <cstdlib>

namespace {
const bool offscreen = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
