// AdsManager: the three advert calls of the native host, stateless. Nothing in the game depends
// on an advert being shown; each answers whether the host took the call (a failure is logged).
#pragma once

namespace engine {
class Engine;
}

namespace Pelanor {

class AdsManager {
 public:
  // "AddBannerAds" with 1: the banner (every start of the home screen).
  static bool InitBanner(engine::Engine& engine);
  // "DestoryAds" with 1: the banner goes (the puzzle page, as it builds its level).
  static bool DestoryBanner(engine::Engine& engine);
  // "ShowInt" with the type: an interstitial (the level chooser passes 1).
  static bool ShowIntl(engine::Engine& engine, int type);
};

}  // namespace Pelanor
