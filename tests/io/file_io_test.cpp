/*
 * Checks how files are written whole, read within limits, numbered, renamed and cleaned up after.
 * The tests work in the fixture's temporary folder and look at three things: the value returned,
 * the names left in the folder, and the lines logged. The functions differ in who reports a
 * failure: writeFileAtomic, readFile and writeNewFile log one line, while tryWriteFileAtomic and
 * readRegularFile hand the cause back and log nothing. Names are compared as a full list, so a
 * forgotten temporary file fails a test.
 */
#include "platform/io/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include "io_fixture.h"
#include "platform/core/log.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public TempDirTest {};

TEST_F(FileIoTest, WriteThenReadGivesTheSameBytes) {
  // Zero bytes, a line feed and a carriage return are included because text handling would cut or
  // change them.
  const std::vector<uint8_t> bytes = {0, 1, 2, 255, 10, 13, 0};
  ASSERT_TRUE(writeFileAtomic(dir() / "a.bin", bytes));
  EXPECT_EQ(readFile(dir() / "a.bin"), bytes);
  EXPECT_EQ(entries(), std::vector<std::string>{"a.bin"});
}

TEST_F(FileIoTest, ReplacesAnExistingFileWholly) {
  ASSERT_TRUE(writeFileAtomic(dir() / "a.txt", std::vector<uint8_t>(100000, 'x')));
  // The second content is far shorter than the first, so writing over the old file without cutting
  // it would leave a tail of x.
  ASSERT_TRUE(writeFileAtomic(dir() / "a.txt", {'o', 'k'}));
  EXPECT_EQ(readFile(dir() / "a.txt"), (std::vector<uint8_t>{'o', 'k'}));
  EXPECT_EQ(entries(), std::vector<std::string>{"a.txt"});
}

TEST_F(FileIoTest, EmptyContentMakesAnEmptyFile) {
  ASSERT_TRUE(writeFileAtomic(dir() / "empty", {}));
  // An empty file reads as an empty vector, which is not the same as the nullopt of a failed read.
  EXPECT_EQ(readFile(dir() / "empty"), std::vector<uint8_t>{});
}

TEST_F(FileIoTest, NewFilesGetOrdinaryPermissions) {
  ASSERT_TRUE(writeFileAtomic(dir() / "p", {'1'}));
  struct stat st {};
  ASSERT_EQ(::stat((dir() / "p").c_str(), &st), 0);
  // Group read is enough to tell the modes apart: a file kept at 0600 does not have it.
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
  // A name that does not exist and a folder fail in different ways, and each must give exactly one
  // line; the log is cleared per round to count them separately.
  for (const fs::path& p : {dir() / "missing", dir() / "folder"}) {
    clearLoggedLines();
    EXPECT_FALSE(readFile(p).has_value()) << p;
    EXPECT_EQ(loggedLines().size(), 1u) << p;
  }
}

TEST_F(FileIoTest, APipeInPlaceOfAFileIsRefusedWithoutWaitingForAWriter) {
  const fs::path fifo = dir() / "settings.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until someone opens it for writing. The read runs
  // on its own thread so that such a block shows as a timeout and does not hang the test.
  auto reading = std::async(std::launch::async, [&] { return readFile(fifo); });
  // The future of std::async waits for its thread when destroyed, so a stuck read must be released
  // before FAIL returns. Opening the write end lets the reader's open succeed, and closing it
  // gives the reader the end of the file.
  if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Let the stuck read finish so that the test can end.
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    ::close(fd);
    FAIL() << "reading a pipe waited for a writer";
  }
  EXPECT_FALSE(reading.get().has_value());
  ASSERT_EQ(loggedLines().size(), 1u);
  EXPECT_NE(loggedLines()[0].find("not a regular file"), std::string::npos) << loggedLines()[0];
}

TEST_F(FileIoTest, ReadLimitsAndTheStartCheck) {
  ASSERT_TRUE(writeFileAtomic(dir() / "ten", std::vector<uint8_t>(10, 'x')));
  // The limit is inclusive: ten bytes pass a limit of 10 and are too large for 9.
  EXPECT_TRUE(readRegularFile(dir() / "ten", 10).bytes);
  const FileRead big = readRegularFile(dir() / "ten", 9);
  EXPECT_FALSE(big.bytes);
  EXPECT_TRUE(big.tooLarge);
  size_t seen = 0;
  // The check is shown only the first bytes, here 4 of 10, and a non-empty string from it refuses
  // the file with that text as the error.
  const FileRead refused = readRegularFile(
      dir() / "ten", 100,
      [&](std::span<const uint8_t> start) {
        seen = start.size();
        return std::string("no thanks");
      },
      4);
  EXPECT_EQ(seen, 4u);
  EXPECT_EQ(refused.error, "no thanks");
  // An empty string lets the read go on. The start asked for, 16 bytes, is longer than the file,
  // which must not make the read fail.
  const FileRead whole = readRegularFile(
      dir() / "ten", 100, [](std::span<const uint8_t>) { return std::string(); }, 16);
  ASSERT_TRUE(whole.bytes);
  EXPECT_EQ(whole.bytes->size(), 10u);
  EXPECT_TRUE(loggedLines().empty());
}

