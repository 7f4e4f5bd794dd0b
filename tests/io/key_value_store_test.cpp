/*
 * Checks a store of integer settings kept in a text file of key=value lines, mostly by writing
 * through one KeyValueStore and reading through a second one on the same path. Values are readable
 * from the writing instance at once; the tests call flush or let the store go out of scope before
 * they look at the file. Problems must show as default values plus one log line, so many tests
 * clear the log just before the step they measure.
 */
#include "platform/io/key_value_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "io_fixture.h"
#include "platform/core/log.h"

namespace tv {
namespace {

class KeyValueStoreTest : public TempDirTest {
 protected:
  // Nothing exists at this path until a test or a store creates it.
  std::filesystem::path file() const { return dir() / "prefs.txt"; }
  // Binary mode keeps "\r\n" as written on any platform, and the temporary stream closes the file
  // before the next statement.
  void writeRaw(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
};

TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  KeyValueStore store(file());
  EXPECT_FALSE(store.hasKey("language"));
  EXPECT_EQ(store.getInt("language"), 0);
  EXPECT_EQ(store.getInt("language", 7), 7);
  EXPECT_TRUE(loggedLines().empty());
}

// No flush is called: leaving the inner block destroys the store, and that alone must leave the
// values on disk.
TEST_F(KeyValueStoreTest, ValueSurvivesANewInstanceAndLeavesNoTempFiles) {
  {
    KeyValueStore store(file());
    store.setInt("language", 2);
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // literal.
    store.setInt("volume", -2147483647 - 1);
    store.setInt("language", 3);
  }
  KeyValueStore again(file());
  EXPECT_TRUE(again.hasKey("language"));
  // The default 9 differs from the values set, so 3 can only have come from the file, and it is
  // the later of the two sets.
  EXPECT_EQ(again.getInt("language", 9), 3);
  EXPECT_EQ(again.getInt("volume"), -2147483647 - 1);
  EXPECT_EQ(entries(), std::vector<std::string>{"prefs.txt"});
  EXPECT_TRUE(loggedLines().empty());
}

TEST_F(KeyValueStoreTest, QuickSetsLeaveTheLastValuesOnDisk) {
  KeyValueStore store(file());
  // The last round has i = 199, which leaves count at 199 and language at 199 % 4 = 3.
  for (int i = 0; i < 200; ++i) {
    store.setInt("language", i % 4);
    store.setInt("count", i);
  }
  EXPECT_EQ(store.getInt("count"), 199);
  // `store` is still alive when the second instance reads, so the write has to be forced out
  // first.
  store.flush();
  const KeyValueStore again(file());
  EXPECT_EQ(again.getInt("language"), 3);
  EXPECT_EQ(again.getInt("count"), 199);
  EXPECT_EQ(entries(), std::vector<std::string>{"prefs.txt"});
}

TEST_F(KeyValueStoreTest, CreatesItsFolderOnFirstSet) {
  KeyValueStore store(dir() / "Tarvik" / "prefs.txt");
  store.setInt("language", 1);
  store.flush();
  EXPECT_EQ(KeyValueStore(dir() / "Tarvik" / "prefs.txt").getInt("language"), 1);
}

TEST_F(KeyValueStoreTest, ReadsWindowsLineEndsAndBlankLines) {
  writeRaw("a=1\r\n\r\nb=-5\n");
  KeyValueStore store(file());
  EXPECT_EQ(store.getInt("a"), 1);
  EXPECT_EQ(store.getInt("b"), -5);
  EXPECT_TRUE(loggedLines().empty());
}

TEST_F(KeyValueStoreTest, CorruptFileGivesDefaultsAndOneLine) {
  // One bad line voids the whole file: in the first text language=2 is valid, yet the key must be
  // absent. The text with a NUL byte needs its length of 11 spelled out, or the string would end
  // after "lang".
  const std::vector<std::string> corrupt = {
      "language=2\ngarbage\n",   // a line without '='
      "language=two\n",          // not a number
      "language=99999999999\n",  // beyond 32 bits
      "language=2x\n",           // trailing junk
      "=4\n",                    // no key
      std::string("lang\0uage=1", 11),
      "language=\n",
  };
  for (const std::string& text : corrupt) {
    clearLoggedLines();
    writeRaw(text);
    KeyValueStore store(file());
    EXPECT_FALSE(store.hasKey("language")) << text;
    EXPECT_EQ(store.getInt("language", 1), 1) << text;
    EXPECT_EQ(loggedLines().size(), 1u) << text;
  }
}

TEST_F(KeyValueStoreTest, CorruptFileIsReplacedByTheNextSet) {
  writeRaw("\x89PNG junk");
  KeyValueStore store(file());
  store.setInt("language", 2);
  store.flush();
  // Drops what reading the junk logged, so the check below covers just the rewritten file.
  clearLoggedLines();
  EXPECT_EQ(KeyValueStore(file()).getInt("language"), 2);
  EXPECT_TRUE(loggedLines().empty());
}

TEST_F(KeyValueStoreTest, KeysTheFormatCannotHoldAreRefused) {
  KeyValueStore store(file());
  // An equals sign or a line break inside a key would be read back as a different entry. Refusing
  // one key must leave the store usable, which the set of "ok" afterwards shows.
  for (const std::string key : {"", "a=b", "two\nlines"}) {
    clearLoggedLines();
    store.setInt(key, 1);
    EXPECT_FALSE(store.hasKey(key));
    EXPECT_EQ(loggedLines().size(), 1u) << key;
  }
  store.setInt("ok", 1);
  store.flush();
  EXPECT_EQ(KeyValueStore(file()).getInt("ok"), 1);
}

TEST_F(KeyValueStoreTest, FailedWriteKeepsTheValueForThisRun) {
  // The store's file name is taken by a folder, so the rename fails.
  std::filesystem::create_directory(file());
  KeyValueStore store(file());
  // Cleared after construction, so a line about the unreadable path is not mixed with the one
  // about the failed write.
  clearLoggedLines();
  store.setInt("language", 3);
  EXPECT_EQ(store.getInt("language"), 3);
  // The failure has to be reported by the time flush returns, or the count below would come too
  // early.
  store.flush();
  EXPECT_EQ(loggedLines().size(), 1u);
}

}  // namespace
}  // namespace tv
