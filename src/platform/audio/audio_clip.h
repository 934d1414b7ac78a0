// AudioClip: a named sound of a known length; its samples, when a sound backend decoded them, are
// owned through ClipData and released with the clip.
#pragma once

#include <memory>
#include <string>

namespace engine {

// Backend-owned decoded samples (a mixer chunk); freed when the clip goes.
class ClipData {
 public:
  virtual ~ClipData() = default;
};

class AudioClip {
 public:
  AudioClip(std::string name, double lengthSeconds, std::unique_ptr<ClipData> data = nullptr)
      : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0), data_(std::move(data)) {}

  // A clip with no samples: plays silently for its length (tests, headless runs).
  static std::shared_ptr<AudioClip> make(std::string name, double lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
  }

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  const ClipData* data() const { return data_.get(); }

 private:
  std::string name_;
  double length_;
  std::unique_ptr<ClipData> data_;
};

}  // namespace engine
