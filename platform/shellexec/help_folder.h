// Where the help document lives, and how a path in the Windows form finds it there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisvo::shellexec {

// "X:\..." or "X:/...": a drive letter, a colon and a separator.
bool IsWindowsFormPath(std::string_view path);

// The last part of a Windows-form path: the text after its last '\' or '/'.
std::string_view FileNamePart(std::string_view path);

// The folders searched, in order: `help` beside the binary (the build tree), then
// `../share/brisvo-viewer` from the binary's folder (an installed program).
std::vector<std::string> DefaultHelpFolders();

// Replaces the folders searched; an empty list restores the defaults.
void SetHelpFoldersForTests(std::vector<std::string> folders);

// The first regular file named `name` in the help folders; none for a name that is
// empty, "." or "..".
std::optional<std::string> FindHelpDocument(std::string_view name);

}  // namespace brisvo::shellexec
