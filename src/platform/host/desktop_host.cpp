/*
 * Answers host calls by comparing the method name with a few known strings. Both call overloads go
 * through act, which picks the action by the bare name and logs the shown text; callString and
 * callBool each know one name. An unknown name is logged and answered with nothing, an empty
 * string or false, so the game carries on.
 */
#include "platform/host/desktop_host.h"

#include <SDL.h>

#include "platform/core/engine.h"

namespace engine {

DesktopHost::DesktopHost(Engine& engine, UrlOpener openUrl) : engine_(engine), openUrl_(std::move(openUrl)) {
  // Tests the member, since the parameter has been moved from. SDL_OpenURL returns 0 on success,
  // hence the comparison.
  if (!openUrl_) openUrl_ = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

void DesktopHost::act(std::string_view method, const std::string& shown) {
  if (method == "DoExit") {
    engine_.quit();
  } else if (method == "GoPrivacy") {
    const std::string& address = engine_.settings().privacyAddress;
    engine_.log().line("host: " + shown + " opens " + address);
    if (!openUrl_(address)) engine_.log().line("host: cannot open the privacy page " + address);
  } else {
    engine_.log().line("host: " + shown + " is not available on the desktop; ignored");
  }
}

void DesktopHost::call(std::string_view method) { act(method, std::string(method)); }

void DesktopHost::call(std::string_view method, int argument) {
  // The integer only reaches the log text: GoPrivacy with 3 still matches "GoPrivacy" and is shown
  // as "GoPrivacy(3)".
  act(method, std::string(method) + "(" + std::to_string(argument) + ")");
}

std::string DesktopHost::callString(std::string_view method) {
  if (method == "GetChannel") return engine_.settings().hostChannel;
  engine_.log().line("host: " + std::string(method) + " has no string answer on the desktop");
  return {};
}

bool DesktopHost::callBool(std::string_view method) {
  if (method == "GetLoginFlag") return true;
  engine_.log().line("host: " + std::string(method) + " has no bool answer on the desktop");
  return false;
}

}  // namespace engine
