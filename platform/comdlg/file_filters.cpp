/*
 * Reads a caller's filter list, ended by an empty string, into display and pattern pairs, and
 * matches file names against ';'-separated wildcard patterns, case ignored. IsWildcard tells a
 * typed listing request from a file name.
 */
#include "comdlg/file_filters.h"

#include <cctype>
#include <cstring>

namespace brisvo::comdlg {
namespace {

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<FileFilter> ParseFilterList(const char* list) {
  std::vector<FileFilter> filters;
  if (!list) return filters;
  const char* at = list;
  while (*at) {
    FileFilter filter;
    filter.display = at;
    // Steps over the string and its NUL: "Text\0*.txt\0\0" gives one filter, then stops at the
    // empty string.
    at += filter.display.size() + 1;
    if (!*at) break;
    filter.patterns = at;
    at += filter.patterns.size() + 1;
    filters.push_back(std::move(filter));
  }
  return filters;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Shortcut so that "*.*" also matches names without a dot.
  if (pattern == "*" || pattern == "*.*") return true;
  // Greedy match that falls back to the last '*' seen: linear in practice, never exponential.
  std::size_t n = 0, p = 0;
  std::size_t starAt = std::string_view::npos, nameAtStar = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      nameAtStar = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // On a mismatch the last '*' takes one more character and matching restarts after it:
      // "ab.txt" against "*.txt" retries from 'b', then from '.', which matches.
      p = starAt + 1;
      n = ++nameAtStar;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars match nothing, so "abc" matches "abc*".
  return p == pattern.size();
}

bool MatchesAnyPattern(std::string_view name, std::string_view patterns) {
  if (Trimmed(patterns).empty()) return true;
  while (true) {
    const std::size_t end = patterns.find(';');
    const std::string_view one = Trimmed(patterns.substr(0, end));
    // Empty entries, as in "*.a;;*.b", are skipped.
    if (!one.empty() && MatchesPattern(name, one)) return true;
    if (end == std::string_view::npos) return false;
    patterns.remove_prefix(end + 1);
  }
}

bool IsWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace brisvo::comdlg
