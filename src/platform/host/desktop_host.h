// The host of a desktop build: "GetChannel" answers Settings::hostChannel, "GetLoginFlag" true,
// "DoExit" quits the engine, "GoPrivacy" (with or without its integer) opens Settings::privacyAddress
// in the browser (each logged). Adverts, the store page and the account login do not exist here: logged, ignored.
#pragma once

#include <functional>
#include <string>

#include "platform/host/native_host.h"

namespace engine {

class Engine;

class DesktopHost : public NativeHost {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;
  // openUrl defaults to SDL_OpenURL; tests pass their own so no browser starts.
  explicit DesktopHost(Engine& engine, UrlOpener openUrl = {});

  void call(std::string_view method) override;
  void call(std::string_view method, int argument) override;
  std::string callString(std::string_view method) override;
  bool callBool(std::string_view method) override;

 private:
  void act(std::string_view method, const std::string& shown);
  Engine& engine_;
  UrlOpener openUrl_;
};

}  // namespace engine
