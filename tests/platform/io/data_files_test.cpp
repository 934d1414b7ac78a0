/*
 * Checks the file helpers against a real folder that is made afresh for each test. Writes are
 * followed by reading back or by counting what the folder holds, so both the contents and any
 * leftover temporary are covered. Failing calls are checked for their message or for the flag that
 * says a name was taken, since callers must tell that case from other failures. The name check at
 * the top needs no folder and runs as a plain table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/io/data_files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(SafeName, Table) {
  struct Row {
    // A std::string rather than a C string, so that a row can carry a zero byte in the middle; its
    // length is passed explicitly there.
    std::string name;
    bool safe;
  };
  // The rows pin the limits from both sides: 64 characters pass and 65 fail, and a dot is fine
  // between other characters but not in front or doubled. Hyphens pass while underscores, spaces,
  // separators, control characters and non-ASCII letters do not.
  const Row rows[] = {
      {"zwfolder", true},
      {"zw01", true},
      {"Album-2.v1", true},
      {std::string(64, 'a'), true},
      {"a.b.c", true},
      {"", false},
      {std::string(65, 'a'), false},
      {"../x", false},
      {"..", false},
      {"a..b", false},
      {".hidden", false},
      {"a/b", false},
      {"a\\b", false},
      {"a_b", false},
      {std::string("a\0b", 3), false},
      {"a\nb", false},
      {"a\x7f", false},
      {"a b", false},
      {"caf\xc3\xa9", false},  // letters means ASCII letters
      {"a:b", false},
  };
  for (const Row& r : rows) EXPECT_EQ(isSafeName(r.name), r.safe) << '"' << r.name << '"';
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time out of each other's folder.
    folder_ = fs::path(::testing::TempDir()) / ("files-" + std::to_string(::getpid()));
    // An earlier process with the same id may have left files behind, and tests that count entries
    // would then fail.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string file(const char* name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

TEST_F(Files, WriteReplacesWholeAndLeavesNoTemporary) {
  const std::string p = file("work.png");
  ASSERT_TRUE(writeFileAtomic(p, std::string_view("first version, longer")));
  // Shorter than the first text on purpose: overwriting in place without truncating would leave
  // the old tail behind.
  ASSERT_TRUE(writeFileAtomic(p, std::string_view("second")));
  auto back = readFile(p);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(back->begin(), back->end()), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1) << "no temporary left";
}

TEST_F(Files, FailuresAreReportedAndHarmless) {
  std::string why;
  // The write does not create parent folders, and the message has to name the path so that the
  // cause can be found.
  EXPECT_FALSE(writeFileAtomic(file("missing-folder/x"), std::string_view("x"), &why));
  EXPECT_NE(why.find("missing-folder"), std::string::npos) << why;
  EXPECT_FALSE(readFile(file("absent"), 100, &why));
  EXPECT_NE(why.find("No such file"), std::string::npos) << why;
  EXPECT_FALSE(readFile(folder_.string(), 100, &why)) << "a folder is not a file";

  ASSERT_TRUE(writeFileAtomic(file("big"), std::string(200, 'x')));
  // A file over the limit is refused rather than cut short. The limit is inclusive, as 200 bytes
  // pass with a limit of 200.
  EXPECT_FALSE(readFile(file("big"), 100, &why));
  EXPECT_TRUE(readFile(file("big"), 200));
}

TEST_F(Files, NumberedFilesTakeTheNextNumberAndNeverReplaceOne) {
  // Measures without the terminating zero. The span only points at the text, which is fine for
  // literals because they live as long as the program.
  auto bytes = [](const char* text) { return std::span(reinterpret_cast<const uint8_t*>(text), std::strlen(text)); };
  auto text = [](const std::string& path) {
    auto back = readFile(path);
    // A missing file becomes an ordinary mismatch in the comparison instead of a read from an
    // empty optional.
    return back ? std::string(back->begin(), back->end()) : std::string("(missing)");
  };
  auto first = writeNewNumberedFile(folder_.string(), "drawing", ".png", bytes("one"));
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, file("drawing-001.png"));
  EXPECT_EQ(*writeNewNumberedFile(folder_.string(), "drawing", ".png", bytes("two")), file("drawing-002.png"));
  // Numbers past a gap or a higher one go on from the highest; other names do not count.
  ASSERT_TRUE(writeFileAtomic(file("drawing-041.png"), std::string_view("a parent's")));
  // Each name would change the result if it counted: the wrong extension would lead to 1000, the
  // other stem to 501 and the overlong number to 100. One has no number at all.
  for (const char* other : {"drawing-999.jpg", "drawing-x.png", "sketch-500.png", "drawing-0000000000099.png"})
    ASSERT_TRUE(writeFileAtomic(file(other), std::string_view("other")));
  // The highest matching number is 41, so the next is 42; the gap from 3 to 40 stays unfilled.
  EXPECT_EQ(*writeNewNumberedFile(folder_.string(), "drawing", ".png", bytes("three")), file("drawing-042.png"));
  EXPECT_EQ(text(file("drawing-001.png")), "one");
  EXPECT_EQ(text(file("drawing-041.png")), "a parent's");
  EXPECT_EQ(text(file("drawing-042.png")), "three");
  for (const auto& entry : fs::directory_iterator(folder_))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary left: " << entry.path();

  std::string why;
  EXPECT_FALSE(writeNewNumberedFile(file("missing-folder"), "drawing", ".png", bytes("x"), &why));
  EXPECT_NE(why.find("missing-folder"), std::string::npos) << why;
}

TEST_F(Files, DeleteOfAMissingFileIsNotAnError) {
  ASSERT_TRUE(writeFileAtomic(file("a"), std::string_view("x")));
  EXPECT_TRUE(deleteFile(file("a")));
  EXPECT_FALSE(fs::exists(file("a")));
  // The same call again: the file is already gone, and that counts as success because the wanted
  // state holds.
  EXPECT_TRUE(deleteFile(file("a")));
}

TEST_F(Files, ANewFileNeverReplacesWhatHoldsItsName) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>("new"), 3);
  ASSERT_TRUE(writeFileAtomic(file("taken.png"), std::string_view("old")));
  // A folder blocks the name just as a file does, and must be reported as taken too.
  fs::create_directory(folder_ / "folder.png");
  for (const char* name : {"taken.png", "folder.png"}) {
    bool taken = false;
    std::string why;
    EXPECT_FALSE(writeNewFileAtomic(file(name), bytes, &taken, &why)) << name;
    EXPECT_TRUE(taken) << name << ": " << why;
  }
  auto old = readFile(file("taken.png"));
  ASSERT_TRUE(old);
  EXPECT_EQ(std::string(old->begin(), old->end()), "old");

  // Starts out true so that the success below has to clear it; leaving the flag untouched would
  // fail.
  bool taken = true;
  ASSERT_TRUE(writeNewFileAtomic(file("free.png"), bytes, &taken));
  EXPECT_FALSE(taken);
  EXPECT_EQ(readFile(file("free.png"))->size(), 3u);
  bool unused = false;
  EXPECT_FALSE(writeNewFileAtomic(file("missing-folder/x"), bytes, &unused));
  EXPECT_FALSE(unused) << "a failure that is not a taken name";
  // The two files are taken.png and free.png; folder.png is left out of the listing.
  EXPECT_EQ(listFiles(folder_.string()).size(), 2u) << "no temporary left, and the folder is not a file";
}

TEST_F(Files, OnlyLeftoverTemporariesAreCleared) {
  // Only the first two begin with the temporary prefix. The others check that a leading dot is not
  // enough, and neither is the prefix further along in the name.
  for (const char* name : {".glimmerby-tmp-work.png.123.0", ".glimmerby-tmp-preferences", "work.png", ".hidden",
                           "x.glimmerby-tmp-"})
    ASSERT_TRUE(writeFileAtomic(file(name), std::string_view("x")));
  EXPECT_EQ(removeStaleTempFiles(folder_.string()), 2);
  auto left = listFiles(folder_.string());
  // Sorted so that the comparison does not depend on the order in which the folder is read.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".hidden", "work.png", "x.glimmerby-tmp-"}));
}

}  // namespace
