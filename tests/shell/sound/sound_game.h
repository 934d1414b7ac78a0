// A real engine with a recording audio backend, the built-in clips and an in-memory preference
// store attached to the shared configuration, as the sound controllers find it in the game.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_loaders.h"
#include "platform/audio/recording_backend.h"
#include "platform/core/engine.h"
#include "shell/memory_pref_store.h"
#include "shell/pelanor_config.h"

inline std::string resourcesFolder() {
  const char* src = std::getenv("GLIMMERBY_SOURCE");
  return std::string(src && *src ? src : GB_SOURCE_DIR) + "/resources";
}

struct SoundGame : ::testing::Test {
  using Kind = engine::AudioEvent::Kind;

  MemoryPrefStore store;  // outlives the engine
  engine::Engine engine;
  engine::Audio audio{engine, std::make_unique<engine::RecordingBackend>()};
  engine::RecordingBackend& rec = *audio.backendAs<engine::RecordingBackend>();

  void SetUp() override {
    engine.log().setEchoToStderr(false);
    engine.clock().setFixedFrame(1.0 / 60);
    engine.resources().setRoot(resourcesFolder());
    engine::registerAudioLoaders(engine.resources(), audio);
    Pelanor::Config::sharedConfig().attachStore(&store);
  }
  void TearDown() override { Pelanor::Config::sharedConfig().attachStore(nullptr); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  // Requests of this kind on the source at this node path, for this clip when one is named.
  size_t count(Kind kind, const std::string& source, const std::string& clip = {}) const {
    size_t n = 0;
    for (auto& e : rec.events())
      if (e.kind == kind && e.source == source && (clip.empty() || e.clip == clip)) ++n;
    return n;
  }
  std::optional<int> storedInt(const std::string& key) const {
    auto it = store.values.find(key);
    if (it == store.values.end()) return std::nullopt;
    const int* v = std::get_if<int>(&it->second);
    return v ? std::optional<int>(*v) : std::nullopt;
  }
  std::optional<float> storedFloat(const std::string& key) const {
    auto it = store.values.find(key);
    if (it == store.values.end()) return std::nullopt;
    const float* v = std::get_if<float>(&it->second);
    return v ? std::optional<float>(*v) : std::nullopt;
  }
};
