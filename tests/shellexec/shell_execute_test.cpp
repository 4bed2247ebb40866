/*
 * Tests how ShellExecuteA runs the configured launcher on a document. A Windows-form path is
 * reduced to its file name, which is looked for in the help folders in the order set; a host path
 * is opened as given, a relative one from the directory argument. Success is a code above 32; a
 * missing document gives SE_ERR_FNF, and a verb other than open, or a launcher that cannot start,
 * gives SE_ERR_NOASSOC. The fixture sets both overrides before each test and clears them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "shellexec/help_folder.h"
#include "shellexec/launcher.h"
#include "win32.h"

namespace {

namespace fs = std::filesystem;
using namespace brisvo::shellexec;

// Only its file name part is looked up, as the FileNamePart check below shows.
constexpr const char* kHelpPath = "Z:\\BRISVO VIEWER 1.0\\source\\BrisvoViewerHelp\\brisvoHelp.html";

// ShellExecuteA reports its status through the HINSTANCE value: above 32 for success, an SE_ERR
// code otherwise.
INT_PTR Code(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result); }

// A scratch folder with a stand-in opener that writes its argument to a file.
class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and tests apart; remove_all clears
    // anything left from an earlier run.
    root = fs::temp_directory_path() / ("brisvo-shellexec-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "build" / "help");
    fs::create_directories(root / "share" / "brisvo-viewer");
    record = root / "opened.txt";
    opener = root / "opener.sh";
    // The script writes to a .part file and renames it, so once record exists it is complete;
    // printf '%s' adds no newline, so Opened returns the exact argument.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << ".part'\nmv '"
                          << record.string() << ".part' '" << record.string() << "'\n";
    // owner_all includes the execute bit the launcher needs to run the script.
    fs::permissions(opener, fs::perms::owner_all);
    SetLauncherForTests(opener.string());
    // Order matters: the build folder's help is searched before the share folder.
    SetHelpFoldersForTests({(root / "build" / "help").string(), (root / "share" / "brisvo-viewer").string()});
  }
  void TearDown() override {
    SetLauncherForTests("");
    SetHelpFoldersForTests({});
    fs::remove_all(root);
  }

  static void Touch(const fs::path& path) { std::ofstream(path) << "<html></html>\n"; }

  // What the opener was given; empty when it did not run within a few seconds.
  std::string Opened(std::chrono::milliseconds patience = std::chrono::seconds(10)) const {
    const auto until = std::chrono::steady_clock::now() + patience;
    // Polls every 10 ms; an empty result means the launcher did not run before the deadline, which
    // the 300 ms waits use to show nothing started.
    while (std::chrono::steady_clock::now() < until) {
      if (fs::exists(record)) {
        std::ifstream in(record);
        return std::string(std::istreambuf_iterator<char>(in), {});
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  fs::path root, record, opener;
};

TEST_F(ShellExecuteTest, TheHelpPathOpensTheDocumentBesideTheProgram) {
  Touch(root / "build" / "help" / "brisvoHelp.html");
  Touch(root / "share" / "brisvo-viewer" / "brisvoHelp.html");
  // Both folders hold the document; the first one set wins.
  EXPECT_GT(Code(ShellExecuteA(nullptr, "open", kHelpPath, nullptr, nullptr, SW_SHOWNORMAL)), 32);
  EXPECT_EQ(Opened(), (root / "build" / "help" / "brisvoHelp.html").string());
}

TEST_F(ShellExecuteTest, TheInstalledFolderIsSearchedNext) {
  Touch(root / "share" / "brisvo-viewer" / "brisvoHelp.html");
  // A null verb is accepted as open.
  EXPECT_GT(Code(ShellExecuteA(nullptr, nullptr, kHelpPath, nullptr, nullptr, SW_SHOWNORMAL)), 32);
  EXPECT_EQ(Opened(), (root / "share" / "brisvo-viewer" / "brisvoHelp.html").string());
}

TEST_F(ShellExecuteTest, AMissingDocumentStartsNothing) {
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", kHelpPath, nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
  // A folder of that name is no document either.
  fs::create_directories(root / "build" / "help" / "brisvoHelp.html");
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", kHelpPath, nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
  // Paths with no usable file name, whether "..", a trailing separator, empty or null, all give
  // SE_ERR_FNF.
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", "Z:\\docs\\..", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", "Z:\\docs\\", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
  EXPECT_EQ(Opened(std::chrono::milliseconds(300)), "");
}

TEST_F(ShellExecuteTest, OnlyTheFileNameOfAWindowsPathCounts) {
  Touch(root / "build" / "help" / "guide.html");
  // A forward-slash path with a lower-case drive still counts as Windows form, and its folders are
  // ignored.
  EXPECT_GT(Code(ShellExecuteA(nullptr, "open", "c:/elsewhere/entirely/guide.html", nullptr, nullptr, 1)), 32);
  EXPECT_EQ(Opened(), (root / "build" / "help" / "guide.html").string());
}

TEST_F(ShellExecuteTest, HostPathsAreOpenedAsTheyAre) {
  const fs::path document = root / "picture notes.txt";
  Touch(document);
  EXPECT_GT(Code(ShellExecuteA(nullptr, "open", document.string().c_str(), nullptr, nullptr, 1)), 32);
  EXPECT_EQ(Opened(), document.string());
  // Removed so the next Opened waits for a fresh run instead of reading the first record.
  fs::remove(record);
  // A relative path is taken from the directory given.
  EXPECT_GT(Code(ShellExecuteA(nullptr, "open", "picture notes.txt", nullptr, root.string().c_str(), 1)), 32);
  EXPECT_EQ(Opened(), document.string());
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "open", (root / "absent.txt").string().c_str(), nullptr, nullptr, 1)),
            SE_ERR_FNF);
}

TEST_F(ShellExecuteTest, OtherOperationsAreRefused) {
  Touch(root / "build" / "help" / "brisvoHelp.html");
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "print", kHelpPath, nullptr, nullptr, 1)), SE_ERR_NOASSOC);
  EXPECT_EQ(Code(ShellExecuteA(nullptr, "edit", kHelpPath, nullptr, nullptr, 1)), SE_ERR_NOASSOC);
  EXPECT_EQ(Opened(std::chrono::milliseconds(300)), "");
  // Verb comparison ignores case.
  EXPECT_GT(Code(ShellExecuteA(nullptr, "OPEN", kHelpPath, nullptr, nullptr, 1)), 32);
  EXPECT_NE(Opened(), "");
}

TEST_F(ShellExecuteTest, AnOpenerThatCannotStartIsReportedAsAFailure) {
  Touch(root / "build" / "help" / "brisvoHelp.html");
  SetLauncherForTests((root / "no-such-opener").string());
  const INT_PTR result = Code(ShellExecuteA(nullptr, "open", kHelpPath, nullptr, nullptr, 1));
  EXPECT_LE(result, 32);
  // A launcher that cannot start is reported in the return value as SE_ERR_NOASSOC, not as
  // success.
  EXPECT_EQ(result, SE_ERR_NOASSOC);
}

TEST_F(ShellExecuteTest, TheOpenerLeavesNoChildBehind) {
  Touch(root / "build" / "help" / "brisvoHelp.html");
  ASSERT_GT(Code(ShellExecuteA(nullptr, "open", kHelpPath, nullptr, nullptr, 1)), 32);
  ASSERT_NE(Opened(), "");
  // The opener belongs to init, not to us: there is nothing to wait for.
  int status = 0;
  errno = 0;
  // With WNOHANG a running child would give 0 and an unreaped one its pid; -1 with ECHILD means
  // this process has no children at all.
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(HelpFolder, WindowsFormPathsAndTheirFileNames) {
  // A Windows-form path needs a drive letter, a colon and a separator: "Z:" alone and a digit
  // drive fail.
  EXPECT_TRUE(IsWindowsFormPath(kHelpPath));
  EXPECT_TRUE(IsWindowsFormPath("c:/x"));
  EXPECT_FALSE(IsWindowsFormPath("/usr/share/doc"));
  EXPECT_FALSE(IsWindowsFormPath("Z:"));
  EXPECT_FALSE(IsWindowsFormPath("1:\\x"));
  EXPECT_EQ(FileNamePart(kHelpPath), "brisvoHelp.html");
  EXPECT_EQ(FileNamePart("Z:\\a/b\\c.txt"), "c.txt");
  EXPECT_EQ(FileNamePart("Z:\\folder\\"), "");
}

TEST(HelpFolder, DefaultsAreBesideTheBinaryAndTheInstalledShareFolder) {
  // /proc/self/exe gives the running binary's path, from which both expected folders are built.
  const fs::path binaryFolder = fs::read_symlink("/proc/self/exe").parent_path();
  const std::vector<std::string> folders = DefaultHelpFolders();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], (binaryFolder / "help").string());
  EXPECT_EQ(folders[1], (binaryFolder.parent_path() / "share" / "brisvo-viewer").string());
}

}  // namespace
