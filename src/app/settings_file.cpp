/*
 * Locates, loads and checks the settings file. readSettingsFile only loads the bytes;
 * parseSettings does the checking without touching the disk and uses the file name just for its
 * messages. A bad value or unknown key adds a line to problems and leaves its field unset while
 * the other keys still count, but a syntax error gives up the whole file.
 */
#include "app/settings_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <toml++/toml.h>

namespace app {

namespace {

bool webAddress(const std::string& v) { return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0; }

}  // namespace

// A variable that is set but empty counts as unset, so an empty XDG_CONFIG_HOME falls through to
// HOME.
std::string settingsFilePath() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/glimmerby/settings.toml";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/glimmerby/settings.toml";
  return "";
}

SettingsFile readSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that exists but cannot be opened ends here too, with no problem reported.
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  return parseSettings(ss.str(), path);
}

SettingsFile parseSettings(const std::string& text, const std::string& fileName) {
  SettingsFile out;
  toml::table table;
  try {
    table = toml::parse(text, fileName);
  } catch (const toml::parse_error& e) {
    out.problems.push_back(fileName + " line " + std::to_string(e.source().begin.line) + ": " +
                           std::string(e.description()) + "; every setting keeps its default");
    return out;
  }
  auto problem = [&](const toml::node& n, const std::string& key, const std::string& why) {
    out.problems.push_back(fileName + " line " + std::to_string(n.source().begin.line) + ": " + key + " " + why +
                           "; the default is used");
  };
  // into is written only on success, so a refused value leaves the optional empty and the default
  // applies.
  auto flag = [&](const std::string& key, const toml::node& n, std::optional<bool>& into) {
    if (auto b = n.value<bool>()) into = *b;
    else problem(n, key, "takes true or false");
  };
  auto address = [&](const std::string& key, const toml::node& n, std::optional<std::string>& into, bool server) {
    auto v = n.value<std::string>();
    // v is tested first, so a value that is not a string is never dereferenced. Only the content
    // server may be a local file address.
    if (!v || !(webAddress(*v) || (server && v->rfind("file:///", 0) == 0))) {
      problem(n, key, server ? "takes an http://, https:// or file:/// address" : "takes an http:// or https:// address");
      return;
    }
    // Stored with a closing slash: an address ending in "data" becomes "data/", and one that has
    // the slash is unchanged. back() is valid because the prefix test has ruled out an empty
    // string.
    if (server && v->back() != '/') *v += '/';
    into = *v;
  };
  for (const auto& [k, node] : table) {
    const std::string key(k.str());
    if (key == "content_server") address(key, node, out.contentServer, true);
    else if (key == "privacy_address") address(key, node, out.privacyAddress, false);
    else if (key == "fullscreen") flag(key, node, out.fullscreen);
    else if (key == "start_muted") flag(key, node, out.startMuted);
    else if (key == "keep_works") flag(key, node, out.keepWorks);
    else if (key == "parental_gate") flag(key, node, out.parentalGate);
    else if (key == "app_identifier") {
      auto v = node.value<std::string>();
      // One character outside the list refuses the whole name: "my game" fails on its blank.
      const bool ok = v && !v->empty() && v->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") == std::string::npos;
      if (ok) out.appIdentifier = *v;
      else problem(node, key, "takes a name of letters, digits, \".\", \"_\" and \"-\"");
    } else {
      out.problems.push_back(fileName + " line " + std::to_string(node.source().begin.line) + ": unknown setting \"" +
                             key + "\" is ignored");
    }
  }
  return out;
}

}  // namespace app
