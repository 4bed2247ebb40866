/*
 * Drives the open dialog with a hook procedure and with letters typed into its folder list.
 * RecordingHook writes into the global hookLog, which each test clears before running a dialog. On
 * each selection change, the hook asks the dialog for the path it points at. The type-ahead tests
 * are parameterised: each sends WM_CHAR letters straight to the list, then reads the selected row
 * and the name field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comdlg_fixture.h"

namespace {

using namespace comdlg_fixture;

// What the hook saw: the messages it was called with, its window, and what the dialog told it.
struct HookLog {
  std::vector<UINT> messages;
  std::vector<UINT> notices;
  // The last hook window seen; the test reads its parent and whether it is visible.
  HWND window = nullptr;
  LPARAM initParam = 0;
  std::vector<std::string> pointedPaths;  // CDM_GETFILEPATH at each CDN_SELCHANGE
};
// Global because the hook is a plain function pointer with no context of its own.
HookLog hookLog;

// Returns 0 for every message, so the dialog keeps its own handling of each one.
UINT_PTR CALLBACK RecordingHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  hookLog.messages.push_back(message);
  hookLog.window = hook;
  if (message == WM_INITDIALOG) hookLog.initParam = lParam;
  if (message == WM_NOTIFY) {
    const auto* notice = reinterpret_cast<const OFNOTIFYA*>(lParam);
    hookLog.notices.push_back(notice->hdr.code);
    if (notice->hdr.code == CDN_SELCHANGE) {
      char buffer[512] = "";
      const LRESULT length = SendMessageA(GetParent(hook), CDM_GETFILEPATH, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
      hookLog.pointedPaths.push_back(length > 0 ? std::string(buffer) : "<none>");
    }
  }
  return 0;
}

class FileDialogHookTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    // Cleared here as well as per run, since the global outlives each test.
    hookLog = HookLog{};
    record.lpfnHook = RecordingHook;
  }
  // Sends WM_CHAR directly to the list, so focus does not have to be on it.
  void TypeInList(char letter) { SendMessageA(Control(kFolderList), WM_CHAR, static_cast<WPARAM>(letter), 0); }
  static std::string SelectedRow() {
    const LRESULT row = SendMessageA(Control(kFolderList), LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when nothing is selected; otherwise the index picks the text from
    // Rows().
    return row < 0 ? "<none>" : Rows()[static_cast<std::size_t>(row)];
  }
};

TEST_F(FileDialogHookTest, AnExplorerHookIsAChildDialogToldOfEveryChangeAndAskingForThePath) {
  record.Flags = OFN_EXPLORER | OFN_ENABLEHOOK;
  SetPath(root + "/");
  HWND dialog = nullptr, hookParent = nullptr;
  bool hookShown = true;
  LRESULT tooSmall = 0, nothing = 0;
  // The 4-byte buffer is asked twice. With nothing selected and no name typed, the answer is
  // negative. After 'a' selects a.bmp, the answer is the length needed including the NUL, for
  // example 27 for a 20-character root. The second step's 's' then moves to '[sub]', so a second
  // CDN_SELCHANGE logs the folder's path.
  Run(GetOpenFileNameA, {[&] {
                           dialog = Dialog();
                           hookParent = GetParent(hookLog.window);
                           hookShown = IsWindowVisible(hookLog.window);
                           char tiny[4];
                           nothing = SendMessageA(dialog, CDM_GETFILEPATH, sizeof tiny, reinterpret_cast<LPARAM>(tiny));
                           TypeInList('a');
                           tooSmall = SendMessageA(dialog, CDM_GETFILEPATH, sizeof tiny, reinterpret_cast<LPARAM>(tiny));
                         },
                         [&] { TypeInList('s'); },
                         [&] { screen->PressKey(VK_ESCAPE); }});
  ASSERT_FALSE(hookLog.messages.empty());
  EXPECT_EQ(hookLog.messages.front(), static_cast<UINT>(WM_INITDIALOG));
  EXPECT_EQ(hookLog.initParam, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(hookParent, dialog) << "the hook runs as a child of the file dialog";
  EXPECT_FALSE(hookShown);
  EXPECT_LT(nothing, 0) << "nothing selected and no name typed";
  EXPECT_EQ(tooSmall, static_cast<LRESULT>(root.size() + std::string("/a.bmp").size() + 1))
      << "a buffer too small is told the size it needs";
  ASSERT_GE(hookLog.notices.size(), 3u);
  // The first notice is the folder change made on start-up, which comes before any selection
  // change.
  EXPECT_EQ(hookLog.notices.front(), CDN_FOLDERCHANGE);
  EXPECT_EQ(hookLog.pointedPaths, (std::vector<std::string>{root + "/a.bmp", root + "/sub"}))
      << "the row selected is what the dialog points at, a folder as much as a file";
}

TEST_F(FileDialogHookTest, AHookIsRunOnlyForAnExplorerDialogThatAsksForIt) {
  // No flags, a hook without OFN_EXPLORER, and OFN_EXPLORER without a hook: in each case the hook
  // is never called.
  for (DWORD flags : {DWORD{0}, DWORD{OFN_ENABLEHOOK}, DWORD{OFN_EXPLORER}}) {
    hookLog = HookLog{};
    record.Flags = flags;
    Run(GetOpenFileNameA, {[&] { screen->PressKey(VK_ESCAPE); }});
    EXPECT_TRUE(hookLog.messages.empty()) << "flags " << flags;
  }
}

struct TypeAheadCase {
  const char* name;
  std::string letters;
  std::string selected;  // the row selected after the last letter
};

// Reuses the hook fixture for TypeInList and SelectedRow. Its Flags stay 0, so the hook itself
// does not run.
class TypeAheadTest : public FileDialogHookTest, public ::testing::WithParamInterface<TypeAheadCase> {};

// The list holds "[..]", "[sub]", "a.bmp", "B.BMP" and, made here, "[bin]" and "bob.bmp".
TEST_P(TypeAheadTest, ALetterJumpsToTheNextNameStartingWithIt) {
  // Sorted with folders first, the rows become [..], [bin], [sub], a.bmp, B.BMP, bob.bmp. Matching
  // ignores a folder's bracket and the case, so each 'b' goes on to the next entry: [bin], B.BMP,
  // bob.bmp, then back round to [bin].
  fs::create_directory(root + "/bin");
  Touch(root + "/bob.bmp");
  SetPath(root + "/");
  std::string selected, field;
  Run(GetOpenFileNameA, {[&] {
                           for (char letter : GetParam().letters) TypeInList(letter);
                           selected = SelectedRow();
                           field = Text(kFileName);
                         },
                         [&] { screen->PressKey(VK_ESCAPE); }});
  EXPECT_EQ(selected, GetParam().selected);
  // Folder rows start with '[' and leave the name field alone, so only file rows are checked
  // against it.
  if (GetParam().selected.front() != '[') {
    EXPECT_EQ(field, GetParam().selected) << "a file's name goes to the field";
  }
}

// In 'sz', 'z' matches nothing, so the '[sub]' row chosen by 's' stays selected.
INSTANTIATE_TEST_SUITE_P(
    Letters, TypeAheadTest,
    ::testing::Values(TypeAheadCase{"FolderByItsName", "s", "[sub]"}, TypeAheadCase{"CaseIgnored", "A", "a.bmp"},
                      TypeAheadCase{"FoldersBeforeFiles", "b", "[bin]"}, TypeAheadCase{"SecondPressGoesOn", "bb", "B.BMP"},
                      TypeAheadCase{"ThirdPressGoesOn", "bbb", "bob.bmp"}, TypeAheadCase{"GoesRound", "bbbb", "[bin]"},
                      TypeAheadCase{"NoMatchKeepsTheRow", "sz", "[sub]"}),
    [](const ::testing::TestParamInfo<TypeAheadCase>& info) { return std::string(info.param.name); });

}  // namespace
