// Reading fields of outside JSON without exceptions: a wrong type is the same as a missing field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The string under key, or nothing when obj is not an object, the key is missing or not a string.
std::optional<std::string> stringField(const nlohmann::json& obj, std::string_view key);
// The array under key, or nullptr on the same terms.
const nlohmann::json* arrayField(const nlohmann::json& obj, std::string_view key);
// The object under key, or nullptr on the same terms.
const nlohmann::json* objectField(const nlohmann::json& obj, std::string_view key);
// Parsed JSON, or nothing when the text is not valid JSON.
std::optional<nlohmann::json> parseJson(std::string_view text);

}  // namespace engine
