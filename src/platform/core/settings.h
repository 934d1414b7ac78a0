// Run settings: the few values that are not constants or screen data. Set from the command line or a test.
#pragma once

#include <algorithm>
#include <string>

namespace engine {

struct Settings {
  std::string appIdentifier = "com.glimmerby.game";
  std::string contentServer;       // root address ending in "/", empty: none
  std::string privacyAddress = "https://glimmerby.example/privacy";
  std::string hostChannel = "glimmerby";  // what the desktop host answers for "GetChannel"
  bool parentalGate = true;        // a grown-up's check before anything leaves the game; off on their own device
  bool keepWorks = true;           // a parent may turn saving of works off (settings file)
  bool mouseIsFirstFinger = true;  // left button speaks to pointer events as pointer 0; off: pointer -1
  int screenWidth = 1080, screenHeight = 1920;  // the part of the window the game draws in
  int windowWidth = 0, windowHeight = 0;        // the whole window; 0: as the screen
  // Widest width:height the current screen's design fills; a wider window shows it centred between
  // borders. 0: any shape (designs that lay themselves out for landscape). Set as a screen opens.
  float widestAspect = 0;

  // screenWidth/Height from the window and widestAspect.
  void fitScreenToWindow() {
    if (windowWidth <= 0 || windowHeight <= 0) return;
    screenWidth = windowWidth;
    screenHeight = windowHeight;
    if (widestAspect > 0 && float(windowWidth) > float(windowHeight) * widestAspect + 0.5f)
      screenWidth = std::max(1, int(float(windowHeight) * widestAspect + 0.5f));
  }

  // Fetcher limits.
  long connectTimeoutSeconds = 5;
  long transferTimeoutSeconds = 60;
  long lowSpeedBytesPerSecond = 1000;
  long lowSpeedSeconds = 15;
  long maxBodyBytes = 32L * 1024 * 1024;
  long maxRedirects = 3;
  bool verifyCertificates = true;
  // Runs on a fixed frame time (tests, replays) wait in the frame for images being decoded, so a
  // picture lands on the same frame every run; the real game never waits.
  bool waitForDecodes = false;
};

}  // namespace engine
