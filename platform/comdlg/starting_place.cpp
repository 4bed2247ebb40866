/*
 * Picks the dialog's starting folder and name. The base folder is the initial folder when it
 * exists, else the current folder, and "/" when neither is one. The typed file text then moves the
 * start into its own folder or supplies the offered name.
 */
#include "comdlg/starting_place.h"

#include "comdlg/chosen_path.h"

namespace brisvo::comdlg {

StartingPlace FindStartingPlace(std::string_view file, const char* initialFolder) {
  std::string base = CurrentFolder();
  if (initialFolder && *initialFolder) {
    const std::string initial = ResolveTyped(initialFolder, base);
    if (IsFolder(initial)) base = initial;
  }
  if (!IsFolder(base)) base = std::string(1, '/');

  const std::string_view typed = TrimTyped(file);
  if (typed.empty()) return {base, ""};
  const std::string full = ResolveTyped(typed, base);
  if (IsFolder(full)) return {full, ""};
  // A trailing slash on a path that is not an existing folder starts at the base with no name.
  if (typed.back() == '/') return {base, ""};
  const std::string name = full.substr(SplitPath(full).nameOffset);
  // A bare name like "a.txt" is offered in the base folder.
  if (typed.find('/') == std::string_view::npos) return {base, name};
  const std::string folder = FolderOf(full);
  return {IsFolder(folder) ? folder : base, name};
}

}  // namespace brisvo::comdlg
