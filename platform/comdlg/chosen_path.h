// Turning what the user typed in a file dialog into a full path, and taking paths apart.
// Paths are the host's: absolute ones start with '/'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brisvo::comdlg {

// The typed text without blanks around it.
std::string_view TrimTyped(std::string_view typed);

// The full path that `typed` names, seen from `folder` (absolute): a leading "~" or "~/"
// stands for $HOME, a text starting with '/' is whole, anything else is relative. "." and
// ".." are resolved; no trailing '/' is kept except for "/" itself.
std::string ResolveTyped(std::string_view typed, const std::string& folder);

// `path` with ".<extension>" added when its last component has no '.' at all.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);

// The folder part of an absolute path ("/a/b" -> "/a", "/a" -> "/").
std::string FolderOf(const std::string& path);

// Where the last component starts, and where its extension starts (just after the last
// '.' of that component; 0 when it has none).
struct PathParts {
  std::size_t nameOffset = 0;
  std::size_t extensionOffset = 0;
};
PathParts SplitPath(std::string_view path);

// The path of the process's current folder; "/" when it cannot be read.
std::string CurrentFolder();

// Whether `path` is an existing folder / an existing thing that is not a folder.
bool IsFolder(const std::string& path);
bool IsExistingFile(const std::string& path);

}  // namespace brisvo::comdlg
