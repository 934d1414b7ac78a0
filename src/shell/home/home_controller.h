// HomeController: the first screen's controller. Each start clears the colouring hand-over flags,
// shows the music switch, decides the sales channel once per run (app identifier, else the host's
// "GetChannel"), starts the daily cache check and asks for the banner. The back key closes an open
// panel first, then hides the revealed button group, and only then asks the host to close the app
// ("DoExit"). Everything that leaves the game or is meant for a grown-up (the privacy page, the
// opinion panel, the store login) waits behind the parental gate.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/controller.h"
#include "platform/core/screens.h"

namespace engine {
class Animator;
class Button;
class Node;
struct Sprite;
}  // namespace engine

namespace Pelanor {

class HomeController : public engine::ComponentOf<HomeController, engine::Controller> {
 public:
  const char* typeName() const override { return "HomeController"; }

  // --- Designer data
  engine::Ref<engine::Button> musicBtn;
  std::shared_ptr<engine::Sprite> musicOn, musicOff;
  engine::Ref<engine::Button> ageTipsBtn;
  engine::Ref<engine::Node> moreGameObj;
  engine::Ref<engine::Node> loading;
  engine::Ref<engine::Animator> anim;  // states "showBtns" and "hideBtns"
  engine::Ref<engine::Node> opinionPanel;
  engine::Ref<engine::Node> ageTipsPanel;

  // --- State. The channel and its flag live for the run; the rest starts afresh with the screen.
  static inline std::string ChannelString;
  static inline bool started = false;
  bool isBtnsShow = false;

  // The daily cache check, which belongs to the catalogue: the app wires it at start, as the shell
  // may not reach into the catalogue. Unset, the home screen starts no check.
  static inline std::function<engine::Routine(engine::Engine&)> dailyCacheCheck;

  // The channel an app identifier names, tested in this order: "nearme.gamecenter" → "oppo",
  // "mi" → "xiaomi", "vivo" → "vivo", "huawei" → "huawei"; empty when it names none.
  static std::string channelOfIdentifier(const std::string& appIdentifier);

  // --- Operations bound to the screen's controls
  void SelectPaint();
  void SelectFreeDraw();
  void SelectJigsaw();
  void ShowBtns();
  void HideBtns();
  void UpdateMusic();
  void ButtonOpinionClicked();
  void ButtonCloseOpinion();
  void AgeTipsPanelOpen();
  void AgeTipsPanelClose();
  void ButtonPrivacyClicked();

  void start() override;
  void update() override;
  void fields(engine::Fields& f) override;

 private:
  void decideChannel();
  void startCacheCheck();
  void showMusicPicture();
  void revealBtns();
  void loadBehindCover(const std::string& screen);
  engine::Routine uncoverIfStillHere(engine::ScreenLoad load);
};

}  // namespace Pelanor
