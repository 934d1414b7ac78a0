// Files in the data folder: whole-file reads, crash-safe writes, deletes, and the one check of names
// that come from outside (catalogue album folders, picture names) before they become file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes to a temporary name in the same folder, flushes and fsyncs it, renames it into place and
// fsyncs the folder: a crash leaves the old file or the new one, never half of one.
// On failure returns false with *error set (when given) and leaves the old file as it was.
bool writeFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);
bool writeFileAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);
// The same, but never replaces anything: when the name is taken (by a file, a folder or a link)
// it returns false with *taken set and leaves what is there untouched.
bool writeNewFileAtomic(const std::string& path, std::span<const uint8_t> bytes, bool* taken,
                        std::string* error = nullptr);

// Temporary files of the writes above start with this, so those left by a crash can be found.
inline constexpr std::string_view kTempFilePrefix = ".glimmerby-tmp-";
// Deletes every leftover temporary file in the folder; returns how many went.
int removeStaleTempFiles(const std::string& folder);

// True when path names a regular file.
bool isFile(const std::string& path);

// The names of the regular files directly in the folder (unsorted); empty when it cannot be read.
std::vector<std::string> listFiles(const std::string& folder);

// Writes a new file folder/stem-NNN.extension (001, 002, … : one past the highest number there)
// as writeFileAtomic does, except that it never replaces a file: a name taken meanwhile moves on to
// the next number. Returns the path written, or nothing with *error set.
std::optional<std::string> writeNewNumberedFile(const std::string& folder, const std::string& stem,
                                                const std::string& extension, std::span<const uint8_t> bytes,
                                                std::string* error = nullptr);

// A missing file is not an error.
bool deleteFile(const std::string& path, std::string* error = nullptr);

// The whole file, or nothing (missing, unreadable, or larger than maxBytes).
std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxBytes = size_t(64) << 20,
                                             std::string* error = nullptr);

// 1 to 64 bytes of ASCII letters, digits, "-" and "." with no "." first; so never "/", "\", NUL,
// control characters, "_" (keys are split at it) or "..".
bool isSafeName(std::string_view name);

}  // namespace engine
