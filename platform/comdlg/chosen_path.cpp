/*
 * Turns text typed in a file dialog into an absolute, normalised path, and takes paths apart at
 * their last '/' and '.'. ResolveTyped trims the text, expands a leading home prefix, joins
 * relative text to the folder and normalises it lexically. The file-system queries report errors
 * as false or "/" instead of throwing.
 */
#include "comdlg/chosen_path.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace brisvo::comdlg {
namespace {

namespace fs = std::filesystem;

// "~" and "~/rest" only; "~name" is an ordinary name here.
std::string ExpandHome(std::string_view text) {
  const char* home = std::getenv("HOME");
  // With HOME unset or empty, "~" stays as typed and is then resolved as a relative name.
  if (!home || !*home || text.empty() || text.front() != '~') return std::string(text);
  if (text.size() == 1) return home;
  if (text[1] != '/') return std::string(text);
  // substr(1) keeps the slash: HOME "/home/u" and "~/doc" give "/home/u/doc".
  return std::string(home) + std::string(text.substr(1));
}

}  // namespace

std::string_view TrimTyped(std::string_view typed) {
  while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.front()))) typed.remove_prefix(1);
  while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back()))) typed.remove_suffix(1);
  return typed;
}

std::string ResolveTyped(std::string_view typed, const std::string& folder) {
  const std::string expanded = ExpandHome(TrimTyped(typed));
  fs::path path = expanded;
  if (!path.is_absolute()) path = fs::path(folder) / path;
  // Normalising is lexical, so ".." drops the previous component even past a symbolic link:
  // "/a/b/../c/" becomes "/a/c/", which the loop below trims to "/a/c".
  std::string normal = path.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal.empty() ? "/" : normal;
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
  if (extension.empty()) return path;
  const PathParts parts = SplitPath(path);
  // Offset 0 means the last component has no dot; a name offset at the end means a trailing '/',
  // with nothing to extend.
  if (parts.extensionOffset != 0 || parts.nameOffset >= path.size()) return path;
  return path + "." + std::string(extension);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  const std::size_t slash = path.rfind('/');
  parts.nameOffset = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot before the last '/' belongs to a folder, so "/a.b/c" has no extension.
  if (dot != std::string_view::npos && dot >= parts.nameOffset) parts.extensionOffset = dot + 1;
  return parts;
}

std::string CurrentFolder() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  if (error || !current.is_absolute()) return "/";
  return current.string();
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool IsExistingFile(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

}  // namespace brisvo::comdlg