TEST_F(FileIoTest, NewFilesTakeTheNextFreeNumberAndNeverReplaceOne) {
  ASSERT_TRUE(writeFileAtomic(dir() / "a.png", {1}));
  ASSERT_TRUE(writeFileAtomic(dir() / "a_3.png", {3}));
  // Numbering starts at 2 and skips names in use: a.png is taken, so this gets a_2.png, and the
  // next call passes a_2 and a_3 to reach a_4.png.
  EXPECT_EQ(writeNewFile(dir(), "a.png", {2}), dir() / "a_2.png");
  EXPECT_EQ(writeNewFile(dir(), "a.png", {4}), dir() / "a_4.png");
  EXPECT_EQ(writeNewFile(dir(), "b.png", {5}), dir() / "b.png");
  EXPECT_EQ(readFile(dir() / "a.png"), std::vector<uint8_t>{1});
  EXPECT_EQ(readFile(dir() / "a_3.png"), std::vector<uint8_t>{3});
  EXPECT_EQ(entries(),
            (std::vector<std::string>{"a.png", "a_2.png", "a_3.png", "a_4.png", "b.png"}));
  EXPECT_FALSE(writeNewFile(dir() / "missing", "c.png", {6}));
  EXPECT_EQ(loggedLines().size(), 1u);
}

TEST_F(FileIoTest, NewFilesWrittenAtOnceUnderOneNameAllSurvive) {
  // Saves of several instances in the same second: each claims its own name.
  constexpr int kWriters = 8, kEach = 10;
  std::vector<std::jthread> writers;
  for (int t = 0; t < kWriters; ++t)
    writers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        writeNewFile(dir(), "Tarvik_12_18_2024_14_05_09.png",
                     std::vector<uint8_t>(1000, static_cast<uint8_t>(t * kEach + i)));
    });
  // Destroying the jthreads joins them, so all writes have ended before the folder is read.
  writers.clear();
  std::set<uint8_t> contents;
  for (const std::string& name : entries()) {
    const auto bytes = readFile(dir() / name);
    // The full length of 1000 bytes shows that no file was left claimed but only partly written.
    ASSERT_TRUE(bytes && bytes->size() == 1000u) << name;
    contents.insert(bytes->front());
  }
  EXPECT_EQ(entries().size(), static_cast<size_t>(kWriters * kEach));
  // Counting names alone would miss two files with the same content; 80 different first bytes show
  // that each write survived.
  EXPECT_EQ(contents.size(), static_cast<size_t>(kWriters * kEach));
}

TEST_F(FileIoTest, QuietWritesReportEachStageAndTheirFailureWithItsCause) {
  std::vector<AtomicWriteStep> seen;
  // The result is the failure, so an empty optional means the write succeeded.
  EXPECT_FALSE(tryWriteFileAtomic(dir() / "f.bin", {1, 2, 3, 4},
                                  [&seen](AtomicWriteStep s) { seen.push_back(s); }));
  // The steps are expected once each in this order: the data is flushed before the rename, so the
  // final name does not appear ahead of its content.
  EXPECT_EQ(seen,
            (std::vector<AtomicWriteStep>{AtomicWriteStep::created, AtomicWriteStep::halfWritten,
                                          AtomicWriteStep::written, AtomicWriteStep::flushed,
                                          AtomicWriteStep::renamed}));
  EXPECT_EQ(readFile(dir() / "f.bin"), (std::vector<uint8_t>{1, 2, 3, 4}));
  // Failures are returned, with the call's errno, and not logged.
  const std::optional<WriteFailure> missing = tryWriteFileAtomic(dir() / "no" / "f.bin", {1}, {});
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->error, ENOENT);
  // The folder at the target has something in it, so the rename cannot replace it, and the failure
  // comes at the last step of the write.
  fs::create_directories(dir() / "taken" / "full");
  const std::optional<WriteFailure> taken = tryWriteFileAtomic(dir() / "taken", {1}, {});
  ASSERT_TRUE(taken);
  EXPECT_NE(taken->message.find("taken"), std::string::npos) << taken->message;
  EXPECT_TRUE(loggedLines().empty());
  EXPECT_EQ(entries(), (std::vector<std::string>{"f.bin", "taken"}));
}

TEST_F(FileIoTest, LeftoversOfCutShortWritesAreRemovedAndNothingElse) {
  for (const char* name :
       {".d.tvd.tmp-a1b2c3", ".d.tvd.tmp-zzzzzz", ".other.tmp-a1b2c3", "d.tvd", ".d.tvd.tmp"})
    ASSERT_TRUE(writeFileAtomic(dir() / name, {7}));
  // Only a dot, the target's own name, ".tmp-" and a suffix mark a leftover. Another file's
  // temporary, the target itself and the name without a suffix must stay.
  removeLeftoverTemporaries(dir() / "d.tvd");
  EXPECT_EQ(entries(), (std::vector<std::string>{".d.tvd.tmp", ".other.tmp-a1b2c3", "d.tvd"}));
}

TEST_F(FileIoTest, RenamesWithoutReplacingLeaveATakenNameAlone) {
  ASSERT_TRUE(writeFileAtomic(dir() / "a", {1}));
  ASSERT_TRUE(writeFileAtomic(dir() / "b", {2}));
  // Returns the error number itself, 0 for success, so the result is compared with EEXIST
  // directly.
  EXPECT_EQ(renameWithoutReplacing(dir() / "a", dir() / "b"), EEXIST);
  EXPECT_EQ(readFile(dir() / "b"), std::vector<uint8_t>{2});
  EXPECT_EQ(renameWithoutReplacing(dir() / "a", dir() / "c"), 0);
  EXPECT_EQ(entries(), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
}  // namespace tv
