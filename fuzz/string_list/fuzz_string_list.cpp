// The preference store's string lists and work keys on arbitrary text (the store file is outside
// input): decoding never yields an empty entry, encoding the result decodes to the same list, and
// a work key that splits names safe parts only when the names are safe.
#include <cstdlib>
#include <string_view>

#include "shell/keys.h"
#include "shell/string_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto list = Pelanor::decodeStringList(text);
  for (const auto& entry : list)
    if (entry.empty() || entry.find('\n') != std::string::npos) std::abort();
  if (Pelanor::decodeStringList(Pelanor::encodeStringList(list)) != list) std::abort();
  for (const auto& entry : list) {
    if (const auto parts = Pelanor::splitWorkKey(entry)) {
      if (Pelanor::workKey(parts->albumFolder, parts->pictureName, parts->workIndex).size() > entry.size()) std::abort();
      if (parts->albumFolder.find('_') != std::string::npos || parts->pictureName.find('_') != std::string::npos) std::abort();
    }
    if (const auto parts = Pelanor::parseWorkFileName(entry))
      if (Pelanor::workFileName(parts->albumFolder, parts->pictureName, parts->workIndex) != entry) std::abort();
  }
  return 0;
}
