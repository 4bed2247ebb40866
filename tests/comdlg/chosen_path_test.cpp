/*
 * Checks the dialog's window-free path helpers: resolving typed text against a folder, adding a
 * default extension, splitting a path into parts, shortening a path to a width, listing a folder
 * through a filter, and choosing where a dialog starts. The listing and starting-place tests share
 * the FolderTree fixture. It builds a scratch folder holding files and subfolders, some of them
 * dot-named. It also restores the current folder afterwards, because the starting-place cases
 * change it. HomeAt pins $HOME so that the tilde cases have fixed answers.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "comdlg/chosen_path.h"
#include "comdlg/fitted_path.h"
#include "comdlg/folder_listing.h"
#include "comdlg/starting_place.h"
#include "support/scratch_folder.h"

namespace {

using namespace brisvo::comdlg;
namespace fs = std::filesystem;

// Sets $HOME for one test and puts it back.
class HomeAt {
 public:
  // Records whether $HOME existed at all, so that the destructor can tell a variable to restore
  // from one to remove. The overwrite flag 1 replaces any value.
  explicit HomeAt(const char* home) {
    if (const char* old = std::getenv("HOME")) saved_ = old, had_ = true;
    setenv("HOME", home, 1);
  }
  // Undoes the constructor: the saved value goes back if there was one, and otherwise the variable
  // the constructor created is removed.
  ~HomeAt() {
    if (had_) setenv("HOME", saved_.c_str(), 1);
    else unsetenv("HOME");
  }

 private:
  std::string saved_;
  bool had_ = false;
};

struct ResolveCase {
  const char* typed;
  const char* expected;
};

TEST(ChosenPath, ResolvesTypedTextFromTheFolder) {
  const HomeAt home("/home/pat");
  // Surrounding spaces are dropped, and '.' and '..' are folded. '..' above the root stays at the
  // root, so '../../..' from /pics gives '/'. Only a bare '~' or a '~/' prefix expands to $HOME;
  // '~pat' and 'a~' stay plain names inside /pics. A trailing slash is dropped, so 'sub/' gives
  // /pics/sub.
  const ResolveCase cases[] = {
      {"a.bmp", "/pics/a.bmp"},
      {"  a.bmp  ", "/pics/a.bmp"},
      {"sub/a.bmp", "/pics/sub/a.bmp"},
      {"/other/b.bmp", "/other/b.bmp"},
      {"../b.bmp", "/b.bmp"},
      {"./x/../c", "/pics/c"},
      {"sub/", "/pics/sub"},
      {"/", "/"},
      {"..", "/"},
      {"../../..", "/"},
      {"~", "/home/pat"},
      {"~/p.bmp", "/home/pat/p.bmp"},
      {"~pat/p.bmp", "/pics/~pat/p.bmp"},
      {"a~", "/pics/a~"},
  };
  for (const ResolveCase& c : cases) EXPECT_EQ(ResolveTyped(c.typed, "/pics"), c.expected) << c.typed;
  // Joining to the root adds no second slash: 'x' in '/' is '/x'.
  EXPECT_EQ(ResolveTyped("x", "/"), "/x");
}

TEST(ChosenPath, AddsTheDefaultExtensionOnlyToANameWithoutADot) {
  // Only the last component decides. '/p.d/name' still gets '.bmp' although its folder has a dot,
  // a trailing dot alone ('name.') counts as having an extension, and an empty default changes
  // nothing.
  EXPECT_EQ(WithDefaultExtension("/p/name", "bmp"), "/p/name.bmp");
  EXPECT_EQ(WithDefaultExtension("/p/name.png", "bmp"), "/p/name.png");
  EXPECT_EQ(WithDefaultExtension("/p/name.", "bmp"), "/p/name.");
  EXPECT_EQ(WithDefaultExtension("/p.d/name", "bmp"), "/p.d/name.bmp");
  EXPECT_EQ(WithDefaultExtension("/p/name", ""), "/p/name");
}

TEST(ChosenPath, SplitsPathsIntoFolderNameAndExtension) {
  EXPECT_EQ(FolderOf("/a/b/c.bmp"), "/a/b");
  EXPECT_EQ(FolderOf("/c.bmp"), "/");
  // For '/a.d/b/c.bmp' the name 'c.bmp' starts at offset 7, and 'bmp' starts at 9, just past the
  // last dot. A dot only in the folder gives extensionOffset 0, meaning none. A trailing dot gives
  // the offset past it, which is 8, the full length, for '/a/name.'.
  const PathParts parts = SplitPath("/a.d/b/c.bmp");
  EXPECT_EQ(parts.nameOffset, 7u);
  EXPECT_EQ(parts.extensionOffset, 9u);
  EXPECT_EQ(SplitPath("/a.d/name").extensionOffset, 0u);
  EXPECT_EQ(SplitPath("/a/name.").extensionOffset, 8u);
}

TEST(FittedPath, KeepsWhatFitsAndShortensTheFrontOtherwise) {
  // One width unit per character, so each expected string can be checked by its length.
  const auto width = [](std::string_view text) { return static_cast<int>(text.size()); };
  EXPECT_EQ(FitPath("/home/pat/pictures", 40, width), "/home/pat/pictures");
  // When the whole path is too wide, leading folders are dropped whole and replaced by '...'; at
  // 16, '.../pat/pictures' is exactly 16 wide. At 8 even '.../pictures' (12) is too wide, so the
  // last name is cut to '...tures'. At 2 only the ellipsis is left, even though it is wider than
  // asked.
  EXPECT_EQ(FitPath("/home/pat/pictures", 16, width), ".../pat/pictures");
  EXPECT_EQ(FitPath("/home/pat/pictures", 12, width), ".../pictures");
  EXPECT_EQ(FitPath("/home/pat/pictures", 8, width), "...tures");
  EXPECT_EQ(FitPath("/home/pat/pictures", 2, width), "...");
}

class FolderTree : public ::testing::Test {
 protected:
  // Makes five files and three folders, two of them dot-named, then saves the current folder
  // because one test moves it.
  void SetUp() override {
    root = brisvo::test::MakeScratchFolder("comdlg-tree");
    ASSERT_FALSE(root.empty());
    for (const char* name : {"a.bmp", "B.BMP", "c.txt", "Zed.bmp", ".hidden.bmp"}) std::ofstream(root + "/" + name) << "x";
    for (const char* name : {"sub", "Alpha", ".git"}) fs::create_directory(root + "/" + name);
    original = fs::current_path();
  }
  // Moves back to the saved folder before deleting the tree, so that the next test does not start
  // inside a removed folder. Removal errors are ignored.
  void TearDown() override {
    fs::current_path(original);
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::string root;
  fs::path original;
};

// Turns entries into their display text through RowText, which is where folders get their
// brackets.
std::vector<std::string> RowsOf(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> rows;
  for (const FolderEntry& entry : entries) rows.push_back(RowText(entry));
  return rows;
}

// Expected order: '[..]' first, then folders, then files, each group sorted ignoring case (a, B,
// Zed), with dot-names left out even when they match. Matching ignores case, so '*.BMP' in the
// third list catches 'a.bmp'.
TEST_F(FolderTree, ListsTheWayUpFoldersThenMatchingFilesSortedWithoutHiddenOnes) {
  EXPECT_EQ(RowsOf(ListFolder(root, "*.bmp")),
            (std::vector<std::string>{"[..]", "[Alpha]", "[sub]", "a.bmp", "B.BMP", "Zed.bmp"}));
  EXPECT_EQ(RowsOf(ListFolder(root, "*.*")),
            (std::vector<std::string>{"[..]", "[Alpha]", "[sub]", "a.bmp", "B.BMP", "c.txt", "Zed.bmp"}));
  EXPECT_EQ(RowsOf(ListFolder(root, "*.txt;*.BMP")),
            (std::vector<std::string>{"[..]", "[Alpha]", "[sub]", "a.bmp", "B.BMP", "c.txt", "Zed.bmp"}));
}

// At '/' the first row is not the way up. A folder that does not exist still lists '[..]' so that
// there is a way out.
TEST_F(FolderTree, TheRootHasNoWayUpAndAMissingFolderOnlyTheWayUp) {
  const std::vector<FolderEntry> top = ListFolder("/", "*.*");
  ASSERT_FALSE(top.empty());
  EXPECT_NE(top.front().kind, EntryKind::Parent);
  EXPECT_EQ(RowsOf(ListFolder(root + "/missing", "*.*")), (std::vector<std::string>{"[..]"}));
}

TEST_F(FolderTree, StartsInTheFolderOfTheGivenPathElseTheInitialFolderElseTheCurrentOne) {
  // Moves the process into sub so that the last fallback has a known answer. The order tried is
  // the given path's folder if it exists, then the initial folder, then the current folder, and
  // the name part is kept even when its folder is missing. A relative path such as 'Alpha/z.bmp'
  // is taken from the initial folder. A path naming an existing folder, with or without a slash,
  // gives that folder and an empty name.
  fs::current_path(root + "/sub");
  const struct {
    std::string file;
    const char* initial;
    std::string folder;
    std::string name;
  } cases[] = {
      {root + "/Alpha/x.bmp", nullptr, root + "/Alpha", "x.bmp"},
      {root + "/Alpha/x.bmp", root.c_str(), root + "/Alpha", "x.bmp"},
      {root + "/missing/x.bmp", root.c_str(), root, "x.bmp"},
      {root + "/missing/x.bmp", nullptr, root + "/sub", "x.bmp"},
      {root + "/Alpha", nullptr, root + "/Alpha", ""},
      {root + "/Alpha/", nullptr, root + "/Alpha", ""},
      {"", root.c_str(), root, ""},
      {"", nullptr, root + "/sub", ""},
      {"", "/no/such/folder", root + "/sub", ""},
      {"y.bmp", root.c_str(), root, "y.bmp"},
      {"Alpha/z.bmp", root.c_str(), root + "/Alpha", "z.bmp"},
  };
  for (const auto& c : cases) {
    const StartingPlace place = FindStartingPlace(c.file, c.initial);
    EXPECT_EQ(place.folder, c.folder) << c.file << " / " << (c.initial ? c.initial : "null");
    EXPECT_EQ(place.name, c.name) << c.file << " / " << (c.initial ? c.initial : "null");
  }
}

}  // namespace
