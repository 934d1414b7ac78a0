#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/io/data_files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(SafeName, Table) {
  struct Row {
    std::string name;
    bool safe;
  };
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
    folder_ = fs::path(::testing::TempDir()) / ("files-" + std::to_string(::getpid()));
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
  ASSERT_TRUE(writeFileAtomic(p, std::string_view("second")));
  auto back = readFile(p);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(back->begin(), back->end()), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1) << "no temporary left";
}

TEST_F(Files, FailuresAreReportedAndHarmless) {
  std::string why;
  EXPECT_FALSE(writeFileAtomic(file("missing-folder/x"), std::string_view("x"), &why));
  EXPECT_NE(why.find("missing-folder"), std::string::npos) << why;
  EXPECT_FALSE(readFile(file("absent"), 100, &why));
  EXPECT_NE(why.find("No such file"), std::string::npos) << why;
  EXPECT_FALSE(readFile(folder_.string(), 100, &why)) << "a folder is not a file";

  ASSERT_TRUE(writeFileAtomic(file("big"), std::string(200, 'x')));
  EXPECT_FALSE(readFile(file("big"), 100, &why));
  EXPECT_TRUE(readFile(file("big"), 200));
}

TEST_F(Files, DeleteOfAMissingFileIsNotAnError) {
  ASSERT_TRUE(writeFileAtomic(file("a"), std::string_view("x")));
  EXPECT_TRUE(deleteFile(file("a")));
  EXPECT_FALSE(fs::exists(file("a")));
  EXPECT_TRUE(deleteFile(file("a")));
}

}  // namespace
