#include "platform/io/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "io_fixture.h"
#include "platform/core/log.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public TempDirTest {};

TEST_F(FileIoTest, WriteThenReadGivesTheSameBytes) {
  const std::vector<uint8_t> bytes = {0, 1, 2, 255, 10, 13, 0};
  ASSERT_TRUE(writeFileAtomic(dir() / "a.bin", bytes));
  EXPECT_EQ(readFile(dir() / "a.bin"), bytes);
  EXPECT_EQ(entries(), std::vector<std::string>{"a.bin"});
}

TEST_F(FileIoTest, ReplacesAnExistingFileWholly) {
  ASSERT_TRUE(writeFileAtomic(dir() / "a.txt", std::vector<uint8_t>(100000, 'x')));
  ASSERT_TRUE(writeFileAtomic(dir() / "a.txt", {'o', 'k'}));
  EXPECT_EQ(readFile(dir() / "a.txt"), (std::vector<uint8_t>{'o', 'k'}));
  EXPECT_EQ(entries(), std::vector<std::string>{"a.txt"});
}

TEST_F(FileIoTest, EmptyContentMakesAnEmptyFile) {
  ASSERT_TRUE(writeFileAtomic(dir() / "empty", {}));
  EXPECT_EQ(readFile(dir() / "empty"), std::vector<uint8_t>{});
}

TEST_F(FileIoTest, NewFilesGetOrdinaryPermissions) {
  ASSERT_TRUE(writeFileAtomic(dir() / "p", {'1'}));
  struct stat st {};
  ASSERT_EQ(::stat((dir() / "p").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IRGRP) << "a private 0600 temp mode leaked into the result";
}

TEST_F(FileIoTest, WriteIntoMissingFolderFailsWithOneLineAndLeavesNothing) {
  EXPECT_FALSE(writeFileAtomic(dir() / "no" / "such" / "f.bin", {1, 2, 3}));
  EXPECT_EQ(loggedLines().size(), 1u);
  EXPECT_TRUE(entries().empty());
}

TEST_F(FileIoTest, FailedRenameKeepsTheOldFolderAndNoTempFile) {
  // A folder in the way cannot be replaced by a file.
  fs::create_directory(dir() / "taken");
  EXPECT_FALSE(writeFileAtomic(dir() / "taken", {1}));
  EXPECT_EQ(loggedLines().size(), 1u);
  EXPECT_TRUE(fs::is_directory(dir() / "taken"));
  EXPECT_EQ(entries(), std::vector<std::string>{"taken"});
}

TEST_F(FileIoTest, ReadRefusalsAreLoggedOnce) {
  fs::create_directory(dir() / "folder");
  for (const fs::path& p : {dir() / "missing", dir() / "folder"}) {
    clearLoggedLines();
    EXPECT_FALSE(readFile(p).has_value()) << p;
    EXPECT_EQ(loggedLines().size(), 1u) << p;
  }
}

}  // namespace
}  // namespace tv
