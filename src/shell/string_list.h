// The string-list encoding of the preference store: every entry followed by the separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pelanor {

inline constexpr std::string_view kListSeparator = "\n";

// "" for an empty list; otherwise each entry then the separator, so the text ends with one.
std::string encodeStringList(const std::vector<std::string>& list, std::string_view separator = kListSeparator);
// Splits at every separator and drops empty pieces: "a\n\nb" and "a\nb\n" both give {a, b}.
// An empty separator cannot split anything: the text is one entry (when not empty).
std::vector<std::string> decodeStringList(std::string_view text, std::string_view separator = kListSeparator);

}  // namespace Pelanor
