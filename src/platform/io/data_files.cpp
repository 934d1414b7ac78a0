/*
 * Writes files so that their final name appears only on complete content, and offers helpers to
 * read, list, check and delete. A write goes first to a temporary file in the target's folder,
 * which is synced; then rename replaces the target, or link claims a name that must still be free;
 * last the folder is synced, so that the name reaches the disk too. The order matters: a name
 * published before its data is synced could stand for an incomplete file after a crash. Failures
 * are described in the optional error string.
 */
#include "platform/io/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

// Owns one descriptor and closes it at the end of its scope. It cannot be copied, because two
// owners would close the same number twice, and by then it might belong to another file.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Close errors matter on write: some file systems report a failed write only here.
  bool close() {
    if (fd_ < 0) return true;
    const int rc = ::close(fd_);
    // Cleared even when close fails, so the destructor does not close the number again.
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

// Returns false so that a caller can report and leave in one statement. The error number is a
// parameter because cleanup calls such as unlink may change errno before the message is built.
bool failWith(std::string* error, const std::string& what, const std::string& path, int err) {
  if (error) *error = what + " " + path + ": " + std::strerror(err);
  return false;
}

// A bare notes.txt gives ".", /notes.txt gives "/" and a/b/notes.txt gives a/b.
std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take only part of the data, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
bool writeAll(int fd, const uint8_t* data, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= size_t(w);
  }
  return true;
}


// Beside the target, so the rename never crosses a file system; unique within the process.
std::string tempNameFor(const std::string& path) {
  // The process id separates processes, the counter separates threads and repeated writes. In
  // process 42 the first name for saves/a.json is the prefix followed by a.json.42.0, in saves.
  static std::atomic<unsigned> serial{0};
  const std::string folder = folderOf(path);
  const auto slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "/" + std::string(kTempFilePrefix) + base + "." + std::to_string(::getpid()) + "." +
         std::to_string(serial++);
}

// Writes and syncs a temporary copy; on failure nothing of it is left.
bool writeTemp(const std::string& temp, std::span<const uint8_t> bytes, std::string* error) {
  FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid()) return failWith(error, "cannot create", temp, errno);
  // The first failing step stops the chain, so errno still belongs to it; it is saved before
  // unlink can change it.
  if (!writeAll(fd.get(), bytes.data(), bytes.size()) || ::fsync(fd.get()) != 0 || !fd.close()) {
    const int err = errno;
    ::unlink(temp.c_str());
    return failWith(error, "cannot write", temp, err);
  }
  return true;
}

// Syncing a file does not guarantee that its entry in the folder is on disk, so the folder is
// synced through a descriptor of its own.
bool syncFolderOf(const std::string& path, std::string* error) {
  FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid() || ::fsync(folder.get()) != 0) return failWith(error, "cannot sync the folder of", path, errno);
  return true;
}

}  // namespace

bool writeFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  const std::string temp = tempNameFor(path);
  if (!writeTemp(temp, bytes, error)) return false;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return failWith(error, "cannot rename into", path, err);
  }
  // The new content is already in place here: a failure of this last step does not mean that the
  // old file is still there.
  return syncFolderOf(path, error);
}

bool writeNewFileAtomic(const std::string& path, std::span<const uint8_t> bytes, bool* taken, std::string* error) {
  if (taken) *taken = false;
  const std::string temp = tempNameFor(path);
  if (!writeTemp(temp, bytes, error)) return false;
  // link() fails on any name already there, so nothing is ever replaced.
  const int rc = ::link(temp.c_str(), path.c_str());
  // Saved before the unlink, which runs in both cases. After a successful link the data stays
  // reachable under path, and only the temporary name goes.
  const int err = errno;
  ::unlink(temp.c_str());
  if (rc != 0) {
    // Tells a name already in use apart from other failures, so the caller can choose another
    // name.
    if (err == EEXIST && taken) *taken = true;
    return failWith(error, "cannot create", path, err);
  }
  return syncFolderOf(path, error);
}

