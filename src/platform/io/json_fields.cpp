/*
 * Typed lookups that treat a missing key, a value of the wrong type and a parent that is not an
 * object alike, as nothing.
 */
#include "platform/io/json_fields.h"

namespace engine {

namespace {
const nlohmann::json* field(const nlohmann::json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}
}  // namespace

std::optional<std::string> stringField(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json* v = field(obj, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get_ref<const std::string&>();
}

// The pointer leads into obj, so it is valid only while obj lives and that element stays in place.
const nlohmann::json* arrayField(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json* v = field(obj, key);
  return v && v->is_array() ? v : nullptr;
}

const nlohmann::json* objectField(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json* v = field(obj, key);
  return v && v->is_object() ? v : nullptr;
}

std::optional<nlohmann::json> parseJson(std::string_view text) {
  // The final false turns parse exceptions off; bad text yields a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace engine
