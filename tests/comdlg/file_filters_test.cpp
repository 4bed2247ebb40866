/*
 * Checks the filter list parser and the wildcard matcher used to fill the dialog's list. The list
 * is read as pairs of NUL-ended strings up to an empty one, and a display text with no pattern
 * after it is not kept. Matching ignores case, takes ';'-separated patterns with spaces around
 * them, and supports '*' and '?'.
 */
#include <gtest/gtest.h>

#include <string>

#include "comdlg/file_filters.h"

namespace {

using namespace brisvo::comdlg;

TEST(FileFilters, ReadsThePairsUpToTheEmptyString) {
  const char list[] = "Bitmap Files (*.BMP)\0*.bmp\0All Files (*.*)\0*.*\0";
  const std::vector<FileFilter> filters = ParseFilterList(list);
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].display, "Bitmap Files (*.BMP)");
  EXPECT_EQ(filters[0].patterns, "*.bmp");
  EXPECT_EQ(filters[1].display, "All Files (*.*)");
  EXPECT_EQ(filters[1].patterns, "*.*");
}

// 'A\0*.a\0B\0' gives one filter: the trailing 'B' has no pattern, so it is not kept.
TEST(FileFilters, ALoneDisplayTextAndANullListGiveNoFilter) {
  const char lone[] = "Pictures\0";
  EXPECT_TRUE(ParseFilterList(lone).empty());
  EXPECT_TRUE(ParseFilterList(nullptr).empty());
  const char oneAndLone[] = "A\0*.a\0B\0";
  ASSERT_EQ(ParseFilterList(oneAndLone).size(), 1u);
}

struct MatchCase {
  const char* name;
  const char* patterns;
  bool matches;
};

TEST(FileFilters, MatchesNamesCaseIgnored) {
  // '*.*' also matches a name with no dot. An empty pattern list matches anything, while a list of
  // blanks and separators matches nothing.
  const MatchCase cases[] = {
      {"a.bmp", "*.bmp", true},
      {"B.BMP", "*.bmp", true},
      {"c.Bmp", "*.bmp", true},
      {"c.txt", "*.bmp", false},
      {"x.bmpx", "*.bmp", false},
      {"bmp", "*.bmp", false},
      {".bmp", "*.bmp", true},
      {"archive.tar.bmp", "*.bmp", true},
      {"README", "*.*", true},
      {"c.txt", "*.*", true},
      {"anything", "*", true},
      {"c.txt", "*.bmp;*.txt", true},
      {"c.dib", "*.bmp; *.DIB", true},
      {"c.png", "*.bmp;*.txt", false},
      {"a1.bmp", "a?.bmp", true},
      {"a12.bmp", "a?.bmp", false},
      {"abcabd", "*abd", true},
      {"abcab", "*abd", false},
      {"picture", "pic*e", true},
      {"any", "", true},
      {"any", " ; ", false},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(MatchesAnyPattern(c.name, c.patterns), c.matches) << c.name << " against " << c.patterns;
}

TEST(FileFilters, AManyStarPatternOnALongNameEnds) {
  // A 5000-character name against nine stars: the test checks that the matcher both finishes and
  // gives the right answer either way.
  const std::string name(5000, 'a');
  EXPECT_FALSE(MatchesPattern(name, "*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesPattern(name, "*a*a*a*a*a*a*a*a*"));
}

TEST(FileFilters, WildcardsAreStarAndQuestionMark) {
  EXPECT_TRUE(IsWildcard("*.txt"));
  EXPECT_TRUE(IsWildcard("a?"));
  EXPECT_FALSE(IsWildcard("a.txt"));
}

}  // namespace