// Goes by the prefix alone and would also remove the temporary file of a write under way, so call
// it when nothing is writing to the folder.
int removeStaleTempFiles(const std::string& folder) {
  int removed = 0;
  for (const std::string& name : listFiles(folder))
    if (std::string_view(name).starts_with(kTempFilePrefix) && ::unlink((folder + "/" + name).c_str()) == 0) ++removed;
  return removed;
}

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A folder that cannot be opened gives an empty list, just like an empty one. lstat leaves out
// symbolic links, even those to files, whereas isFile follows them. The order is that of readdir.
std::vector<std::string> listFiles(const std::string& folder) {
  std::vector<std::string> out;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return out;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(name);
  }
  ::closedir(dir);
  return out;
}

namespace {

// The highest number in names stem-NNN.extension of the folder (0 when none).
int highestNumber(const std::string& folder, const std::string& stem, const std::string& extension) {
  int highest = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // The name must be longer than stem, dash and extension together, so at least one character is
    // left for the number. For stem pic and extension .png, pic-007.png has 11 characters against
    // 8 and leaves 007.
    if (name.size() <= stem.size() + 1 + extension.size() || name.rfind(stem + "-", 0) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
      continue;
    const std::string digits = name.substr(stem.size() + 1, name.size() - stem.size() - 1 - extension.size());
    // At most nine digits, because 999999999 still fits an int while a longer number could make
    // stoi throw.
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
    highest = std::max(highest, std::stoi(digits));
  }
  return highest;
}

std::string numbered(const std::string& folder, const std::string& stem, int n, const std::string& extension) {
  char digits[16];
  // Three digits are the minimum width, not a limit: 7 gives 007 and 1234 stays 1234.
  std::snprintf(digits, sizeof digits, "%03d", n);
  return folder + "/" + stem + "-" + digits + extension;
}

}  // namespace

std::optional<std::string> writeNewNumberedFile(const std::string& folder, const std::string& stem,
                                                const std::string& extension, std::span<const uint8_t> bytes,
                                                std::string* error) {
  const std::string temp = folder + "/." + stem + "." + std::to_string(::getpid()) + ".tmp";
  if (!writeTemp(temp, bytes, error)) return std::nullopt;
  // A hard link puts the finished file under its name only if the name is free.
  std::optional<std::string> written;
  int err = 0;
  // Starts after the highest number, so gaps are not filled: with 001 and 004 present the first
  // try is 005. If another writer takes that name first, the next number is tried, up to 1000
  // times; an error other than EEXIST ends the search.
  for (int n = highestNumber(folder, stem, extension) + 1, tries = 0; tries < 1000; ++n, ++tries) {
    const std::string path = numbered(folder, stem, n, extension);
    if (::link(temp.c_str(), path.c_str()) == 0) {
      written = path;
      break;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  ::unlink(temp.c_str());
  if (!written) {
    failWith(error, "cannot name a new file in", folder, err);
    return std::nullopt;
  }
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid() || ::fsync(dir.get()) != 0) {
    failWith(error, "cannot sync the folder of", *written, errno);
    return std::nullopt;
  }
  return written;
}

bool writeFileAtomic(const std::string& path, std::string_view text, std::string* error) {
  return writeFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

bool deleteFile(const std::string& path, std::string* error) {
  // A file that is already missing counts as deleted.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return failWith(error, "cannot delete", path, errno);
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxBytes, std::string* error) {
  auto unreadable = [&](int err) -> std::optional<std::vector<uint8_t>> {
    failWith(error, "cannot read", path, err);
    return std::nullopt;
  };
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return unreadable(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return unreadable(errno);
  // fstat looks at the very file that was opened, so a change of the path in between does not
  // matter. Whatever is not a regular file gets the directory error.
  if (!S_ISREG(st.st_mode)) return unreadable(EISDIR);
  std::vector<uint8_t> out;
  // The reported size only saves reallocations and is capped at maxBytes; the limit itself is
  // enforced below on the bytes really read, as the file may grow meanwhile.
  out.reserve(std::min<size_t>(size_t(st.st_size), maxBytes));
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return unreadable(errno);
    }
    if (n == 0) break;
    // A file of exactly maxBytes is accepted; one byte more drops everything read so far.
    if (out.size() + size_t(n) > maxBytes) {
      if (error) *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    out.insert(out.end(), chunk, chunk + n);
  }
  return out;
}

// Accepts 1 to 64 ASCII letters, digits, dashes and dots, without a leading dot or two dots in a
// row. So a-1.png passes, while a_1.png, .hidden, a..b and a/b do not.
bool isSafeName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (const char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                    ch == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace engine
