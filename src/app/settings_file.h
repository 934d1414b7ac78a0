// The settings file a parent may edit: $XDG_CONFIG_HOME/glimmerby/settings.toml (else
// ~/.config/glimmerby/settings.toml). Every key is optional; flags given on the command line win.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct SettingsFile {
  std::optional<std::string> contentServer;   // content_server = "https://…/"
  std::optional<bool> fullscreen;             // fullscreen = true
  std::optional<bool> startMuted;             // start_muted = true
  std::optional<bool> keepWorks;              // keep_works = false
  std::optional<bool> parentalGate;           // parental_gate = false (a grown-up's own device)
  std::optional<std::string> privacyAddress;  // privacy_address = "https://…"
  std::optional<std::string> appIdentifier;   // app_identifier = "com.example.game"
  // One line per value not used, naming the file, its line and the default kept.
  std::vector<std::string> problems;
};

// "" when neither XDG_CONFIG_HOME nor HOME is set.
std::string settingsFilePath();
// A missing file is no problem: every value stays unset.
SettingsFile readSettingsFile(const std::string& path);
SettingsFile parseSettings(const std::string& text, const std::string& fileName);

}  // namespace app
