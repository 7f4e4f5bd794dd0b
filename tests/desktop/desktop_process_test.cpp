#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "desktop_fixture.h"
#include "desktop_world.h"
#include "platform/services/desktop/desktop_child_process.h"
#include "platform/services/desktop/desktop_file_dialog.h"

namespace tarvik::testing {
namespace {

class ChildProcessTest : public DesktopTest {
 protected:
  // Polls until the program ends (at most five seconds).
  static bool finish(tv::ChildProcess& p) {
    // Stops at the first poll() that is true; 500 rounds of 10 ms make the five seconds.
    for (int i = 0; i < 500 && !p.poll(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // False when the rounds ran out first, so callers can assert on it.
    return p.finished();
  }
  tv::testing_support::TempFolder dirFolder{"proc"};
  std::filesystem::path dir = dirFolder.path();
};

TEST_F(ChildProcessTest, ProgramsAreFoundOnThePathOnly) {
  fakeProgram(dir, "tool", "exit 0");
  std::ofstream(dir / "plain") << "not executable";
  // The empty entry, which a shell would read as the current directory, and the relative one stand
  // first, yet the result comes from the absolute folder.
  ScopedEnv path("PATH", ":relative:" + dir.string());
  EXPECT_EQ(tv::findOnPath("tool"), dir / "tool");
  EXPECT_FALSE(tv::findOnPath("plain"));
  EXPECT_FALSE(tv::findOnPath("no-such-program"));
  EXPECT_FALSE(tv::findOnPath(""));
  EXPECT_EQ(tv::findOnPath((dir / "tool").string()), dir / "tool");
}

TEST_F(ChildProcessTest, ArgumentsReachTheProgramAsTheyStandWithNoShell) {
  // A shell would run the touch inside $( ), so the file it names would give away that one had
  // read the argument.
  const std::string tricky = "$(touch " + (dir / "pwned").string() + "); `id` | & > x";
  auto p = tv::ChildProcess::start({"/bin/echo", tricky, "two words"}, {.captureOutput = true});
  ASSERT_TRUE(p);
  ASSERT_TRUE(finish(*p));
  EXPECT_EQ(p->exitStatus(), 0);
  // echo joins its arguments with one space and ends with a line break.
  EXPECT_EQ(p->output(), tricky + " two words\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(ChildProcessTest, StandardInputComesFromTheGivenFile) {
  // The length is given because the text holds a zero byte: 7 + 1 + 5 = 13. Without it the string
  // would end after "picture".
  std::ofstream(dir / "in.bin", std::ios::binary) << std::string("picture\0bytes", 13);
  auto p = tv::ChildProcess::start({"/bin/cat"}, {.captureOutput = true, .input = dir / "in.bin"});
  ASSERT_TRUE(p);
  ASSERT_TRUE(finish(*p));
  EXPECT_EQ(p->output(), std::string("picture\0bytes", 13));
}

TEST_F(ChildProcessTest, PollingNeverWaitsAndTerminateEndsTheProgram) {
  auto p = tv::ChildProcess::start({"/bin/sleep", "30"}, {.captureOutput = true});
  ASSERT_TRUE(p);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(p->poll());
  // The program sleeps for 30 seconds, so a poll that waited for it would go far past this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(200));
  p->terminate();
  // No further poll() is needed: once terminate() returns, the end is already known.
  EXPECT_TRUE(p->finished());
  EXPECT_NE(p->exitStatus(), 0);
}

TEST_F(ChildProcessTest, AProgramThatCannotStartIsReported) {
  // Earlier lines would otherwise count among the two errors expected below, one for each failed
  // start.
  tv::clearLoggedLines();
  EXPECT_FALSE(tv::ChildProcess::start({(dir / "missing").string()}, {}));
  EXPECT_FALSE(tv::ChildProcess::start({}, {}));
  EXPECT_EQ(errorsLogged(), 2u);
}

TEST_F(ChildProcessTest, ExitStatusIsKept) {
  auto p = tv::ChildProcess::start({"/bin/sh", "-c", "exit 3"}, {});
  ASSERT_TRUE(p);
  ASSERT_TRUE(finish(*p));
  EXPECT_EQ(p->exitStatus(), 3);
}

class FileDialogTest : public ChildProcessTest {};

TEST_F(FileDialogTest, ZenityAnswersWithTheChosenFile) {
  // The first printf notes the arguments, one to a line; the second prints the chosen path, with
  // spaces in it, as the dialog's answer.
  fakeProgram(dir, "zenity",
              "printf '%s\\n' \"$@\" > '" + (dir / "args").string() +
                  "'\nprintf '%s\\n' '/home/u/My Photos/a b.jpg'");
  ScopedEnv path("PATH", dir.string());
  tv::FileDialog dialog;
  EXPECT_TRUE(tv::FileDialog::available());
  ASSERT_TRUE(dialog.open("Select $(Image)", "/home/u/Pictures"));
  std::optional<std::string> chosen;
  for (int i = 0; i < 500 && !chosen; ++i) {
    // Empty while the dialog is open, so the loop ends at the first real answer, an empty string
    // included.
    chosen = dialog.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, "/home/u/My Photos/a b.jpg");
  EXPECT_FALSE(dialog.isOpen());
  const auto args = readText(dir / "args");
  ASSERT_TRUE(args);
  EXPECT_NE(args->find("--file-selection\n"), std::string::npos);
  EXPECT_NE(args->find("--title=Select $(Image)\n"), std::string::npos);
  // The folder was given without its last slash; with it, zenity opens the folder instead of
  // preselecting an entry of that name.
  EXPECT_NE(args->find("--filename=/home/u/Pictures/\n"), std::string::npos);
}

TEST_F(FileDialogTest, KdialogServesWhereZenityIsMissingAndCancelGivesNothing) {
  fakeProgram(dir, "kdialog", "printf '%s\\n' \"$@\" > '" + (dir / "args").string() + "'\nexit 1");
  ScopedEnv path("PATH", dir.string());
  tv::FileDialog dialog;
  ASSERT_TRUE(dialog.open("Select Image", "/p"));
  std::optional<std::string> chosen;
  for (int i = 0; i < 500 && !chosen; ++i) {
    chosen = dialog.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(chosen);
  // An engaged but empty answer means cancelled, unlike nullopt, which means still open.
  EXPECT_EQ(*chosen, "");
  // One line is one argument, so the picture types reach kdialog together as a single argument.
  EXPECT_EQ(*readText(dir / "args"),
            "--title\nSelect Image\n--getopenfilename\n/p\n"
            "image/png image/jpeg image/gif image/bmp image/webp\n");
}

TEST_F(FileDialogTest, NoDialogProgramMeansNoDialog) {
  ScopedEnv path("PATH", dir.string());
  tv::FileDialog dialog;
  EXPECT_FALSE(tv::FileDialog::available());
  // Refused at once, so a caller has nothing to poll for.
  EXPECT_FALSE(dialog.open("Select Image", "/p"));
  EXPECT_FALSE(dialog.isOpen());
}

}  // namespace
}  // namespace tarvik::testing
