/*
 * Tests PreferenceStore, which keeps typed values under string keys in one file. Several tests
 * close a store by leaving its scope, then open the same path again to see what reached the disk.
 * Others put damaged bytes there first and expect the file to be moved aside, logged and replaced
 * by a working store. The last one kills a writing process and checks that the writes it had
 * reported are still there.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/io/data_files.h"
#include "platform/io/preference_store.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name give each test its own folder, even when several test
    // processes run at once.
    folder_ = fs::path(::testing::TempDir()) / ("store-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "prefs.db").string();
    log_.setEchoToStderr(false);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  std::string path_;
  // As a fixture member the log outlives the stores that tests create as locals and pass it to.
  Log log_;
};

TEST_F(Store, TypedValuesDefaultsAndDelete) {
  PreferenceStore s(path_, log_);
  EXPECT_FALSE(s.hasKey("SoundOn"));
  EXPECT_EQ(s.getInt("SoundOn", 7), 7);
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int, so
  // negating that literal would give a wider type.
  s.setInt("SoundOn", -2147483647 - 1);
  s.setFloat("scale", 0.3f);
  // The length is explicit since construction from a plain literal would stop at the NUL: 5 + 1 +
  // 5 + 1 + 1 = 13 bytes.
  s.setString("history_images", std::string("a_b_1\nc_d_2\0x", 13));
  s.setString("empty", "");
  EXPECT_EQ(s.getInt("SoundOn", 7), -2147483647 - 1);
  EXPECT_EQ(s.getFloat("scale"), 0.3f) << "floats come back bit for bit";
  EXPECT_EQ(s.getString("history_images"), std::string("a_b_1\nc_d_2\0x", 13)) << "embedded NUL kept";
  EXPECT_TRUE(s.hasKey("empty"));
  // A stored empty string is a value, so the default must not replace it.
  EXPECT_EQ(s.getString("empty", "default"), "");

  // A wrong type answers the default.
  EXPECT_EQ(s.getFloat("SoundOn", 1.5f), 1.5f);
  EXPECT_EQ(s.getString("scale", "d"), "d");
  EXPECT_EQ(s.getInt("history_images", 3), 3);

  s.setInt("scale", 4);  // a key takes the type of its last write
  EXPECT_EQ(s.getInt("scale"), 4);
  EXPECT_EQ(s.getFloat("scale", -1), -1);

  s.deleteKey("SoundOn");
  // Deleting a key that does not exist is allowed and changes nothing.
  s.deleteKey("never-there");
  EXPECT_FALSE(s.hasKey("SoundOn"));
  EXPECT_EQ(s.getInt("SoundOn", 9), 9);
  EXPECT_EQ(s.all(), nlohmann::json({{"empty", ""}, {"history_images", std::string("a_b_1\nc_d_2\0x", 13)}, {"scale", 4}}));
}

TEST_F(Store, InstalledStoreIsAServiceAndADumpSection) {
  // Declared outside the store's scope so that the engine, and the dump section registered in it,
  // are still there after the store is destroyed.
  Engine engine;
  {
    PreferenceStore s(path_, log_);
    s.install(engine);
    s.setInt("adCount", 2);
    EXPECT_EQ(engine.service<PreferenceStore>(), &s);
    EXPECT_EQ(engine.dumpSections.at("preferences")(), nlohmann::json({{"adCount", 2}}));
  }
  EXPECT_TRUE(engine.dumpSections.at("preferences")().is_null()) << "a gone store dumps nothing, safely";
}

TEST_F(Store, ValuesSurviveReopen) {
  {
    PreferenceStore s(path_, log_);
    s.setInt("adCount", 3);
    s.setString("DayAction", "2024-05-01");
  }
  PreferenceStore again(path_, log_);
  EXPECT_EQ(again.getInt("adCount"), 3);
  EXPECT_EQ(again.getString("DayAction"), "2024-05-01");
  EXPECT_TRUE(again.movedAsidePath().empty());
  EXPECT_TRUE(again.checkIntegrity());
}

TEST_F(Store, GarbageFileIsMovedAsideAndReplaced) {
  ASSERT_TRUE(writeFileAtomic(path_, std::string_view("this is not a database, just some text long enough")));
  // With number 1 already taken, the damaged file must get number 2 and leave the older copy
  // alone.
  ASSERT_TRUE(writeFileAtomic(path_ + ".corrupt-1", std::string_view("an older one")));
  {
    PreferenceStore s(path_, log_);
    EXPECT_EQ(s.movedAsidePath(), path_ + ".corrupt-2") << "earlier evidence is kept";
    EXPECT_TRUE(log_.contains("moved aside")) << (log_.lines().empty() ? "" : log_.lines().back());
    EXPECT_FALSE(s.hasKey("x"));
    s.setInt("x", 1);
    EXPECT_EQ(s.getInt("x"), 1);
  }
  EXPECT_TRUE(fs::exists(path_ + ".corrupt-2"));
  PreferenceStore again(path_, log_);
  EXPECT_EQ(again.getInt("x"), 1) << "the replacement is a real store";
}

// A store cut short (a full disk, a crash) is never taken for an empty one in silence.
TEST_F(Store, EmptyOrTruncatedFilesAreMovedAsideAndLogged) {
  {
    PreferenceStore s(path_, log_);
    // 300 values of 200 bytes are 60,000 bytes of text, enough for each length tried below to be a
    // real cut.
    for (int i = 0; i < 300; ++i) s.setString("key" + std::to_string(i), std::string(200, 'v'));
  }
  const auto whole = readFile(path_);
  ASSERT_TRUE(whole && whole->size() > 16384);
  for (const size_t keep : {size_t(0), size_t(100), size_t(4096), whole->size() / 2}) {
    SCOPED_TRACE(keep);
    // Clears the copy left by the round before, so the name expected is again number 1.
    for (int n = 1; n < 8; ++n) fs::remove(path_ + ".corrupt-" + std::to_string(n));
    ASSERT_TRUE(writeFileAtomic(path_, std::span(whole->data(), keep)));
    log_.clear();
    PreferenceStore s(path_, log_);
    EXPECT_EQ(s.movedAsidePath(), path_ + ".corrupt-1");
    EXPECT_TRUE(log_.contains("moved aside")) << (log_.lines().empty() ? "no line" : log_.lines().back());
    EXPECT_EQ(fs::file_size(path_ + ".corrupt-1"), keep) << "the evidence is kept as it was";
    s.setInt("x", 1);
    EXPECT_EQ(s.getInt("x"), 1);
  }
}

TEST_F(Store, UnwritableFolderFallsBackToMemory) {
  // The parent folder does not exist, so no file can be created at this path; values must still
  // work for the life of the object.
  PreferenceStore s((folder_ / "no-such-folder" / "prefs.db").string(), log_);
  s.setInt("x", 5);
  EXPECT_EQ(s.getInt("x"), 5);
  EXPECT_TRUE(log_.contains("in memory"));
}

TEST_F(Store, KilledWriterLeavesACommittedValue) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    Log log;
    log.setEchoToStderr(false);
    PreferenceStore s(path_, log);
    // The count is far more than the parent waits for, so the child is still writing when it is
    // killed.
    for (int i = 1; i < 1000000; ++i) {
      s.setInt("counter", i);
      s.setString("text", "value " + std::to_string(i));
      // The number is sent only after both setters have returned, so whatever the parent reads was
      // already stored.
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) break;  // after the commit returned
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // The parent closed its own write end first, so if the child died early the read would return
  // short and end the loop instead of blocking.
  int committed = 0, v = 0;
  while (committed < 200 && ::read(pipeFds[0], &v, sizeof v) == sizeof v) committed = v;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeFds[0]);
  // Confirms that the signal ended the child, not its own _exit.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(committed, 200);

  PreferenceStore s(path_, log_);
  EXPECT_TRUE(s.movedAsidePath().empty()) << "opened as it was";
  EXPECT_TRUE(s.checkIntegrity());
  // The child may have gone on past the last number read, so the counter can be higher than that
  // but not lower.
  const int counter = s.getInt("counter", -1);
  EXPECT_GE(counter, committed) << "every reported write was durable";
  const std::string text = s.getString("text");
  // The two values are separate writes with the counter first, so a kill between them leaves the
  // text one behind: counter 205 may go with "value 205" or "value 204".
  EXPECT_TRUE(text == "value " + std::to_string(counter) || text == "value " + std::to_string(counter - 1)) << text;
}

}  // namespace
