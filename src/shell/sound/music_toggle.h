// Tessaro::MusicToggle: the puzzle music button. It mutes and unmutes the music source of
// AudioSources::instance, remembers the choice under "MUSIC" (1 unmuted, 0 muted; 1 when absent)
// and shows musicOn or musicOff on musicButton.
#pragma once

#include <memory>

#include "platform/core/controller.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"

namespace Tessaro {

class MusicToggle : public engine::ComponentOf<MusicToggle, engine::Controller> {
 public:
  const char* typeName() const override { return "Tessaro.MusicToggle"; }

  static inline const std::string musicKey = "MUSIC";

  // --- Designer data
  std::shared_ptr<engine::Sprite> musicOn, musicOff;
  engine::Ref<engine::Image> musicButton;

  // --- Operations (bound by name)
  // The button's action: a click, then the music muted or unmuted, stored, and paused or started.
  void ToggleMusic();
  // musicButton shows musicOff while the music source is muted, else musicOn.
  void SetImageStatus();

  void start() override;
  void fields(engine::Fields& f) override;
};

}  // namespace Tessaro
