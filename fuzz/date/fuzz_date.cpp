// The content-date parser on arbitrary text: an answer or no date, and an accepted text always has
// the shape of one of the accepted forms.
#include <cstdlib>
#include <string_view>

#include "platform/io/date_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (engine::parseContentDate(text)) {
    if (size < 10 || size > 25) std::abort();
    for (char c : text.substr(0, 4))
      if (c < '0' || c > '9') std::abort();
  }
  return 0;
}
