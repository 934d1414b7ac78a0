// The content date of the cache check: "2024-05-01", "2024-05-01T08:00:00" with or without a zone
// ("Z", "+08:00", "+0800", "-05"), "2024/05/01" and "2024/05/01 08:00:00". Anything else, including
// impossible dates such as "2023-02-29", is no date. A time without a zone is read as UTC.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

std::optional<std::chrono::sys_seconds> parseContentDate(std::string_view text);

}  // namespace engine
