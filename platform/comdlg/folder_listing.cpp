/*
 * Works out what a file dialog lists for one folder. ListFolder walks the folder once and splits
 * the names into sub-folders and regular files, keeping only the files that MatchesAnyPattern
 * accepts for the dialog's patterns. It sorts each group with Before and joins them after the way
 * up. RowText then turns each resulting entry into the text of its row.
 */
#include "comdlg/folder_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "comdlg/file_filters.h"

namespace brisvo::comdlg {
namespace {

namespace fs = std::filesystem;

// Alphabetical with case ignored; names differing only in case keep a fixed order.
bool Before(const std::string& a, const std::string& b) {
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  // Comparing both ways finds names equal but for case: for "Readme" and "readme" both are false.
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                 [&](char x, char y) { return lower(x) < lower(y); });
  const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                    [&](char x, char y) { return lower(x) < lower(y); });
  if (less != greater) return less;
  // For such a tie, plain byte order decides, so "Readme" comes before "readme" because 'R' < 'r'.
  return a < b;
}

}  // namespace

std::string RowText(const FolderEntry& entry) {
  switch (entry.kind) {
    case EntryKind::Parent: return "[..]";
    case EntryKind::Folder: return "[" + entry.name + "]";
    case EntryKind::File: break;
  }
  return entry.name;
}

std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view patterns) {
  std::vector<std::string> folders, files;
  std::error_code error;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  // An error opening or advancing ends the walk; names gathered before it are still listed, and a
  // folder that cannot be opened gives none.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code statError;
    // Both tests follow symbolic links, so a link to a folder lists as a folder; a broken link or
    // any other kind of entry is dropped.
    if (it->is_directory(statError)) {
      folders.push_back(std::move(name));
    } else if (it->is_regular_file(statError)) {
      if (MatchesAnyPattern(name, patterns)) files.push_back(std::move(name));
    }
  }
  std::sort(folders.begin(), folders.end(), Before);
  std::sort(files.begin(), files.end(), Before);

  std::vector<FolderEntry> entries;
  entries.reserve(folders.size() + files.size() + 1);
  // Only the exact string "/" counts as the root; every other path gets the way up.
  if (folder != "/") entries.push_back({EntryKind::Parent, {}});
  for (std::string& name : folders) entries.push_back({EntryKind::Folder, std::move(name)});
  for (std::string& name : files) entries.push_back({EntryKind::File, std::move(name)});
  return entries;
}

}  // namespace brisvo::comdlg
