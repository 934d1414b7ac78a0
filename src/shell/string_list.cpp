/*
 * Joins strings into one text and splits it again; a round trip loses empty entries and cuts apart
 * those containing the separator.
 */
#include "shell/string_list.h"

namespace Pelanor {

std::string encodeStringList(const std::vector<std::string>& list, std::string_view separator) {
  std::string text;
  for (const auto& entry : list) {
    text += entry;
    text += separator;
  }
  return text;
}

std::vector<std::string> decodeStringList(std::string_view text, std::string_view separator) {
  std::vector<std::string> list;
  if (text.empty()) return list;
  if (separator.empty()) {
    list.emplace_back(text);
    return list;
  }
  size_t start = 0;
  // For "a\n" the second pass starts at 2, the text's size, finds an empty piece and drops it.
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) list.emplace_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  return list;
}

}  // namespace Pelanor
