// ShellExecuteA's "open": the document's path is worked out, checked, and handed to
// the opener, which runs on its own; the program never waits for it.
#include <strings.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "shellexec/help_folder.h"
#include "shellexec/launcher.h"
#include "win32/shellexec.h"

namespace brisvo::shellexec {
namespace {

constexpr int kStarted = 42;  // any value above 32 means success

HINSTANCE Result(int code) { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(code)); }

// A host path as given, made absolute against `directory` (or the working folder).
std::optional<std::string> HostDocument(const char* file, const char* directory) {
  std::filesystem::path path(file);
  std::error_code error;
  if (path.is_relative()) {
    std::filesystem::path base = directory && *directory ? std::filesystem::path(directory) : std::filesystem::path();
    if (base.is_relative()) base = std::filesystem::current_path(error) / base;
    if (error) return std::nullopt;
    path = base / path;
  }
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  return path.lexically_normal().string();
}

}  // namespace
}  // namespace brisvo::shellexec

using namespace brisvo::shellexec;

HINSTANCE ShellExecuteA(HWND /*owner*/, LPCSTR operation, LPCSTR file, LPCSTR /*parameters*/, LPCSTR directory,
                        int /*show*/) {
  if (operation && strcasecmp(operation, "open") != 0) return Result(SE_ERR_NOASSOC);
  if (!file || !*file) return Result(SE_ERR_FNF);
  const std::optional<std::string> document =
      IsWindowsFormPath(file) ? FindHelpDocument(FileNamePart(file)) : HostDocument(file, directory);
  if (!document) return Result(SE_ERR_FNF);
  return Result(LaunchDetached(LauncherCommand(), *document) ? kStarted : SE_ERR_NOASSOC);
}
