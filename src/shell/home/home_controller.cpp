/*
 * Runs the home screen: start() prepares it, update() handles the back key, and the other
 * operations are called by buttons. The channel and its started flag are static, so they are
 * settled once and later visits skip that step, while the tray flag belongs to this one
 * controller. Actions meant for grown-ups are handed to ParentalGate::ask as callbacks and run
 * only after a right answer. Host calls may go unanswered, and each place that needs an answer
 * stops there without changing anything.
 */
#include "shell/home/home_controller.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/input.h"
#include "platform/render/image.h"
#include "platform/ui/button.h"
#include "shell/gate/parental_gate.h"
#include "shell/host_calls/ads_manager.h"
#include "shell/host_calls/host_call.h"
#include "shell/host_calls/host_methods.h"
#include "shell/pelanor_config.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

void setShown(const engine::Ref<engine::Node>& node, bool on) {
  if (auto* n = node.get()) n->setActive(on);
}

void playBtnSound() {
  if (auto* s = SoundManager::instance.get()) s->PlayBtnSound();
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

std::string HomeController::channelOfIdentifier(const std::string& id) {
  if (contains(id, "nearme.gamecenter")) return "oppo";
  if (contains(id, "mi")) return "xiaomi";
  if (contains(id, "vivo")) return "vivo";
  if (contains(id, "huawei")) return "huawei";
  return {};
}

void HomeController::start() {
  auto& config = Config::sharedConfig();
  config.isBackFromGamePlay = false;
  config.isSaveNewTexture = false;

  if (auto* b = musicBtn.get())
    b->onClick.add<HomeController>(this, "UpdateMusic", "", [](HomeController& h) { h.UpdateMusic(); });
  setShown(loading, false);
  showMusicPicture();

  // Still set from an earlier visit in the same run, in which case the host is not asked again.
  if (!started) {
    decideChannel();
    if (!started) return;  // the host failed to answer: this start ends here, the next one asks again
  }
  startCacheCheck();
  // When this returns false the two buttons below keep the state the scene gave them, which is
  // hidden.
  if (!AdsManager::InitBanner(*engine())) return;

  const std::string& id = engine()->settings().appIdentifier;
  setShown(moreGameObj, contains(id, "nearme.gamecenter"));
  if (auto* b = ageTipsBtn.get()) b->node()->setActive(contains(id, "vivo"));
}

// The host is asked only when the identifier names no channel. Without an answer, started stays
// false and ChannelString is left alone, which is how start() knows to stop.
void HomeController::decideChannel() {
  std::string channel = channelOfIdentifier(engine()->settings().appIdentifier);
  if (channel.empty()) {
    auto answer = HostCall::callString(*engine(), hostMethods::GetChannel);
    if (!answer) return;
    channel = std::move(*answer);
  }
  ChannelString = std::move(channel);
  engine()->log().line("ChannelString: " + ChannelString);
  started = true;
}

void HomeController::startCacheCheck() {
  if (dailyCacheCheck) startRoutine(dailyCacheCheck(*engine()));
}

void HomeController::update() {
  auto* input = engine()->service<engine::Input>();
  if (!input || !input->backWentDown()) return;
  if (ParentalGate::raised(*engine())) return;  // the gate takes the key
  // An open panel closes first, as a grown-up expects of the back key.
  for (auto* panel : {opinionPanel.get(), ageTipsPanel.get()})
    if (panel && panel->activeSelf()) {
      panel->setActive(false);
      return;
    }
  // Reached only with both panels closed, so one press undoes one thing: first a panel, then the
  // tray, then the app itself.
  if (isBtnsShow) {
    HideBtns();
    return;
  }
  engine()->log().line("back key on the home screen: asking the host to close the app");
  HostCall::call(*engine(), hostMethods::DoExit);
}

void HomeController::showMusicPicture() {
  auto* b = musicBtn.get();
  // The button may be unset or gone; there is then no picture to change.
  if (!b) return;
  if (auto* image = b->node()->get<engine::Image>()) image->sprite = SoundManager::isSoundOn() ? musicOn : musicOff;
}

void HomeController::SelectPaint() {
  engine()->loadScreenInBackground("MainMenu");
  playBtnSound();
}

void HomeController::SelectFreeDraw() {
  loadBehindCover("FreeDraw");
  playBtnSound();
}

void HomeController::SelectJigsaw() {
  loadBehindCover("LevelSelect");
  playBtnSound();
}

void HomeController::loadBehindCover(const std::string& screen) {
  // The cover goes up before the load is asked for, so no second card can be tapped in between.
  setShown(loading, true);
  startRoutine(uncoverIfStillHere(engine()->loadScreenInBackground(screen)));
}

engine::Routine HomeController::uncoverIfStillHere(engine::ScreenLoad load) {
  // A load that worked ends this routine with the screen; one that failed (logged by the engine)
  // leaves the child here, and the cover must not hide the home screen for good.
  co_await load;
  setShown(loading, false);
}

void HomeController::revealBtns() {
  if (auto* a = anim.get()) a->play("showBtns");
  // Set together with the animation, because update() reads this flag to decide whether the back
  // key hides the tray.
  isBtnsShow = true;
}

void HomeController::ShowBtns() {
  if (ChannelString != "vivo") {
    revealBtns();
    return;
  }
  // The result holds two answers: whether the host replied at all, and the flag itself. No reply
  // leaves the tray shut, and so does a player who is not logged in: that tap leads to the gate
  // and the login, and a later tap reveals the tray once the host reports the login.
  auto loggedIn = HostCall::callBool(*engine(), hostMethods::GetLoginFlag);
  if (!loggedIn) return;
  if (*loggedIn) {
    revealBtns();
    return;
  }
  ParentalGate::ask(*engine(), [&e = *engine()] { HostCall::call(e, hostMethods::loginVivoAccount); });
}

void HomeController::HideBtns() {
  if (auto* a = anim.get()) a->play("hideBtns");
  isBtnsShow = false;
}

void HomeController::UpdateMusic() {
  // The setting is flipped first, since the picture is chosen from its new value.
  SoundManager::setIsSoundOn(!SoundManager::isSoundOn());
  showMusicPicture();
  if (auto* s = SoundManager::instance.get()) s->UpdateMusic();
}

// The opinion panel is how a grown-up writes to us: behind the gate.
void HomeController::ButtonOpinionClicked() {
  // The callback holds its own reference to the panel and not the controller, and setShown does
  // nothing if the panel is gone by the time the answer comes.
  ParentalGate::ask(*engine(), [panel = opinionPanel] { setShown(panel, true); });
}
void HomeController::ButtonCloseOpinion() { setShown(opinionPanel, false); }
void HomeController::AgeTipsPanelOpen() { setShown(ageTipsPanel, true); }
void HomeController::AgeTipsPanelClose() { setShown(ageTipsPanel, false); }

void HomeController::ButtonPrivacyClicked() {
  ParentalGate::ask(*engine(), [&e = *engine()] { HostCall::call(e, hostMethods::GoPrivacy); });
}



void HomeController::fields(engine::Fields& f) {
  Controller::fields(f);
  f("musicBtn", musicBtn)("musicOn", musicOn)("musicOff", musicOff)("ageTipsBtn", ageTipsBtn)
   ("moreGameObj", moreGameObj)("loading", loading)("anim", anim)("opinionPanel", opinionPanel)
   ("ageTipsPanel", ageTipsPanel)("isBtnsShow", isBtnsShow);
  // Live for the whole run, so readings rather than fields of this screen's controller.
  f.show("ChannelString", ChannelString).show("started", started);
}

}  // namespace Pelanor
