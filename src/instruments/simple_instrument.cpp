/*
 * Polls the pointer once a frame and turns it into played keys. The screen point goes through the
 * main camera and the 2D hit test to an index in keys, and playKey then switches the animations
 * and starts the sound. currentKey and lastTouchCount carry over between frames and separate a new
 * press from a slide or a held finger. On nearly 16:10 screens with eight keys, start first shifts
 * and shrinks the layout.
 */
#include "instruments/simple_instrument.h"

#include <cmath>
#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/collider2d.h"
#include "platform/input/input.h"
#include "platform/input/physics2d.h"
#include "platform/render/camera.h"
#include "shell/sound/audio_sources.h"
#include "shell/sound/sound_manager.h"

namespace instruments {

using engine::Vector2;
using engine::Vector3;

// Accepts ratios within 0.1 of 1.6: 1280 by 800 gives 1.6 and passes, 1920 by 1080 gives about
// 1.78 and fails, and so does an upright 800 by 1280 at 0.625.
bool SimpleInstrument::isSixteenByTen(int width, int height) {
  if (height <= 0) return false;
  // Single precision: an exact 16:10 screen gives 1.6f exactly; 3:2 (1.5) stays outside.
  return std::fabs(float(width) / float(height) - 1.6f) < 0.1f;
}

void SimpleInstrument::start() {
  const auto& s = engine()->settings();
  if (isSixteenByTen(s.screenWidth, s.screenHeight) && keys.size() == 8) fitSixteenByTen();
}

// Offsets apply to the present positions, so a second call on the same nodes would shift them
// again; start makes the only call.
void SimpleInstrument::fitSixteenByTen() {
  engine()->log().line("drum");
  engine::Node* image = nullptr;
  engine()->forEachNode([&](engine::Node& n) {
    if (!image && n.name == "Image") image = &n;
  });
  if (image) {
    image->setLocalScale({0.98f, 0.97f, 0.97f});
    const Vector3 p = image->localPosition();
    image->setLocalPosition({p.x - 50, p.y, 0});
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    engine::Node* key = keys[i].get();
    if (!key) continue;
    key->setLocalScale({0.97f, 0.97f, 0.97f});
    const Vector3 p = key->localPosition();
    key->setLocalPosition({p.x - (i == 0 ? 55.0f : 60.0f), p.y, 0});
  }
}

void SimpleInstrument::update() {
  auto* input = engine()->service<engine::Input>();
  if (!input) return;
  const bool back = input->backHeld();
  // Acts only on the frame the key goes from up to down, since backHeld stays true while it is
  // held. Returning here keeps a touch in the same frame from playing a key.
  if (back && !lastBackKey) {
    GoBack();
    lastBackKey = true;
    return;
  }
  lastBackKey = back;

  Vector2 point;
  int n = 0;
  if (input->touchCount() > 0) {
    point = input->touch(0).position;
    n = input->touchCount();
  } else if (input->wentDown(engine::MouseButton::Left)) {
    point = input->mousePosition();
    n = 1;
  }
  if (point.x != 0 || point.y != 0) {
    const int i = keyAt(point);
    if (i >= 0) {
      // After a frame without a pointer any key plays, even the same one again. Otherwise only a
      // key other than currentKey does: press 2 plays, holding is silent, sliding to 3 plays,
      // lifting and tapping 3 plays again.
      if (lastTouchCount == 0) {
        engine()->log().line("按键" + std::to_string(i) + "...");
        playKey(i);
      } else if (keys[size_t(i)].get() != currentKey.get()) {
        playKey(i);
      }
    }
  }
  lastTouchCount = n;
}

int SimpleInstrument::keyAt(Vector2 screenPoint) const {
  const auto* cam = engine::Camera::main(*engine());
  if (!cam) return -1;
  auto* hit = engine::Physics2D::overlapPoint(*engine(), cam->screenToWorld(screenPoint));
  if (!hit) return -1;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].get() == hit->node()) return int(i);
  return -1;
}

void SimpleInstrument::playKey(int index) {
  // The old key goes to Idle first because it may be the key being pressed again; in the reverse
  // order Idle would replace its Clicked state.
  if (auto* old = currentKey.get())
    if (auto* a = old->get<engine::Animator>()) a->play("Idle");
  engine::Node* key = keys[size_t(index)].get();
  currentKey = key;
  if (auto* a = key->get<engine::Animator>()) a->play("Clicked");
  if (auto* sound = key->get<engine::AudioSource>()) sound->play();
}

void SimpleInstrument::GoBack() {
  if (auto* s = Pelanor::SoundManager::instance.get()) s->PlayBtnSound();
  engine()->loadScreen("Menu");
  if (auto* sources = Tessaro::AudioSources::instance.get())
    if (auto* music = sources->MusicAudioSource(); music && !music->mute()) music->play();
}

void SimpleInstrument::fields(engine::Fields& f) {
  Controller::fields(f);
  f("keys", keys)("currentKey", currentKey)("lastTouchCount", lastTouchCount)("lastBackKey", lastBackKey);
}

}  // namespace instruments
