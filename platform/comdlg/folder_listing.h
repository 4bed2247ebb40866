// What a file dialog's list shows for one folder: the way up, the sub-folders, then the
// files that match the filter, each group in alphabetical order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brisvo::comdlg {

enum class EntryKind { Parent, Folder, File };

struct FolderEntry {
  EntryKind kind;
  std::string name;  // empty for the way up
};

// The row a list shows for an entry: "[..]", "[name]" or the file name.
std::string RowText(const FolderEntry& entry);

// Lists `folder` (an absolute path). Names starting with '.' are hidden; the way up is
// left out at "/". An unreadable folder lists only the way up.
std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view patterns);

}  // namespace brisvo::comdlg
