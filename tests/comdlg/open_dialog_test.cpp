/*
 * Runs the open and save dialogs end to end in the shared fixture's scratch folder. Each dialog is
 * driven by a script of steps, and each step runs when the dialog next waits for input. Values
 * seen while a dialog is up are copied into locals inside the steps and checked after Run returns,
 * when the dialog is gone. Results are read from the record's path and title buffers, offsets and
 * filter index, and from CommDlgExtendedError. The groups cover what the dialog shows on opening,
 * filters, typed names, folder navigation, cancelling, buffer room, records it refuses, and its
 * size and colours.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "comdlg_fixture.h"

namespace {

using namespace comdlg_fixture;
using Rows_ = std::vector<std::string>;

// ---- What the dialog shows when it opens ----

TEST_F(FileDialogTest, OpenDialogIsModalOnItsOwnerAndStartsWhereThePathIs) {
  // A full file path gives both the starting folder and the name put in the field.
  SetPath(root + "/a.bmp");
  bool ownerDisabled = false, ownedModal = false;
  std::string caption, lookIn, folder, field, button, cancel, shownType;
  int focus = 0;
  LRESULT filter = -1;
  Rows_ rows;
  // Every reading is taken in one step while the dialog is up; Esc then ends it, which is why the
  // result is FALSE.
  const BOOL result = Run(GetOpenFileNameA, {[&] {
                            ownerDisabled = !IsWindowEnabled(owner);
                            // Looks up the display's record for the dialog's top-level window to
                            // check that it is modal and owned by the owner's top-level window.
                            const auto info = screen->Find(brisvo::user::FindWindowRecord(Dialog())->top->displayId);
                            ownedModal = info && info->modal &&
                                         info->owner == brisvo::user::FindWindowRecord(owner)->top->displayId;
                            caption = WindowText(Dialog());
                            lookIn = Text(kFolderLabel);
                            folder = Text(kFolderPath);
                            field = Text(kFileName);
                            button = Text(IDOK);
                            cancel = Text(IDCANCEL);
                            shownType = Text(kFileType);
                            focus = FocusId();
                            filter = ShownFilter();
                            rows = Rows();
                            screen->PressKey(VK_ESCAPE);
                          }});
  EXPECT_FALSE(result);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(ownedModal);
  // Checked after Run: closing the dialog enables the owner again.
  EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner takes its input back";
  EXPECT_EQ(caption, "Open");
  EXPECT_EQ(lookIn, "Look in:");
  EXPECT_EQ(folder, root);
  EXPECT_EQ(field, "a.bmp");
  EXPECT_EQ(focus, kFileName);
  EXPECT_EQ(button, "&Open");
  EXPECT_EQ(cancel, "Cancel");
  EXPECT_EQ(filter, 0);
  EXPECT_EQ(shownType, "Bitmap Files (*.BMP)");
  // Under the first filter c.txt is not listed; '[..]' comes first, then folders, then files.
  EXPECT_EQ(rows, (Rows_{"[..]", "[sub]", "a.bmp", "B.BMP"}));
}

TEST_F(FileDialogTest, StartsInTheInitialFolderWhenThePathHasNone) {
  record.lpstrInitialDir = nullptr;
  // With lpstrInitialDir null, the folder comes from the path itself.
  SetPath(root + "/sub/d.bmp");
  std::string folder, field;
  Run(GetOpenFileNameA, {[&] {
        folder = Text(kFolderPath);
        field = Text(kFileName);
        screen->PressKey(VK_ESCAPE);
      }});
  EXPECT_EQ(folder, root + "/sub");
  EXPECT_EQ(field, "d.bmp");

  // An empty path falls back to lpstrInitialDir and leaves the name field empty.
  SetPath("");
  const std::string initial = root + "/sub";
  // initial lives until the end of the test, so the pointer in the record stays valid while the
  // dialog reads it.
  record.lpstrInitialDir = initial.c_str();
  Run(GetOpenFileNameA, {[&] {
        folder = Text(kFolderPath);
        field = Text(kFileName);
        screen->PressKey(VK_ESCAPE);
      }});
  EXPECT_EQ(folder, root + "/sub");
  EXPECT_EQ(field, "");
}

TEST_F(FileDialogTest, StartsInTheCurrentFolderWithNeitherPathNorInitialFolder) {
  // Saved and restored here by hand, since this fixture's TearDown does not restore the current
  // folder.
  const fs::path original = fs::current_path();
  fs::current_path(root + "/sub");
  std::string folder;
  Run(GetOpenFileNameA, {[&] {
        folder = Text(kFolderPath);
        screen->PressKey(VK_ESCAPE);
      }});
  // Moves out before TearDown deletes the tree that the process was sitting in.
  fs::current_path(original);
  EXPECT_EQ(folder, root + "/sub");
}

TEST_F(FileDialogTest, TheTitleReplacesTheCaption) {
  record.lpstrTitle = "Pick a picture";
  std::string caption;
  Run(GetOpenFileNameA, {[&] {
        caption = WindowText(Dialog());
        screen->PressKey(VK_ESCAPE);
      }});
  EXPECT_EQ(caption, "Pick a picture");
}

TEST_F(FileDialogTest, TabGoesNameTypeListOpenCancel) {
  std::vector<int> order;
  // Five Tabs round the dialog and back to the name, then Esc ends it.
  std::vector<std::function<void()>> steps;
  // Each step reads the focus before pressing Tab, so six readings cover five moves and show focus
  // coming back to the name field.
  for (int tab = 0; tab < 5; ++tab)
    steps.push_back([&] {
      order.push_back(FocusId());
      screen->PressKey(VK_TAB);
    });
  steps.push_back([&] {
    order.push_back(FocusId());
    screen->PressKey(VK_ESCAPE);
  });
  Run(GetOpenFileNameA, steps);
  EXPECT_EQ(order, (std::vector<int>{kFileName, kFileType, kFolderList, IDOK, IDCANCEL, kFileName}));
}

// ---- Filters ----

TEST_F(FileDialogTest, TheFirstFilterShowsBitmapsOfAnyCaseAndAllFilesShowsTheRest) {
  // In the first step, Tab moves from the name field to the type box, where Down picks the next
  // filter. The list is refilled before the second step reads it.
  SetPath(root + "/");
  Rows_ first, all;
  std::string shownType;
  const BOOL result = Run(GetOpenFileNameA, {[&] {
                                              first = Rows();
                                              screen->PressKey(VK_TAB);
                                              screen->PressKey(VK_DOWN);
                                            },
                                            [&] {
                                              all = Rows();
                                              shownType = Text(kFileType);
                                              screen->PressKey(VK_ESCAPE);
                                            }});
  EXPECT_FALSE(result);
  EXPECT_EQ(first, (Rows_{"[..]", "[sub]", "a.bmp", "B.BMP"}));
  EXPECT_EQ(all, (Rows_{"[..]", "[sub]", "a.bmp", "B.BMP", "c.txt"}));
  EXPECT_EQ(shownType, "All Files (*.*)");
  // A cancel writes nothing back, so the 0 set by the fixture remains.
  EXPECT_EQ(record.nFilterIndex, 0u) << "a cancel leaves the filter index alone";
}

TEST_F(FileDialogTest, TheFilterIndexChoosesTheFirstFilterShownAndConfirmingStoresTheOneShown) {
  // nFilterIndex is one-based, with 0 standing for the first filter, and an index past the two
  // filters (3) also falls back to the first. On OK the shown filter's one-based index is written
  // back: index 2 shows filter 1 and stores 2, and index 0 stores 1.
  const struct {
    DWORD index;
    LRESULT shown;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}};
  for (const auto& c : cases) {
    record.nFilterIndex = c.index;
    SetPath(root + "/");
    LRESULT shown = -1;
    const BOOL result = Run(GetOpenFileNameA, {[&] {
                                                 shown = ShownFilter();
                                                 TypeAndEnter("a.bmp");
                                               }});
    EXPECT_TRUE(result);
    EXPECT_EQ(shown, c.shown) << c.index;
    EXPECT_EQ(record.nFilterIndex, static_cast<DWORD>(c.shown + 1)) << c.index;
  }
}

TEST_F(FileDialogTest, AWildcardTypedListsWhatItMatches) {
  SetPath(root + "/");
  Rows_ rows;
  std::string field;
  // Enter on a wildcard refilters the list with it instead of confirming; the pattern stays in the
  // field, and the dialog stays open for the next step.
  Run(GetOpenFileNameA, {[&] { TypeAndEnter("*.txt"); },
                         [&] {
                           rows = Rows();
                           field = Text(kFileName);
                           screen->PressKey(VK_ESCAPE);
                         }});
  EXPECT_EQ(rows, (Rows_{"[..]", "[sub]", "c.txt"}));
  EXPECT_EQ(field, "*.txt");
}

// ---- Names typed, and the result ----

struct TypedCase {
  const char* typed;     // "{root}" stands for the temporary folder
  const char* expected;  // relative to the temporary folder
  const char* title;
  WORD extensionFromEnd;  // nFileExtension counted back from the end; 0: none
};

// Replaces only the first '{root}', which is all any case uses.
std::string WithRoot(std::string text, const std::string& root) {
  const std::size_t at = text.find("{root}");
  if (at != std::string::npos) text.replace(at, 6, root);
  return text;
}

TEST_F(FileDialogTest, TypedNamesGiveTheFullPathAndTheBareName) {
  // $HOME is pointed at the scratch folder so that '~/home.bmp' lands inside it, then restored
  // after the loop.
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  setenv("HOME", root.c_str(), 1);
  const TypedCase cases[] = {
      {"a.bmp", "/a.bmp", "a.bmp", 3},
      {"new", "/new.bmp", "new.bmp", 3},
      {"pic.png", "/pic.png", "pic.png", 3},
      {"name.", "/name.", "name.", 0xFFFF},
      {"sub/x", "/sub/x.bmp", "x.bmp", 3},
      {"{root}/sub/y", "/sub/y.bmp", "y.bmp", 3},
      {"{root}/sub/../z.bmp", "/z.bmp", "z.bmp", 3},
      {"~/home.bmp", "/home.bmp", "home.bmp", 3},
      {"  spaced.bmp  ", "/spaced.bmp", "spaced.bmp", 3},
  };
  for (const TypedCase& c : cases) {
    SetPath(root + "/");
    // Filling the title with '#' makes a stale or unterminated title show up in the comparison.
    std::memset(title, '#', sizeof title);
    const BOOL result = Run(GetOpenFileNameA, {[&] { TypeAndEnter(WithRoot(c.typed, root)); }});
    ASSERT_TRUE(result) << c.typed;
    const std::string expected = root + c.expected;
    EXPECT_EQ(std::string(path), expected) << c.typed;
    EXPECT_EQ(std::string(title), c.title) << c.typed;
    // The bare name starts where the title's length ends the full path: for root + '/a.bmp' that
    // is root.size() + 1.
    EXPECT_EQ(record.nFileOffset, expected.size() - std::strlen(c.title)) << c.typed;
    // 0xFFFF marks 'name.', whose extension offset is the full length, on the terminating NUL.
    // Other cases count back from the end, 3 for 'bmp' or 'png'.
    const WORD extension = c.extensionFromEnd == 0xFFFF ? static_cast<WORD>(expected.size())
                                                        : static_cast<WORD>(expected.size() - c.extensionFromEnd);
    EXPECT_EQ(record.nFileExtension, extension) << c.typed;
    EXPECT_EQ(CommDlgExtendedError(), 0u);
  }
  if (home) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}

TEST_F(FileDialogTest, TheOpenDialogTakesAMissingFileAndNeverAsksToReplace) {
  SetPath(root + "/");
  // With no flags, a name that does not exist is returned as typed, with its folder.
  const BOOL missing = Run(GetOpenFileNameA, {[&] { TypeAndEnter("missing.bmp"); }});
  EXPECT_TRUE(missing);
  EXPECT_EQ(std::string(path), root + "/missing.bmp");
  record.Flags = OFN_OVERWRITEPROMPT;  // means nothing to the open dialog
  SetPath(root + "/");
  const BOOL existing = Run(GetOpenFileNameA, {[&] { TypeAndEnter("a.bmp"); }});
  EXPECT_TRUE(existing);
  EXPECT_EQ(std::string(path), root + "/a.bmp");
}

TEST_F(FileDialogTest, FileMustExistKeepsTheDialogOpenOnAMissingName) {
  // OFN_FILEMUSTEXIST turns a missing name into a message box. Step two finds its text among the
  // active window's children and dismisses it with Enter. Step three shows that the same file
  // dialog is active again, then confirms 'a', which becomes a.bmp.
  record.Flags = OFN_FILEMUSTEXIST;
  SetPath(root + "/");
  std::string boxText;
  HWND fileDialog = nullptr;
  bool stillOpen = false;
  const BOOL result = Run(GetOpenFileNameA, {[&] {
                                               fileDialog = Dialog();
                                               TypeAndEnter("missing.bmp");
                                             },
                                             [&] {
                                               for (HWND child : brisvo::user::FindWindowRecord(Dialog())->children)
                                                 if (WindowText(child).find("not found") != std::string::npos)
                                                   boxText = WindowText(child);
                                               screen->PressKey(VK_RETURN);
                                             },
                                             [&] {
                                               stillOpen = Dialog() == fileDialog;
                                               TypeAndEnter("a");
                                             }});
  EXPECT_EQ(boxText, "missing.bmp\nFile not found.\nCheck the file name and try again.");
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(result);
  EXPECT_EQ(std::string(path), root + "/a.bmp");
}

TEST_F(FileDialogTest, PathMustExistKeepsTheDialogOpenOnAMissingFolder) {
  // The same shape with the save dialog and OFN_PATHMUSTEXIST. The box names the full resolved
  // path, and focus goes back to the name field once the box closes.
  record.Flags = OFN_PATHMUSTEXIST;
  SetPath(root + "/");
  std::string boxText;
  int focusAfter = 0;
  const BOOL result = Run(GetSaveFileNameA, {[&] { TypeAndEnter("nowhere/x.bmp"); },
                                             [&] {
                                               for (HWND child : brisvo::user::FindWindowRecord(Dialog())->children)
                                                 if (WindowText(child).find("does not exist") != std::string::npos)
                                                   boxText = WindowText(child);
                                               screen->PressKey(VK_RETURN);
                                             },
                                             [&] {
                                               focusAfter = FocusId();
                                               TypeAndEnter("sub/x");
                                             }});
  EXPECT_EQ(boxText, root + "/nowhere/x.bmp\nThe folder does not exist.\nCheck the path and try again.");
  EXPECT_EQ(focusAfter, kFileName);
  EXPECT_TRUE(result);
  EXPECT_EQ(std::string(path), root + "/sub/x.bmp");
}

// ---- Folders ----

TEST_F(FileDialogTest, DoubleClickingAFolderEntersItAndTheWayUpLeavesIt) {
  SetPath(root + "/");
  std::string inside, back;
  Rows_ insideRows;
  // Moving between folders never ends the dialog; only the last step's typed name does. The
  // result's folder is the one entered last, so d.bmp resolves inside sub.
  const BOOL result = Run(GetOpenFileNameA, {[&] { DoubleClickRow("[sub]"); },
                                             [&] {
                                               inside = Text(kFolderPath);
                                               insideRows = Rows();
                                               DoubleClickRow("[..]");
                                             },
                                             [&] {
                                               back = Text(kFolderPath);
                                               DoubleClickRow("[sub]");
                                             },
                                             [&] { TypeAndEnter("d.bmp"); }});
  EXPECT_EQ(inside, root + "/sub");
  // Inside sub only the way up and d.bmp are listed.
  EXPECT_EQ(insideRows, (Rows_{"[..]", "d.bmp"}));
  EXPECT_EQ(back, root);
  EXPECT_TRUE(result);
  EXPECT_EQ(std::string(path), root + "/sub/d.bmp");
  EXPECT_EQ(std::string(title), "d.bmp");
}

TEST_F(FileDialogTest, TypingAFolderNameOrPathEntersItInsteadOfConfirming) {
  SetPath(root + "/");
  std::string afterName, fieldAfterName, afterPath;
  // 'sub' enters that folder and clears the field, and an absolute folder path moves straight
  // there. 'sub/' enters again, and 'e' then confirms as sub/e.bmp with the default extension.
  const BOOL result = Run(GetOpenFileNameA, {[&] { TypeAndEnter("sub"); },
                                             [&] {
                                               afterName = Text(kFolderPath);
                                               fieldAfterName = Text(kFileName);
                                               TypeAndEnter(root);
                                             },
                                             [&] {
                                               afterPath = Text(kFolderPath);
                                               TypeAndEnter("sub/");
                                             },
                                             [&] { TypeAndEnter("e"); }});
  EXPECT_EQ(afterName, root + "/sub");
  EXPECT_EQ(fieldAfterName, "");
  EXPECT_EQ(afterPath, root);
  EXPECT_TRUE(result);
  EXPECT_EQ(std::string(path), root + "/sub/e.bmp");
}

TEST_F(FileDialogTest, EnterInTheListEntersTheSelectedFolderAndBackspaceGoesUp) {
  SetPath(root + "/");
  std::string inside, up;
  int selectedAfterUp = -2;
  // Two Tabs pass the type box and reach the list. Home then Down selects row 1, '[sub]', since
  // row 0 is '[..]'.
  const BOOL result = Run(GetOpenFileNameA, {[&] {
                                               screen->PressKey(VK_TAB);
                                               screen->PressKey(VK_TAB);  // the folder list
                                               screen->PressKey(VK_HOME);
                                               screen->PressKey(VK_DOWN);  // [sub]
                                               screen->PressKey(VK_RETURN);
                                             },
                                             [&] {
                                               inside = Text(kFolderPath);
                                               // Backspace in the list goes up one folder.
                                               screen->PressKey(VK_BACK);
                                             },
                                             [&] {
                                               up = Text(kFolderPath);
                                               selectedAfterUp = static_cast<int>(
                                                   SendMessageA(Control(kFolderList), LB_GETCURSEL, 0, 0));
                                               screen->PressKey(VK_ESCAPE);
                                             }});
  EXPECT_FALSE(result);
  EXPECT_EQ(inside, root + "/sub");
  EXPECT_EQ(up, root);
  EXPECT_EQ(selectedAfterUp, 1) << "the folder just left is selected";
}

TEST_F(FileDialogTest, ClickingAFilePutsItsNameInTheFieldAndDoubleClickingConfirmsIt) {
  Touch(root + "/README");
  // Filter index 2 is All Files, so README, which has no dot, is listed.
  record.nFilterIndex = 2;
  SetPath(root + "/");
  std::string field;
  const BOOL result = Run(GetOpenFileNameA, {[&] { ClickRow("B.BMP"); },
                                             [&] {
                                               field = Text(kFileName);
                                               DoubleClickRow("README");
                                             }});
  EXPECT_EQ(field, "B.BMP");
  EXPECT_TRUE(result);
  EXPECT_EQ(std::string(path), root + "/README") << "a file chosen in the list is taken as it is";
  EXPECT_EQ(std::string(title), "README");
  // A chosen name without a dot gets nFileExtension 0, whereas a typed 'name.' points at its end.
  EXPECT_EQ(record.nFileExtension, 0);
}

TEST_F(FileDialogTest, AFilePickedInTheListAndConfirmedWithEnterKeepsItsName) {
  Touch(root + "/README");
  record.nFilterIndex = 2;
  SetPath(root + "/");
  // Enter right after a click confirms the selected file unchanged; typing the same name instead
  // adds '.bmp'.
  const BOOL result = Run(GetOpenFileNameA, {[&] {
                                               ClickRow("README");
                                               screen->PressKey(VK_RETURN);
                                             }});
  EXPECT_TRUE(result);
  EXPECT_EQ(std::string(path), root + "/README");
  SetPath(root + "/");
  const BOOL typed = Run(GetOpenFileNameA, {[&] { TypeAndEnter("README"); }});
  EXPECT_TRUE(typed);
  EXPECT_EQ(std::string(path), root + "/README.bmp") << "a typed name without a dot gets the default extension";
}

// ---- Cancel ----

TEST_F(FileDialogTest, CancelEscAndTheCloseBoxChangeNothing) {
  // Three ways out: Esc, a click on Cancel, and a close request sent by the display for the
  // dialog's top-level window.
  const std::vector<std::function<void()>> ways = {
      [this] { screen->PressKey(VK_ESCAPE); },
      [this] { ClickOn(Control(IDCANCEL)); },
      [this] { screen->RequestClose(brisvo::user::FindWindowRecord(Dialog())->top->displayId); },
  };
  for (std::size_t way = 0; way < ways.size(); ++way) {
    SetPath(root + "/a.bmp");
    // The title is filled with '#' and NUL-ended, and both buffers are copied, so the checks
    // compare every byte and not only the strings.
    std::memset(title, '#', sizeof title);
    title[sizeof title - 1] = '\0';
    char pathBefore[sizeof path], titleBefore[sizeof title];
    std::memcpy(pathBefore, path, sizeof path);
    std::memcpy(titleBefore, title, sizeof title);
    // Non-default nFilterIndex and nFileOffset show that a cancel leaves them as they were, even
    // after the type box was switched.
    record.nFilterIndex = 1;
    record.nFileOffset = 77;
    // Tab, Down picks All Files, then two more Tabs pass the list and leave focus on OK, so each
    // way out is tried from there.
    const BOOL result = Run(GetOpenFileNameA, {[&] {
                                                 screen->PressKey(VK_TAB);
                                                 screen->PressKey(VK_DOWN);  // All Files, then give up
                                                 screen->PressKey(VK_TAB);
                                                 screen->PressKey(VK_TAB);
                                               },
                                               [&] { ways[way](); }});
    EXPECT_FALSE(result) << way;
    EXPECT_EQ(CommDlgExtendedError(), 0u) << way;
    EXPECT_EQ(std::memcmp(path, pathBefore, sizeof path), 0) << way;
    EXPECT_EQ(std::memcmp(title, titleBefore, sizeof title), 0) << way;
    EXPECT_EQ(record.nFilterIndex, 1u) << way;
    EXPECT_EQ(record.nFileOffset, 77) << way;
    EXPECT_TRUE(IsWindowEnabled(owner)) << way;
  }
}

// ---- Room for the path ----

TEST_F(FileDialogTest, APathThatDoesNotFitFailsWithBufferTooSmall) {
  // A deep folder so that the chosen path is 259 characters (fits with its NUL) or 260.
  const std::string deep = root + "/" + std::string(200, 'd');
  fs::create_directory(deep);
  // deep.size() + 1 counts the folder and its slash, and 4 counts '.bmp'. So room 'n's plus '.bmp'
  // make 259 characters, which fit with the NUL in the 260-byte buffer.
  const std::size_t room = 259 - (deep.size() + 1) - 4;  // the name's length before ".bmp"
  ASSERT_GT(room, 0u);
  record.lpstrInitialDir = deep.c_str();

  SetPath("");
  const BOOL fits = Run(GetOpenFileNameA, {[&] { TypeAndEnter(std::string(room, 'n') + ".bmp"); }});
  EXPECT_TRUE(fits);
  EXPECT_EQ(std::strlen(path), 259u);

  SetPath("");
  std::memset(title, '#', sizeof title);
  // One more 'n' makes 260 characters, which do not fit with the NUL. The dialog closes with
  // FNERR_BUFFERTOOSMALL, and neither buffer is written.
  const BOOL tooLong = Run(GetOpenFileNameA, {[&] { TypeAndEnter(std::string(room + 1, 'n') + ".bmp"); }});
  EXPECT_FALSE(tooLong);
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_EQ(path[0], '\0') << "nothing written";
  EXPECT_EQ(title[0], '#');
  // After this failure only the owner is left among the top-level windows.
  EXPECT_TRUE(brisvo::user::TopLevelWindows().size() == 1u) << "the dialog is closed";

  SetPath("");
  // Without '.bmp' the typed name alone would fit, at 256 characters, but the default extension
  // brings it to 260.
  const BOOL afterDefault = Run(GetSaveFileNameA, {[&] { TypeAndEnter(std::string(room + 1, 'n')); }});
  EXPECT_FALSE(afterDefault) << "the default extension counts";
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
}

TEST_F(FileDialogTest, ASmallerTitleBufferAlsoLimitsTheName) {
  SetPath(root + "/");
  // The 6-byte title buffer holds five characters and a NUL. 'abc.bmp' (7) fails and leaves the
  // buffer untouched. 'a.bm' (4) fits, and it already has a dot, so no '.bmp' is added.
  char small[6] = "#####";
  record.lpstrFileTitle = small;
  record.nMaxFileTitle = sizeof small;
  EXPECT_FALSE(Run(GetOpenFileNameA, {[&] { TypeAndEnter("abc.bmp"); }}));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
  EXPECT_STREQ(small, "#####");
  SetPath(root + "/");
  EXPECT_TRUE(Run(GetOpenFileNameA, {[&] { TypeAndEnter("a.bm"); }}));
  EXPECT_STREQ(small, "a.bm");
}

// ---- A record the dialog cannot use ----

TEST_F(FileDialogTest, ARecordItCannotUseFailsAtOnce) {
  // A null record and a too-small lStructSize each fail at once with their own extended error; a
  // null lpstrFile counts as an initialisation error.
  EXPECT_FALSE(GetOpenFileNameA(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
  record.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileNameA(&record));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  record.lStructSize = sizeof(OPENFILENAMEA);
  record.lpstrFile = nullptr;
  EXPECT_FALSE(GetSaveFileNameA(&record));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}

TEST_F(FileDialogTest, AStartingNameWithoutItsNulIsReadNoFurtherThanTheBuffer) {
  // Eight 'q's fill the whole buffer with no NUL; the field shows exactly eight, so reading
  // stopped at nMaxFile.
  std::vector<char> exact(8, 'q');  // no NUL inside nMaxFile
  record.lpstrFile = exact.data();
  record.nMaxFile = static_cast<DWORD>(exact.size());
  const std::string initial = root;
  // The folder is given here because the path buffer holds no folder.
  record.lpstrInitialDir = initial.c_str();
  std::string field;
  EXPECT_FALSE(Run(GetOpenFileNameA, {[&] {
                     field = Text(kFileName);
                     screen->PressKey(VK_ESCAPE);
                   }}));
  EXPECT_EQ(field, "qqqqqqqq");
}

// ---- Look ----

TEST_F(FileDialogTest, IsAboutFourHundredByThreeHundredInTheGreyLook) {
  RECT bounds{};
  COLORREF face = 0, list = 0;
  Run(GetOpenFileNameA, {[&] {
        GetWindowRect(Dialog(), &bounds);
        const auto image = screen->Snapshot();
        // The face colour is sampled just inside the dialog's bottom-left corner, and the list
        // colour near the list's bottom, below the few rows it shows.
        face = brisvo::gdi::ColorrefFromPixel(image.At(bounds.left + 4, bounds.bottom - 4));
        RECT listRect{};
        GetWindowRect(Control(kFolderList), &listRect);
        list = brisvo::gdi::ColorrefFromPixel(image.At(listRect.left + 100, listRect.bottom - 6));
        screen->PressKey(VK_ESCAPE);
      }});
  // Width about 420 and height about 300, each within 40 pixels.
  EXPECT_NEAR(bounds.right - bounds.left, 420, 40);
  EXPECT_NEAR(bounds.bottom - bounds.top, 300, 40);
  EXPECT_EQ(face, RGB(192, 192, 192));
  EXPECT_EQ(list, RGB(255, 255, 255));
}

}  // namespace
