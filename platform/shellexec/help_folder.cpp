// Finding the help document next to the program.
#include "shellexec/help_folder.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace brisvo::shellexec {
namespace {

// The list is allocated once and never deleted, so it stays usable while statics are destroyed;
// when it is empty, FindHelpDocument falls back to DefaultHelpFolders.
std::vector<std::string>& ReplacedFolders() {
  static auto* folders = new std::vector<std::string>;
  return *folders;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Resolves the /proc/self/exe link. On any error it returns an empty path, which
// DefaultHelpFolders turns into an empty list.
std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

bool IsWindowsFormPath(std::string_view path) {
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
         IsSeparator(path[2]);
}

std::string_view FileNamePart(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/");
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::vector<std::string> DefaultHelpFolders() {
  const std::filesystem::path folder = ProgramFolder();
  if (folder.empty()) return {};
  // lexically_normal removes the "..": for a binary in /opt/app/bin this gives /opt/app/bin/help
  // and /opt/app/share/brisvo-viewer.
  return {(folder / "help").lexically_normal().string(),
          (folder / ".." / "share" / "brisvo-viewer").lexically_normal().string()};
}

void SetHelpFoldersForTests(std::vector<std::string> folders) { ReplacedFolders() = std::move(folders); }

std::optional<std::string> FindHelpDocument(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  // A replaced list takes the place of the defaults entirely; it does not add to them.
  const std::vector<std::string> folders = ReplacedFolders().empty() ? DefaultHelpFolders() : ReplacedFolders();
  for (const std::string& folder : folders) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / std::string(name);
    std::error_code error;
    // The error is ignored, so a folder that cannot be queried counts as no match and the search
    // moves on to the next folder.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.lexically_normal().string();
  }
  return std::nullopt;
}

}  // namespace brisvo::shellexec
