// The filter list of an open or save dialog: pairs of display text and patterns
// ("Bitmap Files (*.BMP)", "*.bmp"), and matching file names against the patterns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brisvo::comdlg {

struct FileFilter {
  std::string display;  // what the "Files of type" list shows
  std::string patterns;  // one or more wildcard patterns separated by ';'
};

// Reads the caller's list: NUL-terminated strings in pairs, ended by an empty string.
// A display text left without its pattern is dropped. Null gives no filters.
std::vector<FileFilter> ParseFilterList(const char* list);

// Whether `name` matches `pattern` ('*' any run, '?' one character), case ignored.
// "*.*" and "*" match every name, with or without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Whether `name` matches one of the ';'-separated patterns (blanks around each ignored).
// An empty list matches every name.
bool MatchesAnyPattern(std::string_view name, std::string_view patterns);

// Whether typed text asks for a listing rather than a file: it holds '*' or '?'.
bool IsWildcard(std::string_view text);

}  // namespace brisvo::comdlg
